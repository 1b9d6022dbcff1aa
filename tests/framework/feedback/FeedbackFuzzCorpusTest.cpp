// Every seed of the file_answer fuzz corpus goes through the entry function the fuzzer runs: a
// seed named "ok-..." must be accepted and one named "bad-..." rejected, and none may trap.
#include <gtest/gtest.h>

#include "fuzz/FeedbackFuzzEntry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace kavren::test {
namespace {

class FeedbackFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(FeedbackFuzzCorpusTest, SeedsAreAcceptedOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("file_answer", kavren::fuzz::fuzzFileServiceAnswer);
}

}  // namespace
}  // namespace kavren::test
