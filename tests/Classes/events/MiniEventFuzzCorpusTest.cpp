// Every seed of the mini events' fuzz corpora goes through the entry its fuzzer runs: "ok-..."
// decoded to an object and read within bounds, "bad-..." rejected, none crashing.
#include <gtest/gtest.h>

#include "fuzz/MiniEventFuzzEntries.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace {

class MiniEventFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(MiniEventFuzzCorpusTest, InfoSeedsAreReadOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("minievent_info", event_fuzz::fuzzEventInfo);
}

TEST_F(MiniEventFuzzCorpusTest, DataSeedsAreReadOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("minievent_data", event_fuzz::fuzzEventData);
}

TEST_F(MiniEventFuzzCorpusTest, ConfigurationSeedsAreReadOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("minievent_config", event_fuzz::fuzzEventConfig);
}

}  // namespace
