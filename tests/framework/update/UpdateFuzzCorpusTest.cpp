// Every seed of the update_answer fuzz corpus goes through the entry function the fuzzer runs: a
// seed named "ok-..." must be accepted and one named "bad-..." rejected, and none may trap.
#include <gtest/gtest.h>

#include "fuzz/UpdateFuzzEntry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace update_test {
namespace {

class UpdateFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(UpdateFuzzCorpusTest, SeedsAreAcceptedOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("update_answer", kavren::fuzz::fuzzUpdateAnswer);
}

}  // namespace
}  // namespace update_test
