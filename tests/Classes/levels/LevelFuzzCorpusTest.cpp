// Every seed of the level fuzz corpora (made from the package maker's output) goes through the
// entry function its fuzzer runs: "ok-..." accepted, "bad-..." rejected, none crashing.
#include <gtest/gtest.h>

#include "fuzz/LevelFuzzEntries.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace levels_test {
namespace {

class LevelFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(LevelFuzzCorpusTest, SeedsAreAcceptedOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("package_msgpack", levels_fuzz::fuzzPackageMsgPack);
    engine::test::expectCorpusSeedsAsNamed("level_list", levels_fuzz::fuzzLevelListCache);
    engine::test::expectCorpusSeedsAsNamed("level_reply", levels_fuzz::fuzzLevelListReply);
}

}  // namespace
}  // namespace levels_test
