// Every seed of the play-state fuzz corpus goes through the entry its fuzzer runs: "ok-..."
// decoded and played to the end, "bad-..." rejected, none crashing or hanging.
#include <gtest/gtest.h>

#include "fuzz/PlayFuzzEntries.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace {

class PlayFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(PlayFuzzCorpusTest, SeedsArePlayedToTheEndOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("play_state", play_fuzz::fuzzPlayState);
}

}  // namespace
