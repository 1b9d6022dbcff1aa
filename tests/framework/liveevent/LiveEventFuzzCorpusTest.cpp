// Every seed of the live-event and check-in fuzz corpora goes through the entry function the
// fuzzer runs: "ok-..." seeds are accepted, "bad-..." ones rejected, none crashes, writes outside
// the package folder or leaks a counted object.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "fuzz/LiveEventFuzzEntries.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace kavren {
namespace {

class LiveEventFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(LiveEventFuzzCorpusTest, UnpackerSeeds) {
    engine::test::expectCorpusSeedsAsNamed("event_unpacker", fuzz::fuzzEventUnpacker);
}

TEST_F(LiveEventFuzzCorpusTest, ActivityAnswerSeeds) {
    const long baseline = engine::Ref::liveObjects();
    engine::test::expectCorpusSeedsAsNamed("activity_answer", fuzz::fuzzActivityAnswer);
    EXPECT_EQ(engine::Ref::liveObjects(), baseline);
}

TEST_F(LiveEventFuzzCorpusTest, CheckInRecordSeeds) {
    engine::test::expectCorpusSeedsAsNamed("checkin_record", fuzz::fuzzCheckInRecord);
}

TEST_F(LiveEventFuzzCorpusTest, AssetListSeeds) {
    const long baseline = engine::Ref::liveObjects();
    engine::test::expectCorpusSeedsAsNamed("event_asset_list", fuzz::fuzzEventAssetList);
    EXPECT_EQ(engine::Ref::liveObjects(), baseline);
}

TEST_F(LiveEventFuzzCorpusTest, EventStatesSeeds) {
    engine::test::expectCorpusSeedsAsNamed("event_states", fuzz::fuzzEventStates);
}

}  // namespace
}  // namespace kavren
