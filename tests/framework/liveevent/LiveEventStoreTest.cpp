// Live events over ready packages: the times of "config.json" in a zone's summer and winter, the
// per-event values across a restart, the active event and its removal, and the journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "framework/liveevent/BaseEventAchv.h"
#include "framework/liveevent/BaseEventStore.h"
#include "framework/liveevent/BaseGameEvent.h"
#include "framework/liveevent/EventAssetManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/WallClock.h"

namespace kavren {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;
using engine::test::utcTime;

// Runs an event store over packages written straight to disk as an earlier run would leave them,
// so no download takes part. The store takes its assets from the shared manager, has its
// createEvent() hook build the active event, keeps per-event values in "event_states" and appends
// records to the journal "event_achv"; the small subclasses here supply the hooks. A test must
// call readyPackages() before it touches the store or the manager, and waitIdle() before it reads
// a file back. A restart is played by ending one store and making another over the same files.
class TestEvent : public BaseGameEvent {
public:
    TestEvent(EventAsset* asset, BaseEventStore* store) : BaseGameEvent(asset), _store(store) {}
    BaseEventStore* getEventStore() override { return _store; }

private:
    // Not owned: the store must outlive the event, so tests declare the store first.
    BaseEventStore* _store;
};

class TestAchv : public BaseEventAchv {
public:
    explicit TestAchv(json data) : BaseEventAchv(std::move(data)) {}
};

// Implements the event hook and lets a test choose whether the journal hook makes records.
class TestStore : public BaseEventStore {
public:
    bool makesRecords = false;
    // Tells an event that was handed out again from one that was newly made.
    int created = 0;

protected:
    BaseGameEvent* createEvent(EventAsset* asset) override {
        ++created;
        return new TestEvent(asset, this);
    }
    BaseEventAchv* makeAchv(const json& line) override {
        return makesRecords ? new TestAchv(line) : BaseEventStore::makeAchv(line);
    }
};

class LiveEventStoreTest : public engine::test::EngineTest {
protected:
    std::string cache() const { return writablePath() + "event_cache"; }

    // Packages an earlier run made ready: their folders with "config.json" and the asset list.
    void readyPackages(const std::vector<std::pair<int, json>>& packages) {
        // A null config gives a folder without "config.json". The state 3 in each entry is the one
        // for ready, so the manager offers these packages at once.
        json list = json::array();
        for (const auto& [id, config] : packages) {
            const std::string folder = cache() + "/" + std::to_string(id);
            fs::create_directories(folder);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before anything reads it.
            if (!config.is_null()) std::ofstream(folder + "/config.json") << config.dump();
            list.push_back({{"id", id}, {"name", "event " + std::to_string(id)}, {"resource", "https://x/" + std::to_string(id)}, {"st", 3}});
        }
        // A fatal failure here ends just this helper; the test that called it goes on.
        ASSERT_TRUE(writeMsgPackFile(cache() + "/assets.json", {{"assets", list}}));
    }

    // Returns a broken last line as well, since getline also yields text without a line end; a
    // missing file gives no lines.
    std::vector<std::string> journalLines() const {
        std::vector<std::string> lines;
        std::ifstream file(writablePath() + "event_achv");
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(LiveEventStoreTest, ConfigTimesAreLocalTimesWithTheirDaylightSaving) {
    // A POSIX zone rule: one hour ahead of UTC, two from the last Sunday of March to the last
    // Sunday of October. So 10:00 in July is 08:00 UTC and 10:30 in January is 09:30 UTC. An
    // offset taken from today's date would get one of them wrong.
    setTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // Text after the minutes is ignored, so 10:00:59 counts as 10:00. A date without a time, other
    // text, a number or a missing member gives 0.
    struct Case {
        json value;
        int64_t expected;
    } cases[] = {
        {"2026-07-01 10:00", utcTime(2026, 7, 1, 8, 0)},
        {"2026-01-15 10:30", utcTime(2026, 1, 15, 9, 30)},
        {"2026-07-01 10:00:59 and more", utcTime(2026, 7, 1, 8, 0)},
        {"2026-07-01", 0},
        {"", 0},
        {"in the summer", 0},
        {20260701, 0},
        {nullptr, 0},
    };
    std::vector<std::pair<int, json>> packages;
    int id = 1;
    for (const Case& c : cases) {
        json config = {{"title", "Garden"}};
        if (!c.value.is_null()) config["start"] = c.value;
        packages.push_back({id++, config});
    }
    readyPackages(packages);
    TestStore store;
    // Counts the ids again from 1 in table order, which pairs each case with its package.
    id = 1;
    for (const Case& c : cases) {
        EventAsset* asset = EventAssetManager::shared()->findAssetById(id++);
        ASSERT_NE(asset, nullptr);
        engine::RefPtr<TestEvent> event(new TestEvent(asset, &store));
        // The RefPtr holds a reference of its own, so the one from new is given back; without this
        // the event would not be freed.
        event->release();
        EXPECT_EQ(event->getStartTime(), c.expected) << c.value.dump();
        EXPECT_EQ(event->getString("title"), "Garden");
        EXPECT_EQ(event->getString("missing"), "");
    }
}

TEST_F(LiveEventStoreTest, TimeLeftCountsToTheEndAndWithoutOneFromZero) {
    setTimeZone("UTC0");
    readyPackages({{1, {{"end", "2026-07-01 10:00"}}}, {2, {{"title", "no end"}}}, {3, nullptr}});
    engine::Clock::setEpoch(static_cast<double>(utcTime(2026, 7, 1, 9, 0)));
    TestStore store;
    auto* manager = EventAssetManager::shared();
    engine::RefPtr<TestEvent> ending(new TestEvent(manager->findAssetById(1), &store));
    engine::RefPtr<TestEvent> endless(new TestEvent(manager->findAssetById(2), &store));
    engine::RefPtr<TestEvent> bare(new TestEvent(manager->findAssetById(3), &store));
    for (auto* e : {ending.get(), endless.get(), bare.get()}) e->release();
    EXPECT_FLOAT_EQ(ending->getTimeLeft(), 3600.0f);
    // A missing end counts as time 0, so the time left is minus the current time: callers have to
    // check getEndTime() before they take a negative value for an event that is over. Near 1.78e9
    // a float moves in steps of 128, so the wanted value goes through the same cast.
    EXPECT_FLOAT_EQ(endless->getTimeLeft(), -static_cast<float>(utcTime(2026, 7, 1, 9, 0)));
    EXPECT_TRUE(bare->getConfigs().is_null()) << "a package without config.json";
    EXPECT_EQ(bare->getEndTime(), 0);
    EXPECT_EQ(bare->getString("title"), "");
}

TEST_F(LiveEventStoreTest, ValuesAreKeptPerEventAndReadBackAfterARestart) {
    readyPackages({{12, {{"title", "a"}}}, {13, {{"title", "b"}}}});
    {
        // This scope ends the first store, so the values below can reach the second one through
        // the file alone.
        TestStore store;
        BaseGameEvent* event = store.getActiveEvent();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->getId(), 12);
        EXPECT_EQ(event->getState(), 0);
        EXPECT_EQ(event->getFinishCount(), 0);
        // The state is kept as its number, so 5 has to come back unchanged.
        event->setState(static_cast<BaseGameEvent::State>(5));
        EXPECT_EQ(event->getState(), 5);
        event->setFinishCount(3);
        store.setEventValue(event, "stars", 9);
        waitIdle();
        // The file is keyed by the id as text, and the state, the finish count and the store's own
        // values share one object. A key for setEventValue() must therefore not be "st" or "fc".
        // Event 13 was not touched and has no entry.
        EXPECT_EQ(parseMsgPackFile(writablePath() + "event_states"), json({{"12", {{"st", 5}, {"fc", 3}, {"stars", 9}}}}));
    }
    TestStore again;
    BaseGameEvent* event = again.getActiveEvent();
    EXPECT_EQ(event->getState(), 5);
    EXPECT_EQ(event->getFinishCount(), 3);
    EXPECT_EQ(again.getEventIntValue(event, "stars"), 9);
    EXPECT_EQ(again.getEventIntValue(event, "missing"), 0);
}

TEST_F(LiveEventStoreTest, ABadStatesFileStartsWithNoEntries) {
    readyPackages({{12, {{"title", "a"}}}});
    // The first case cannot be read at all; the second reads well but is not an object.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {{"not MessagePack", "junk"}, {"an array", std::string(1, '\x91') + '\x01'}};
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(c.bytes, writablePath() + "event_states"));
        TestStore store;
        BaseGameEvent* event = store.getActiveEvent();
        EXPECT_EQ(event->getState(), 0) << c.what;
        // Writing must work after the bad file too, not just reading: the values start out as an
        // empty object.
        event->setFinishCount(1);
        EXPECT_EQ(event->getFinishCount(), 1) << c.what;
        // Lets the pending write finish, or it could land on the file the next case puts down.
        waitIdle();
    }
    // An entry that is not an object, a value that is not a number.
    ASSERT_TRUE(writeMsgPackFile(writablePath() + "event_states", {{"12", {{"st", "five"}, {"fc", true}}}, {"13", 4}}));
    TestStore store;
    // The text "five" and the boolean both read as 0; a boolean does not count as a number.
    EXPECT_EQ(store.getActiveEvent()->getState(), 0);
    EXPECT_EQ(store.getActiveEvent()->getFinishCount(), 0);
}

TEST_F(LiveEventStoreTest, TheFirstReadyPackageBecomesActiveOnceAndRemovalMovesOn) {
    readyPackages({{12, {{"title", "a"}}}, {13, {{"title", "b"}}}});
    auto* manager = EventAssetManager::shared();
    TestStore store;
    BaseGameEvent* first = store.getActiveEvent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(store.getActiveEvent(), first);
    EXPECT_EQ(store.created, 1);
    EXPECT_EQ(first->getId(), 12);

    // Keeps the asset alive past the removal, so its final state can be read. The event gets no
    // such hold and is not used again.
    engine::RefPtr<EventAsset> asset(first->getAsset());
    store.removeEvent(first);
    waitIdle();
    EXPECT_EQ(asset->getState(), EventAsset::kAssetStateRemoved);
    EXPECT_EQ(manager->findAssetById(12), nullptr);
    EXPECT_FALSE(fs::exists(cache() + "/12"));
    // The entry outlives the package: the folder and the list record go, but the state 2 stays in
    // the file.
    EXPECT_EQ(parseMsgPackFile(writablePath() + "event_states")["12"]["st"], 2);
    EXPECT_EQ(readAssetList(parseMsgPackFile(cache() + "/assets.json")).size(), 1u);

    BaseGameEvent* next = store.getActiveEvent();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getId(), 13);
    EXPECT_EQ(store.created, 2);
    store.removeEvent(next);
    // With no ready package left there is no active event, so callers have to expect null.
    EXPECT_EQ(store.getActiveEvent(), nullptr);
    waitIdle();
}

// The store is not told directly by the test. It must not hand out the event it made earlier once
// that event's package is gone.
TEST_F(LiveEventStoreTest, APackageRemovedElsewhereIsDroppedByTheStore) {
    readyPackages({{12, {{"title", "a"}}}});
    TestStore store;
    ASSERT_NE(store.getActiveEvent(), nullptr);
    EventAssetManager::shared()->removeAsset(EventAssetManager::shared()->findAssetById(12));
    EXPECT_EQ(store.getActiveEvent(), nullptr);
    waitIdle();
}

TEST_F(LiveEventStoreTest, TheJournalIsAppendedAndLoadedInOrder) {
    TestStore store;
    // The line break in the name has to be escaped, because the journal holds one record per line;
    // written raw it would split this one in two.
    engine::RefPtr<TestAchv> a(new TestAchv({{"evt_id", 12}, {"evt_name", "Garden\nParty"}, {"achv_time", 1780000000}}));
    // Odd types on purpose: an id given as text reads as 0, a number for a name as "", and 1.5e9
    // as the whole number 1500000000.
    engine::RefPtr<TestAchv> b(new TestAchv({{"evt_id", "13"}, {"evt_name", 5}, {"achv_time", 1.5e9}}));
    a->release();
    b->release();
    store.saveAchv(a);
    store.saveAchv(b);
    waitIdle();
    ASSERT_EQ(journalLines().size(), 2u);
    EXPECT_EQ(json::parse(journalLines()[0]), a->toJson());

    int calls = 0;
    // Starts at a value the journal cannot give, so the 0 below must come from the callback.
    size_t loaded = 99;
    store.loadAchvs([&](const engine::Vector<BaseEventAchv*>& achvs) {
        ++calls;
        loaded = achvs.size();
    });
    waitIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loaded, 0u) << "the base makes no records";

    // A kill mid-append leaves a broken last line; it is skipped.
    std::ofstream(writablePath() + "event_achv", std::ios::app) << "{\"evt_id\": 14, \"ac";
    // Records are made when the journal is loaded, so the same file that gave none a moment ago
    // now gives two.
    store.makesRecords = true;
    std::vector<std::pair<int, long>> seen;
    std::vector<std::string> names;
    store.loadAchvs([&](const engine::Vector<BaseEventAchv*>& achvs) {
        for (BaseEventAchv* r : achvs) {
            // Copies the fields out during the call, so nothing relies on the records after the
            // callback returns.
            seen.push_back({r->getEventId(), r->getAchvTime()});
            names.push_back(r->getEventName());
        }
    });
    waitIdle();
    EXPECT_EQ(seen, (std::vector<std::pair<int, long>>{{12, 1780000000L}, {0, 1500000000L}}));
    EXPECT_EQ(names, (std::vector<std::string>{"Garden\nParty", ""}));
}

TEST_F(LiveEventStoreTest, AMissingJournalGivesAnEmptyListAndAGoneStoreNoCall) {
    // Held by pointer so that the store can be destroyed between a load and its callback.
    auto store = std::make_unique<TestStore>();
    store->makesRecords = true;
    int calls = 0;
    store->loadAchvs([&](const engine::Vector<BaseEventAchv*>& achvs) {
        ++calls;
        EXPECT_TRUE(achvs.empty());
    });
    waitIdle();
    // A missing file still leads to one call, with an empty list, so a caller waiting for the
    // answer is not left hanging.
    EXPECT_EQ(calls, 1);
    store->loadAchvs([&](const engine::Vector<BaseEventAchv*>&) { ++calls; });
    // The store ends before the callback is due, and the queued load has to drop it; the count
    // therefore stays at 1.
    store.reset();
    waitIdle();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kavren
