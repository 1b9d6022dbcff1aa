// Every seed of the progress-sync fuzz corpus goes through the entry its fuzzer runs: "ok-..."
// carries a payload that merges within bounds and round-trips, "bad-..." none; none crashes.
#include <gtest/gtest.h>

#include "fuzz/ProgressSyncFuzzEntry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace {

class ProgressSyncFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(ProgressSyncFuzzCorpusTest, SeedsMergeWithinBoundsOrAreRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("progress_sync", progress_fuzz::fuzzProgressSync);
}

}  // namespace
