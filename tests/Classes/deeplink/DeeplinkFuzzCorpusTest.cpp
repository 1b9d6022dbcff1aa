// Every seed of the bonus_link fuzz corpus goes through the entry function the fuzzer runs: a
// seed named "ok-..." must grant a reward and one named "bad-..." must not, and none may trap.
#include <gtest/gtest.h>

#include "fuzz/DeeplinkFuzzEntry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace {

class DeeplinkFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(DeeplinkFuzzCorpusTest, SeedsGrantOrNotAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("bonus_link", deeplink_fuzz::fuzzBonusLink);
}

}  // namespace
