// The challenge rotation: which challenge is active and when its run starts and ends, the info
// file behind it, the analytics of each step and the card that receives the next piece.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/UserTimeTracker.h"
#include "engine/base/Random.h"
#include "tests/Classes/challenge/ChallengeFixture.h"

namespace challenge_test {
namespace {

using nlohmann::json;

// Drives the rotation through a full life: a run is picked, waits, runs, ends and hands over to
// the next one. The tests move the clock and the level count by hand, then call checkStates() or
// getActiveChallenge(), since a run changes hands only inside such calls. Results are read from
// four places: the record, the info file, the collection state and the events sent. Order matters
// throughout: clearSent() comes just before the step under test, and clearData() comes before
// writeInfos(), because clearing writes the info file itself. The last tests leave the rotation
// and check which card receives a piece.
class ChallengeManagerTest : public ChallengeFixture {
protected:
    // Runs before the base teardown. Both values are reached through static accessors, so whatever
    // a test leaves there would outlive its fixture and be seen by the next test in the same
    // process.
    void TearDown() override {
        UserTimeTracker::rotations() = {};
        UserData::links().clearChallengeData = nullptr;
        ChallengeFixture::TearDown();
    }
    // Level 20 is the first that opens the challenges; 19 is still locked.
    static void unlock() { user()->setCurrentLevel(20, false); }
    // The run of the active challenge completed: its count at its last step.
    static void completeRun() {
        // The getter itself picks a challenge when none is active, so this also works right after
        // unlock(). Nothing ends here: the count only makes the run complete, and the next
        // checkStates() acts on it. A failed ASSERT leaves this helper alone, and the calling test
        // goes on.
        Challenge* active = manager()->getActiveChallenge();
        ASSERT_NE(active, nullptr);
        ASSERT_FALSE(active->_rewards.empty());
        active->setCurLv(active->_rewards.back().level);
    }
    // Changes the file only. The manager keeps its members until loadInfos() runs.
    void writeInfos(const json& value) const { ASSERT_TRUE(kavren::writeMsgPackFile(infosPath(), value)); }
};

// --- choosing ---------------------------------------------------------------------------------

TEST_F(ChallengeManagerTest, TheFirstChallengeStartsAtOnceWhenThePlayerReachesTheUnlockLevel) {
    // The last locked level. Neither the getter nor checkStates() may pick a challenge or send an
    // event here.
    user()->setCurrentLevel(19, false);
    EXPECT_TRUE(manager()->isLocked());
    EXPECT_EQ(manager()->getActiveChallenge(), nullptr);
    manager()->checkStates();
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(collState(), 0);
    EXPECT_EQ(manager()->getFirstUnfinishedChallenge(), manager()->getChallengeById(0)) << "shown while locked";

    unlock();
    EXPECT_FALSE(manager()->isLocked());
    // Already null before anything has been picked: the preview belongs to the locked state alone.
    EXPECT_EQ(manager()->getFirstUnfinishedChallenge(), nullptr);
    // This getter has effects. Its first call after the unlock picks the challenge, stamps the
    // start time, loads the content, writes the info file and sends Coll_open.
    Challenge* active = manager()->getActiveChallenge();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->_id, 0);
    EXPECT_EQ(active->getName(), "DAISY");
    EXPECT_EQ(active->_startTime, kNow);
    EXPECT_EQ(active->getState(), Challenge::kStateRunning);
    EXPECT_EQ(active->_rewards.size(), 8u) << "its content loaded";
    EXPECT_EQ(eventNames(), std::vector<std::string>{"Coll_open"});
    EXPECT_EQ(infos(), (json{{"activeChallengeId", 0}, {"challengeDialogShown", false}, {"lastOpenTime", kNow}, {"round", 0}}));
    EXPECT_TRUE(manager()->isChallengeGoing());
    // A second call must return the same record and send nothing, as callers use the getter
    // freely.
    EXPECT_EQ(manager()->getActiveChallenge(), active);
    EXPECT_EQ(eventNames().size(), 1u) << "chosen once";
}

// Time line with the interval of 24 hours: the first run ends at kNow, the second starts at kNow +
// 24 h and is over at kNow + 24 + 72 = 96 h.
TEST_F(ChallengeManagerTest, ACompletedRunEndsAndTheNextWaitsItsIntervalThenRunsItsHours) {
    unlock();
    manager()->checkStates();
    EXPECT_EQ(collState(), 1);
    completeRun();
    Challenge* ended = manager()->getActiveChallenge();
    // Read before checkStates(), which empties the count while it ends the run. The record itself
    // stays in the catalogue, so the pointer is still good afterwards.
    const int levels = ended->getCurLv();
    stats_test::clearSent();

    // One call does both halves: it ends the complete run and picks the next. Coll_open is
    // therefore sent at the pick, a full interval before that run starts.
    manager()->checkStates();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"Coll_end", "Coll_open"}));
    // The "round" of the event is not the manager's round, which is still 0 in this first run. It
    // follows the steps reached: 8 of 8 here, and 0 for the run below that expires with a count of
    // 0.
    EXPECT_EQ(paramsOf("Coll_end"), (json{{"countLv", levels}, {"round", 8}, {"medal", 0}, {"placement", "DAISY"}}));
    EXPECT_EQ(ended->getCurLv(), 0) << "its count emptied";
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(ended->getStateFilePath()));
    // The collection state is 0 although a challenge is active, because that challenge is still
    // waiting.
    EXPECT_EQ(collState(), 0);
    EXPECT_EQ(manager()->getRound(), 1);
    Challenge* next = manager()->getActiveChallenge();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->_id, 1);
    EXPECT_EQ(next->_startTime, kNow + 24 * kHour);
    EXPECT_EQ(infos()["lastOpenTime"], kNow + 24 * kHour);

    // Each row sits on an edge: the last second of waiting, the first second of the run and its
    // last second. The start belongs to the run, the end does not.
    struct Step {
        int64_t at;
        int state;
        int coll;
    } steps[] = {
        {kNow + 24 * kHour - 1, Challenge::kStateWaiting, 0},
        {kNow + 24 * kHour, Challenge::kStateRunning, 1},
        {kNow + 96 * kHour - 1, Challenge::kStateRunning, 1},
    };
    for (const Step& s : steps) {
        setNow(s.at);
        stats_test::clearSent();
        manager()->checkStates();
        EXPECT_EQ(next->getState(), s.state) << s.at - kNow;
        EXPECT_EQ(collState(), s.coll) << s.at - kNow;
        EXPECT_TRUE(eventNames().empty()) << "nothing ends while it waits or runs";
        EXPECT_EQ(manager()->getActiveChallenge(), next);
    }
    // Its 72 hours over: the next step ends it though no step was reached.
    setNow(kNow + 96 * kHour);
    // The state follows from the clock alone, so it reads as over before checkStates() has done
    // anything about it.
    EXPECT_EQ(next->getState(), Challenge::kStateOver);
    manager()->checkStates();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"Coll_end", "Coll_open"}));
    EXPECT_EQ(paramsOf("Coll_end"), (json{{"countLv", 0}, {"round", 0}, {"medal", 0}, {"placement", "CITYSCAPE"}}));
    // Two runs have ended, so the round is 2, and 2 % 2 leads back to index 0.
    EXPECT_EQ(manager()->getActiveChallenge()->_id, 0);
    EXPECT_EQ(manager()->getRound(), 2);
}

TEST_F(ChallengeManagerTest, TheIdsAlternateAndACompleteCollectionIsSkippedWithoutARound) {
    unlock();
    std::vector<int> ids;
    // The clock stands still in this loop, so the second and third runs are completed while they
    // still wait for their start. A full count ends a run all the same.
    for (int run = 0; run < 3; ++run) {
        ids.push_back(manager()->getActiveChallenge()->_id);
        completeRun();
        manager()->checkStates();
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(manager()->getRound(), 3);

    // Round 3 names challenge 1, whose collection is complete: challenge 0 again, round kept.
    completeCollection(1);
    // Clearing resets the active id to -1, which makes the getter choose by round again. The file
    // must be written afterwards, as clearing would overwrite it.
    manager()->clearData();
    writeInfos({{"round", 3}});
    manager()->loadInfos();
    // 3 % 2 = 1 names challenge 1; as its collection is complete, the search moves on to challenge
    // 0.
    EXPECT_EQ(manager()->getChallengeByRound(3), manager()->getChallengeById(0));
    EXPECT_EQ(manager()->getActiveChallenge()->_id, 0);
    EXPECT_EQ(manager()->getRound(), 3);
    EXPECT_EQ(manager()->getChallengeIndexById(1), 1);
    // An unknown id gives the same answer as the first entry, so index 0 does not prove that the
    // id exists.
    EXPECT_EQ(manager()->getChallengeIndexById(9), 0) << "absent";
}

// With nothing left to collect, the getter returns null even for an unlocked player, and callers
// have to expect that.
TEST_F(ChallengeManagerTest, WithEveryCollectionCompleteNothingHappens) {
    completeCollection(0);
    completeCollection(1);
    unlock();
    manager()->checkStates();
    EXPECT_EQ(manager()->getActiveChallenge(), nullptr);
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(collState(), 0);
    EXPECT_FALSE(manager()->isChallengeGoing());
    EXPECT_EQ(manager()->getChallengeByRound(0), nullptr);
    EXPECT_EQ(infos()["activeChallengeId"], -1) << "as the reset left it";
    EXPECT_EQ(infos()["lastOpenTime"], -1);

    // A catalogue of one, complete: nothing is saved either.
    manager()->loadCatalogue({{"challenges", {{{"id", 0}, {"totalCardCount", 40}}}}});
    // The file is removed first, so that its absence below shows that a failed pick writes
    // nothing. The collection still counts as complete after the reload because the collected
    // cards are kept in the user's progress, not in the catalogue.
    engine::FileUtils::getInstance()->removeFile(infosPath());
    EXPECT_EQ(manager()->getActiveChallenge(), nullptr);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(infosPath()));
}

TEST_F(ChallengeManagerTest, ARunThatExpiredWhileTheAppWasClosedEndsAtLaunch) {
    // The count of 4 goes to the state file at once. The clock then moves to hour 80, past the 72
    // hours, with no checkStates() in between.
    unlock();
    manager()->getActiveChallenge()->setCurLv(4);
    setNow(kNow + 80 * kHour);
    // The next process: the records and rotation as the files left them.
    manager()->loadLocalChallenges();
    writeInfos(infos());
    stats_test::clearSent();
    // init() has to notice the expired run by itself: it ends that run and picks the next without
    // a separate checkStates().
    manager()->init();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"Coll_end", "Coll_open"}));
    EXPECT_EQ(paramsOf("Coll_end")["countLv"], 4) << "the count read back from its file";
    Challenge* next = manager()->getActiveChallenge();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->_id, 1);
    // 80 + 24 = 104. Counted from the moment the run expired it would have been 72 + 24 = 96.
    EXPECT_EQ(next->_startTime, kNow + 104 * kHour) << "the interval from the end, not from the 72 hours";
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(manager()->getMetaDir()));
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(manager()->getDataDir()));
    // The tracker asks through its own hook, which answers false while the next run waits and true
    // from its first second.
    EXPECT_FALSE(UserTimeTracker::rotations().isChallengeGoing()) << "the launch reads the rotation";
    setNow(kNow + 104 * kHour);
    EXPECT_TRUE(UserTimeTracker::rotations().isChallengeGoing());
}

// The run is completed at kNow but checkStates() comes five hours later. The next start is the
// time of that call, not the time of completion.
TEST_F(ChallengeManagerTest, WithNoIntervalTheNextRunStartsWhenTheLastEnds) {
    _intervalHours = 0;
    unlock();
    completeRun();
    setNow(kNow + 5 * kHour);
    manager()->checkStates();
    Challenge* next = manager()->getActiveChallenge();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->_startTime, kNow + 5 * kHour);
    EXPECT_EQ(next->getState(), Challenge::kStateRunning);
    // The same call that ends one run also reports the new one as running, since without an
    // interval it never waits.
    EXPECT_EQ(collState(), 1);
    EXPECT_EQ(manager()->getInterval(), 0);
}

// 2,000,000 h * 3600 = 7,200,000,000 s, more than 32 bits hold. Cut to a signed 32-bit value it
// would be -1,389,934,592 and put the start in the past. The expected values are widened before
// they are multiplied for the same reason.
TEST_F(ChallengeManagerTest, AnIntervalThatOverflowsThirtyTwoBitsStaysInTheFuture) {
    _intervalHours = 2'000'000;
    unlock();
    completeRun();
    manager()->checkStates();
    EXPECT_EQ(manager()->getInterval(), int64_t{2'000'000} * 3600);
    EXPECT_EQ(manager()->getLastOpenTime(), kNow + int64_t{2'000'000} * 3600);
    EXPECT_EQ(manager()->getActiveChallenge()->getState(), Challenge::kStateWaiting);
}

TEST_F(ChallengeManagerTest, ClearingEndsTheStoredRunWithoutAnEndEvent) {
    // init() comes first because the account reset further down goes through UserData, which
    // reaches the manager only by a link.
    manager()->init();
    unlock();
    Challenge* active = manager()->getActiveChallenge();
    active->setCurLv(3);
    completeRun();
    manager()->checkStates();  // round 1, challenge 1 waiting
    // Gives the waiting challenge a count and a state file, so that the reset has something to
    // remove.
    manager()->getActiveChallenge()->setCurLv(2);
    stats_test::clearSent();

    // The account reset reaches the rotation through the progress store.
    user()->clearData();
    EXPECT_EQ(manager()->getRound(), 0);
    EXPECT_EQ(manager()->getActiveChallengeId(), -1);
    EXPECT_EQ(manager()->getLastOpenTime(), -1);
    EXPECT_FALSE(manager()->isChallengeDialogShown());
    EXPECT_EQ(manager()->getChallengeById(1)->getCurLv(), 0);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(manager()->getChallengeById(1)->getStateFilePath()));
    EXPECT_EQ(infos(), (json{{"activeChallengeId", -1}, {"challengeDialogShown", false}, {"lastOpenTime", -1}, {"round", 0}}));
    // Other events may be sent by the reset; only an end event would be wrong, as the run was
    // dropped and not finished.
    for (const std::string& name : eventNames()) EXPECT_NE(name, "Coll_end");
}

// --- the info file ----------------------------------------------------------------------------

TEST_F(ChallengeManagerTest, InfoValuesOfTheWrongTypeLeaveTheirMembers) {
    // The expected values show the reading rules. Numbers are cut towards zero (2.9 gives 2, -0.5
    // gives 0) and booleans count as 0 or 1, but the flag takes a real boolean only. Texts, nulls
    // and numbers outside the member's range are ignored.
    struct Case {
        const char* name;
        json infos;
        int round, id;
        int64_t lastOpen;
        bool shown;
    } cases[] = {
        {"all four", {{"round", 3}, {"activeChallengeId", 1}, {"lastOpenTime", 1234}, {"challengeDialogShown", true}}, 3, 1, 1234, true},
        {"booleans as numbers", {{"round", true}, {"activeChallengeId", false}, {"lastOpenTime", true}}, 1, 0, 1, false},
        {"fractions cut", {{"round", 2.9}, {"activeChallengeId", -0.5}, {"lastOpenTime", 99.99}}, 2, 0, 99, false},
        {"texts and numbers as flags", {{"round", "4"}, {"lastOpenTime", nullptr}, {"challengeDialogShown", 1}}, 0, -1, -1, false},
        {"out of range", {{"round", 1e12}, {"activeChallengeId", -1e12}, {"lastOpenTime", 1e30}}, 0, -1, -1, false},
        {"beyond 2038", {{"lastOpenTime", int64_t{4'102'444'800}}}, 0, -1, 4'102'444'800, false},
        {"no map", json::array({3, 1}), 0, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to 0, -1, -1 and false, so an ignored value shows as its default and no case
        // inherits from the one before.
        manager()->clearData();
        writeInfos(c.infos);
        manager()->loadInfos();
        EXPECT_EQ(manager()->getRound(), c.round);
        EXPECT_EQ(manager()->getActiveChallengeId(), c.id);
        EXPECT_EQ(manager()->getLastOpenTime(), c.lastOpen);
        EXPECT_EQ(manager()->isChallengeDialogShown(), c.shown);
    }
    // Unreadable bytes leave all four.
    manager()->clearData();
    writeInfos({{"round", 5}});
    manager()->loadInfos();
    // MessagePack never uses the byte 0xc1, so parsing fails at once. There is no clearData()
    // between the two loads: the 5 from the good file has to survive the bad one.
    engine::FileUtils::getInstance()->writeStringToFile("\xc1\xff not msgpack", infosPath());
    manager()->loadInfos();
    EXPECT_EQ(manager()->getRound(), 5);
}

// In C++ -1 % 2 is -1, which is no index, so the remainder has to be shifted: -3 % 2 = -1, plus 2
// gives 1. The smallest int is included because it cannot be negated without overflow.
TEST_F(ChallengeManagerTest, ANegativeRoundStillPicksInsideTheCatalogue) {
    unlock();
    const std::pair<int, int> cases[] = {{-1, 1}, {-2, 0}, {-3, 1}, {-2147483647 - 1, 0}};
    for (const auto& [round, id] : cases) {
        SCOPED_TRACE(round);
        manager()->clearData();
        writeInfos({{"round", round}});
        manager()->loadInfos();
        // The round stays negative as loaded; only the index made from it is brought into range.
        ASSERT_EQ(manager()->getRound(), round);
        ASSERT_NE(manager()->getActiveChallenge(), nullptr);
        EXPECT_EQ(manager()->getActiveChallenge()->_id, id);
    }
}

// An unknown id is neither replaced nor cleared by checkStates(). The rotation stands still until
// a catalogue that holds the id arrives.
TEST_F(ChallengeManagerTest, AnActiveIdMissingFromTheCatalogueGivesNoChallengeAndStays) {
    unlock();
    writeInfos({{"activeChallengeId", 7}, {"lastOpenTime", kNow}});
    manager()->loadInfos();
    manager()->checkStates();
    EXPECT_EQ(manager()->getActiveChallenge(), nullptr);
    EXPECT_EQ(manager()->getActiveChallengeId(), 7);
    EXPECT_TRUE(eventNames().empty());

    // Entries without an integer id are left out of the catalogue.
    manager()->loadCatalogue({{"challenges", {{{"name", "X"}}, {{"id", "7"}}, {{"id", 7}, {"totalCardCount", 3}}, 5}}});
    // Of the four entries only the one with the integer id 7 remains. The stored active id now
    // finds its record without a new pick.
    ASSERT_EQ(manager()->getChallenges().size(), 1u);
    EXPECT_EQ(manager()->getActiveChallenge(), manager()->getChallengeById(7));
    // A catalogue that is no object empties the list rather than keeping the old one.
    manager()->loadCatalogue(json::array());
    EXPECT_TRUE(manager()->getChallenges().empty());
    EXPECT_EQ(manager()->getActiveChallenge(), nullptr);
}

// The copy holds the same keys that Challenge::toEntry() gives, so anything else in an entry does
// not reach it.
TEST_F(ChallengeManagerTest, TheCatalogueCopyHoldsEachEntryInItsFourKeys) {
    manager()->init();
    manager()->checkUpdate();
    EXPECT_EQ(kavren::parseMsgPackFile(manager()->getMetaDir() + "catalogs"),
              (json{{"challenges",
                     {{{"id", 0}, {"name", "DAISY"}, {"color", "#d616ff"}, {"totalCardCount", 40}},
                      {{"id", 1}, {"name", "CITYSCAPE"}, {"color", "#3dd700"}, {"totalCardCount", 40}}}}}));
}

// --- pieces -----------------------------------------------------------------------------------

TEST_F(ChallengeManagerTest, ANewPieceGoesToTheFirstEmptyOfThreeOpenCardsElseAtRandom) {
    auto challenge = record(5, json::object(), 40);
    const int id = challenge->_id;
    // -1 stands for "no card": for a null challenge, for one without cards and for a finished
    // collection.
    EXPECT_EQ(manager()->getNewCardPieceIndex(nullptr), -1);
    EXPECT_EQ(manager()->getNewCardPieceIndex(record(6, json::object(), 0).get()), -1);
    EXPECT_EQ(manager()->getNewCardPieceIndex(challenge.get()), 0) << "nothing opened yet";

    // Cards 0 and 1 are collected and so no longer open. Card 2 gets three of its six pieces,
    // which leaves it open but not empty.
    user()->onChallengeCardCollected(id, 0);
    user()->onChallengeCardCollected(id, 1);
    for (int piece = 0; piece < 3; ++piece) user()->increaseChallengeProgress(id, 2);
    EXPECT_EQ(manager()->getNewCardPieceIndex(challenge.get()), 3) << "candidates 2, 3, 4: the first without a piece";

    // Now each of the three candidates holds a piece, so the choice becomes random. Card 5 is
    // still empty but lies outside the window of three and must not be drawn.
    user()->increaseChallengeProgress(id, 3);
    user()->increaseChallengeProgress(id, 4);
    std::set<int> picked;
    engine::Random::seed(7);
    for (int draw = 0; draw < 60; ++draw) picked.insert(manager()->getNewCardPieceIndex(challenge.get()));
    EXPECT_EQ(picked, (std::set<int>{2, 3, 4})) << "each open card, never a fourth";
    // The same seed must give the same card. A generator of its own would match only by chance,
    // one time in three.
    engine::Random::seed(7);
    const int first = manager()->getNewCardPieceIndex(challenge.get());
    engine::Random::seed(7);
    EXPECT_EQ(manager()->getNewCardPieceIndex(challenge.get()), first) << "drawn from the shared generator";
}

// The query repairs as it searches: a card that is full but not recorded as collected is recorded
// on the way, then skipped. Asking for an index can therefore change the user's progress.
TEST_F(ChallengeManagerTest, AFullCardWithoutItsRecordIsRecordedAndNoLongerOpen) {
    auto challenge = record(5, json::object(), 2);
    const int id = challenge->_id;
    // Merged pieces that fill card 0 (four) while its record never came.
    user()->mergeChallengeProgress({{"cards", json{{"5", {{{"idx", 0}, {"p", 4}}}}}.dump()}});
    ASSERT_EQ(user()->getChallengeProgress(id, 0), 4);
    ASSERT_FALSE(user()->isChallengeCardCollected(id, 0));
    EXPECT_EQ(manager()->getNewCardPieceIndex(challenge.get()), 1);
    EXPECT_TRUE(user()->isChallengeCardCollected(id, 0));
    EXPECT_EQ(challenge->getCollectedCardCount(), 1);

    // Six pieces fill card 1, the last of two, so recording it completes the collection.
    user()->mergeChallengeProgress({{"cards", json{{"5", {{{"idx", 1}, {"p", 6}}}}}.dump()}});
    EXPECT_EQ(manager()->getNewCardPieceIndex(challenge.get()), -1) << "no card left";
    EXPECT_TRUE(challenge->isCardCollectionCompleted());
}

// The total depends on the card index alone; ids that no catalogue holds, such as 77 and -1, get
// the same answer.
TEST_F(ChallengeManagerTest, CardZeroHasFourPiecesAndEveryOtherCardSix) {
    for (int challenge : {0, 1, 77, -1}) {
        EXPECT_EQ(ChallengeManager::getCardTotalPiecesById(challenge, 0), 4);
        EXPECT_EQ(ChallengeManager::getCardTotalPiecesById(challenge, 1), 6);
        EXPECT_EQ(ChallengeManager::getCardTotalPiecesById(challenge, 39), 6);
    }
    EXPECT_EQ(record(0)->getCardTotalPieces(0), 4);
    EXPECT_EQ(record(0)->getCardTotalPieces(7), 6);
}

}  // namespace
}  // namespace challenge_test
