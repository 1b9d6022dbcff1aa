// The special play scene from set-up to the play's taps: placement, the entry order, the
// analytics sets, finds and their flight, wrong taps, hints, the dog's idle reaction, pause, the
// way home by source, an account change, the exit's package rule and the saved state.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/AccountStore.h"
#include "Classes/Daisy.h"
#include "Classes/GameProps.h"
#include "Classes/GameScene.h"
#include "Classes/HintButton.h"
#include "Classes/HomeScene.h"
#include "Classes/SpecialFailDialog.h"
#include "Classes/SpecialGameFooter.h"
#include "Classes/SplashScene.h"
#include "Classes/UserData.h"
#include "Classes/ZindleHpWidget.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "bridge/Melvo.h"
#include "bridge/MelvoAds.h"
#include "engine/platform/Device.h"
#include "engine/platform/JavaCalls.h"
#include "engine/scene/Transition.h"
#include "framework/dialog/DialogBase.h"
#include "framework/layout/Align.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/scene/TransitionCustom.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/ShallowTouches.h"
#include "tests/Classes/special_play/SpecialGameSceneFixture.h"
#include "tests/framework/scene/ProbeScenes.h"
#include "tests/support/DialogTaps.h"

namespace special_scene_test {
namespace {

using engine::Vec2;
using kavren::test::ProbeHomeScene;
using nlohmann::json;

// Checks the running play scene from layout to leaving, mostly by real taps at screen points and
// ticks of the engine clock, and in places by calling the scene's handlers directly. Results are
// read back from the play data, the scene's child nodes, and the recorded events, sounds and Java
// calls. Those records are shared, so tests clear them just before the action they measure. Delays
// are pinned by a tick ending shortly before the expected moment and another ending shortly after.
// SpecialPauseTest adds the dialog steps needed to pause and leave.
TEST_F(SpecialGameSceneTest, SetUpPlacesThePartsAroundTheSafeAreaAndTheBanner) {
    // These are pixels, while the scene works in units of a 750 wide screen, and the expected
    // values give a factor of 100/144. So 144 becomes 100 at the bottom, 216 becomes 150 at the
    // top, and the 72 pixel banner becomes 50, which raises the bottom to 150.
    engine::Device::setSafeAreaInsets(std::vector<int>{144, 0, 0, 216});
    kavren::resetSafeAreaRect();
    struct Case {
        int bannerPixels;
        float bottom;
    } cases[] = {{0, 100}, {72, 150}};
    _puzzle = loadedPuzzle();
    // Both cases share one play. The second scene is created while the first still runs, so the
    // package is loaded when it needs its background.
    _data = play(_puzzle.get(), SpecialGameData::kFromList);
    for (const Case& c : cases) {
        // Set before the scene is created, because the banner's height is part of the layout
        // computed at set-up.
        setJava(melvo::kMelvoAdsClass, "getBannerHeight", c.bannerPixels);
        SpecialGameScene* scene = enter(_data.get());
        ASSERT_NE(scene, nullptr);
        // b is the height kept free at the bottom and t is the y of the safe area's top edge, 1475
        // in both cases.
        const float b = c.bottom, t = 1625 - 150;
        SpecialGameFooter* footer = scene->getFooter();
        ASSERT_NE(footer, nullptr);
        // The footer fills the bottom inset as well as its own 315, so it is 415 high without a
        // banner and 465 with one.
        EXPECT_FLOAT_EQ(footer->getContentSize().height, b + 315);
        EXPECT_EQ(footer->getLocalZOrder(), 2);
        EXPECT_EQ(footer->getData(), _data.get()) << "bound to the play";
        EXPECT_NE(footer->getDog(), nullptr);

        SpecialPictureWidget* picture = scene->getPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getLocalZOrder(), 1);
        EXPECT_FLOAT_EQ(picture->getContentSize().width, 750);
        // The picture takes all the height above the footer: 1625 - 100 - 315 = 1210, or 1160 with
        // the banner.
        EXPECT_FLOAT_EQ(picture->getContentSize().height, 1625 - b - 315);
        EXPECT_FLOAT_EQ(picture->getPositionX(), 375);
        // Its top edge is the screen's top and not the safe area's, so the picture runs on under
        // the top inset.
        EXPECT_FLOAT_EQ(picture->getPositionY(), 1625 - picture->getContentSize().height / 2);

        HintButton* hint = scene->getHintButton();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->getName(), "btn_hint");
        EXPECT_EQ(hint->getLocalZOrder(), 10);
        const engine::Rect hintBox = hint->getBoundingBox();
        EXPECT_NEAR(750 - (hintBox.origin.x + hintBox.size.width), 20, 0.01f);
        // The hint button stands 30 above the footer and rises with it, from y 445 to y 495 when
        // the banner shows.
        EXPECT_NEAR(hintBox.origin.y, b + 315 + 30, 0.01f);

        kavren::FlatButton* pause = scene->getPauseButton();
        ASSERT_NE(pause, nullptr);
        EXPECT_TRUE(pause->getName().empty());
        EXPECT_EQ(pause->getLocalZOrder(), 10);
        EXPECT_NEAR(pause->getBoundingBox().origin.x, 30, 0.01f);
        // Unlike the picture, the button respects the top inset: its upper edge is 35 below the
        // safe area, which is 185 below the screen's top.
        EXPECT_NEAR(1625 - (pause->getBoundingBox().origin.y + pause->getBoundingBox().size.height), 1625 + 35 - t, 0.01f);

        ZindleHpWidget* hearts = scene->getHpWidget();
        ASSERT_NE(hearts, nullptr);
        EXPECT_TRUE(hearts->getName().empty());
        EXPECT_EQ(hearts->getLocalZOrder(), 3);
        EXPECT_FLOAT_EQ(hearts->getPositionY(), t - 74);
        EXPECT_EQ(shownHearts(scene), 5);
    }
}

TEST_F(SpecialGameSceneTest, WithoutAPlayOrAUsablePictureThereIsNoScene) {
    // The cast picks the overload taking play data; a bare nullptr would fit the saved state
    // overload as well.
    EXPECT_EQ(kavren::create<SpecialGameScene>(static_cast<SpecialGameData*>(nullptr)), nullptr);
    // Here the data exists but has no puzzle, a case apart from null data and from an unloaded
    // package.
    auto noPuzzle = play(nullptr, SpecialGameData::kFromList);
    EXPECT_EQ(kavren::create<SpecialGameScene>(noPuzzle.get()), nullptr);
    // The package is not loaded: no background to show.
    auto puzzle = cachedPuzzle(host::SpecialPackageSpec{});
    auto unloaded = play(puzzle.get(), SpecialGameData::kFromList);
    EXPECT_EQ(kavren::create<SpecialGameScene>(unloaded.get()), nullptr);
    EXPECT_EQ(kavren::create<SpecialGameScene>(static_cast<kavren::SceneState*>(nullptr)), nullptr);
}

TEST_F(SpecialGameSceneTest, SavedStateRebuildsTheSceneOnTheSamePlay) {
    SpecialGameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    engine::RefPtr<kavren::SceneState> state(scene->getState());
    // The restored scene is built beside the running one and is not entered; the test needs just
    // its data.
    auto* again = dynamic_cast<SpecialGameScene*>(state->restore());
    ASSERT_NE(again, nullptr);
    // Comparing pointers shows that the state keeps the play object itself, so hearts and finds
    // survive with it.
    EXPECT_EQ(again->getData(), _data.get());
}

TEST_F(SpecialGameSceneTest, EnteringReportsShowsTheBannerAndStartsTheClockAfterTheTransition) {
    _puzzle = loadedPuzzle();
    _data = play(_puzzle.get(), SpecialGameData::kFromPopup);
    // Another scene has to run first, so that the transition has something to leave.
    director()->runWithScene(kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    auto* scene = kavren::create<SpecialGameScene>(_data.get());
    ASSERT_NE(scene, nullptr);
    engine::JavaCalls::clearCalls();
    director()->replaceScene(kavren::TransitionCustom::create(scene, SpecialGameScene::kTransition));
    tick(0);
    ASSERT_EQ(events("Sp_game_enter").size(), 1u) << "on entering the stage";
    // The whole object is compared, so an extra parameter fails as surely as a missing one.
    EXPECT_EQ(lastParams("Sp_game_enter"),
              (json{{"cindex", 2}, {"pId", 301}, {"cId", 40}, {"from", "popup"}, {"replay", 0}, {"restart", 0}}));
    EXPECT_TRUE(AdManager::shared()->isBannerShowing());
    EXPECT_FALSE(scene->isTimerRunning());
    tick(0.1f);
    // While the change is under way the transition is the running scene, although the play scene
    // has already reported its entry.
    EXPECT_NE(director()->getRunningScene(), scene);
    EXPECT_FLOAT_EQ(_data->getDuration(), 0) << "the clock stands during the transition";
    // Steps until the transition hands over, at most 40 x 0.05 = 2 s, so a transition that never
    // ends fails the assertion below instead of hanging.
    for (int i = 0; i < 40 && director()->getRunningScene() != scene; ++i) {
        EXPECT_FLOAT_EQ(_data->getDuration(), 0);
        tick(0.05f);
    }
    ASSERT_EQ(director()->getRunningScene(), scene);
    EXPECT_TRUE(scene->isTimerRunning());
    tick(1.0f);
    EXPECT_NEAR(_data->getDuration(), 1.0f, 0.02f);
    // The end of the transition must not report the entry a second time.
    EXPECT_EQ(events("Sp_game_enter").size(), 1u);
}

TEST_F(SpecialGameSceneTest, EventsCarryTheShortOrExtendedSetWithReplayAndRestart) {
    SpecialGameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    tick(2.0f);
    // One wrong tap and one hint, made on the data directly, give the extended fields values that
    // differ from their start.
    _data->onWrongClick();
    _data->onHintUsed();
    stats_test::clearSent();
    scene->reportEvent("Probe", SpecialGameScene::EventParams::kExtended, {{"x", 1}});
    json extended = lastParams("Probe");
    EXPECT_EQ(extended["from"], "home");
    EXPECT_EQ(extended["replay"], 0);
    EXPECT_EQ(extended["restart"], 0);
    EXPECT_NEAR(extended["duration"].get<double>(), 2.0, 0.02);
    EXPECT_EQ(extended["spotCount"], 0);
    EXPECT_EQ(extended["hpUsed"], 1);
    EXPECT_EQ(extended["hintUsed"], 1);
    EXPECT_EQ(extended["x"], 1);
    // Six fields of the short set, four for duration, spots, hearts and hints, and the caller's
    // own x make eleven.
    EXPECT_EQ(extended.size(), 11u) << extended.dump();

    // Completed before, and one retry: every later event says so.
    UserData::shared()->onSpecialCompleted(_puzzle->id);
    // The retry raises the restart number to 1, while the completion recorded above turns replay
    // to 1.
    _data->retry();
    scene->reportEvent("Probe", SpecialGameScene::EventParams::kShort);
    EXPECT_EQ(lastParams("Probe"),
              (json{{"cindex", 2}, {"pId", 301}, {"cId", 40}, {"from", "home"}, {"replay", 1}, {"restart", 1}}));
}

TEST_F(SpecialGameSceneTest, AFindIsReportedAndFliesIntoTheFooterWithItsSound) {
    struct Case {
        bool colour;
        float landing;  // after the tap
    } cases[] = {{false, 0.99f}, {true, 1.07f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour ? "colour" : "grey");
        SpecialGameScene* scene = start(3, c.colour);
        ASSERT_NE(scene, nullptr);
        stats_test::clearSent();
        engine::AudioEngine::clearCalls();
        engine::JavaCalls::clearCalls();
        // The count and the place are read before the tap because a found clue leaves the list of
        // treasures at once.
        const size_t before = scene->getPicture()->getTreasures().size();
        const Vec2 cluePlace = scene->getPicture()->getTreasures()[0]->getPosition();
        tap(clueOnScreen(scene, 0));
        EXPECT_EQ(_data->getFoundPositions(), std::vector<int>{0});
        EXPECT_EQ(scene->getPicture()->getTreasures().size(), before - 1);
        json found = lastParams("Sp_game_find_item");
        EXPECT_EQ(found["itemIndex"], 0);
        // The play data has to take the find before the event is built; the other order would
        // report 0.
        EXPECT_EQ(found["spotCount"], 1) << "counted before the report";
        EXPECT_EQ(playCount(Sounds::kSfxGameCorrect), 1);
        EXPECT_EQ(engine::JavaCalls::getCalls(melvo::kMelvoClass, "vibrateOneShot").size(), 1u);
        // Stops 0.02 s before the landing and then goes 0.02 s past it: 0.97 and 1.01 s without
        // colour, 1.05 and 1.09 s with it.
        tick(c.landing - 0.02f);
        EXPECT_EQ(playCount(Sounds::kSfxGameCorrectFooter), 0);
        tick(0.04f);
        EXPECT_EQ(playCount(Sounds::kSfxGameCorrectFooter), 1);
        EXPECT_TRUE(scene->getFooter()->getItem(0) && scene->getFooter()->getItem(0)->isFound());
        tick(0.1f);
        // With colour the found clue stays coloured on the picture; without, its spot is empty.
        int spritesLeft = 0;
        // Looks for a plain sprite exactly where the clue stood, leaving out the treasure items,
        // so clues not yet found are not counted.
        for (engine::Node* child : scene->getPicture()->getContentSprite()->getChildren())
            spritesLeft += dynamic_cast<SpecialPictureTreasureItem*>(child) == nullptr &&
                           dynamic_cast<engine::Sprite*>(child) != nullptr && child->getPosition() == cluePlace;
        EXPECT_EQ(spritesLeft, c.colour ? 1 : 0);
    }
}

TEST_F(SpecialGameSceneTest, TheLastFindSwallowsTouchesAndRunsTheCompletionAfterOnePointOne) {
    SpecialGameScene* scene = start(2);
    ASSERT_NE(scene, nullptr);
    // The clues are found out of order and without a tick between them, so the second tap must be
    // accepted while the first find is still flying.
    tap(clueOnScreen(scene, 1));
    tap(clueOnScreen(scene, 0));
    EXPECT_TRUE(_data->isDone());
    int swallowers = 0;
    // The children are counted, so a second swallower added by mistake would also fail.
    for (engine::Node* child : scene->getChildren()) swallowers += dynamic_cast<kavren::ShallowTouches*>(child) != nullptr;
    EXPECT_EQ(swallowers, 1);
    // 1.08 s and then 1.12 s bracket the 1.1 s wait before completion.
    tick(1.08f);
    EXPECT_TRUE(events("Sp_game_finish").empty());
    tick(0.04f);
    EXPECT_EQ(events("Sp_game_finish").size(), 1u);
}

TEST_F(SpecialGameSceneTest, WrongTapsCountOnThePictureUpToTheScreenEdgeButNotBesideIt) {
    SpecialGameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    engine::AudioEngine::clearCalls();
    // The level scene ignores taps this close to the edge; here they cost a heart.
    tap(Vec2(3, 1200));
    EXPECT_EQ(_data->getHearts(), 4);
    EXPECT_EQ(playCount(Sounds::kSfxWrong), 1);
    engine::Sprite* mark = scene->getWrongMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getLocalZOrder(), 4);
    EXPECT_EQ(mark->getParent(), scene->getRoot());
    // The marker is placed at the tap's own x, even this near the edge.
    EXPECT_FLOAT_EQ(mark->getPositionX(), 3);
    tap(emptySpot(scene));
    EXPECT_EQ(scene->getWrongMark(), mark) << "one marker, reused";
    EXPECT_EQ(_data->getHearts(), 3);

    // The picture zoomed out leaves the widget's margins empty: a tap there costs nothing.
    SpecialPictureWidget* picture = scene->getPicture();
    // Half the smallest scale makes the content narrower than the widget, which leaves empty
    // margins at its sides.
    picture->scaleContent(picture->getMinScale() * 0.5f);
    picture->moveContent(Vec2());
    const engine::Rect box = picture->getContentBoundingBox();
    // Makes sure the content's right edge ends before 740, so that the tap at 745 really lands
    // beside the picture.
    ASSERT_LT(box.origin.x + box.size.width, 740);
    tap(Vec2(745, 1200));
    EXPECT_EQ(_data->getHearts(), 3);
    // A tap on the footer never reaches the scene.
    tap(Vec2(375, 100));
    EXPECT_EQ(_data->getHearts(), 3);
}

TEST_F(SpecialGameSceneTest, FiveWrongTapsEmptyTheHeartsAndTheFailDialogFollowsAfterFourTenths) {
    SpecialGameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    // Checks the data and layer of every fail dialog it finds and returns how many there are, so
    // it serves both for none and for exactly one.
    auto dialogs = [&] {
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<SpecialFailDialog*>(child)) {
                EXPECT_EQ(dialog->getData(), _data.get());
                EXPECT_EQ(dialog->getLocalZOrder(), kavren::kDialogZOrder);
                ++n;
            }
        return n;
    };
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        tap(emptySpot(scene));
        // Read before the tick, so the event has to be sent by the fifth tap itself and not when
        // the dialog appears.
        EXPECT_EQ(events("Sp_game_failed").size(), i == 4 ? 1u : 0u) << "at once at the last heart";
        // Gives the counter time to change before it is read. After the fifth tap these 0.3 s also
        // count towards the dialog's 0.4 s delay.
        tick(0.3f);
        shown.push_back(shownHearts(scene));
    }
    EXPECT_EQ(shown, (std::vector<int>{4, 3, 2, 1, 0}));
    ASSERT_EQ(events("Sp_game_failed").size(), 1u);
    EXPECT_EQ((*events("Sp_game_failed")[0].params)["hpUsed"], 5);
    EXPECT_FALSE(scene->isTouchEnabled());
    engine::AudioEngine::clearCalls();
    // This sixth tap falls in the wait before the dialog, when touches are off, so the hearts used
    // must stay at 5.
    tap(emptySpot(scene));
    EXPECT_EQ(_data->getHeartsUsed(), 5) << "refused meanwhile";
    // 0.3 + 0.08 = 0.38 s since the last heart, so there is no dialog yet; the next tick reaches
    // 0.42 s.
    tick(0.08f);
    EXPECT_EQ(dialogs(), 0);
    tick(0.04f);
    EXPECT_EQ(dialogs(), 1);
    EXPECT_EQ(shownHearts(scene), 0);
    EXPECT_EQ(playCount(Sounds::kSfxGameFail), 1);
    // Touches come back once the delayed step has run, since the refusal belongs to the wait and
    // not to the failed play.
    EXPECT_TRUE(scene->isTouchEnabled());
    EXPECT_TRUE(scene->isTimerRunning()) << "the clock runs on under the dialog";
    const float before = _data->getDuration();
    tick(1.0f);
    EXPECT_NEAR(_data->getDuration(), before + 1.0f, 0.02f);
}

TEST_F(SpecialGameSceneTest, HintsCostCoinsOrTheVideoOfPlacementTwelve) {
    zkui::PropStore* props = setUpDefaultPropStore();
    struct Case {
        int coins;
        // The price is 100 coins: a balance of 100 pays and drops to 0, while 99 stays as it is
        // and leads to the video.
        bool paid;
    } cases[] = {{100, true}, {99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        SpecialGameScene* scene = start();
        ASSERT_NE(scene, nullptr);
        // The balance is set after the scene has started, so the click has to read the current
        // amount.
        props->sync(zkui::kPropTypeCoin, c.coins);
        stats_test::clearSent();
        engine::AudioEngine::clearCalls();
        // The user's hint count is shared and grows from case to case, so the test compares
        // against this starting value; the play's own count begins anew with each start.
        const int used = UserData::shared()->getHintUsed();
        scene->onHintClick();
        EXPECT_EQ(props->get(zkui::kPropTypeCoin), c.paid ? 0 : c.coins);
        EXPECT_EQ(scene->getPicture()->isHintShowing(), c.paid);
        if (!c.paid) {
            EXPECT_TRUE(events("Sp_game_use_hint").empty());
            // The click has asked for the video under placement 12, but the hint must wait until
            // the reward for it arrives.
            EXPECT_EQ(AdManager::shared()->getPlacement(), 12);
            for (int other : {8, 13}) scene->onRewardReceived(other);
            EXPECT_FALSE(scene->getPicture()->isHintShowing()) << "other placements give no hint";
            scene->onRewardReceived(12);
        }
        EXPECT_TRUE(scene->getPicture()->isHintShowing());
        json hint = lastParams("Sp_game_use_hint");
        EXPECT_EQ(hint["way"], c.paid ? "Coin" : "RV");
        EXPECT_EQ(hint["hintUsed"], 1);
        EXPECT_EQ(_data->getHintsUsed(), 1);
        EXPECT_EQ(UserData::shared()->getHintUsed(), used + 1);
        EXPECT_EQ(playCount(Sounds::kSfxMagnifyUse), 1);
        EXPECT_TRUE(scene->getFooter()->getDog()->isHintReactionRunning());

        // There is enough for five more hints, so an unchanged balance proves that the second
        // click was free and not merely unaffordable.
        props->sync(zkui::kPropTypeCoin, 500);
        scene->onHintClick();
        EXPECT_EQ(props->get(zkui::kPropTypeCoin), 500) << "a second click re-centres for free";
        EXPECT_EQ(_data->getHintsUsed(), 1);
        // A find ends the dog's hint reaction (the hinted clue sits under the pause button here).
        scene->onTreasureFound(scene->getPicture()->getHintTarget());
        EXPECT_EQ(_data->getFoundCount(), 1);
        // Leaves time for the find's flight and for the dog's reaction to end before both are
        // checked.
        tick(2.0f);
        EXPECT_FALSE(scene->getPicture()->isHintShowing()) << "the hint ends with its clue";
        EXPECT_FALSE(scene->getFooter()->getDog()->isHintReactionRunning());
    }
}

TEST_F(SpecialGameSceneTest, TheDogThinksOnceAfterFifteenSecondsWithoutAFindAndNeverAgain) {
    SpecialGameScene* scene = start(3);
    ASSERT_NE(scene, nullptr);
    // 14.9 s and then 15.1 s bracket the idle limit of 15 s.
    tick(14.9f);
    EXPECT_FALSE(scene->isDogIdlePlayed());
    tick(0.2f);
    EXPECT_TRUE(scene->isDogIdlePlayed());
    tap(clueOnScreen(scene, 0));
    EXPECT_FLOAT_EQ(scene->getDogIdleTime(), 0);
    // Longer than the limit, so a timer that was still running would show 20 here instead of 0.
    tick(20.0f);
    EXPECT_TRUE(scene->isDogIdlePlayed());
    EXPECT_FLOAT_EQ(scene->getDogIdleTime(), 0) << "the idle timer no longer runs";
}

// The pause dialog and the exit dialog as the player taps them.
class SpecialPauseTest : public SpecialGameSceneTest {
protected:
    // Finds a dialog by its description among the running scene's direct children, and gives null
    // when there is none. The pause and exit dialogs are both DialogBase, so the description is
    // what tells them apart.
    kavren::DialogBase* dialogOf(const std::string& description) const {
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* dialog = dynamic_cast<kavren::DialogBase*>(child); dialog && dialog->getDescription() == description)
                return dialog;
        return nullptr;
    }
    // Pause, then home and leave.
    void leaveThroughPause(SpecialGameScene* scene) {
        // The one second ticks let the scene and then each dialog settle before the next tap.
        tick(1.0f);
        tapNode(scene->getPauseButton());
        tick(1.0f);
        kavren::DialogBase* pause = dialogOf("PauseDialog");
        ASSERT_NE(pause, nullptr);
        kavren::test::tapId(pause, "btn_home");
        tick(1.0f);
        // The exit dialog is looked up on the scene itself, as the pause dialog was, and not
        // inside the pause dialog.
        kavren::DialogBase* exit = dialogOf("ExitLevelDialog");
        ASSERT_NE(exit, nullptr);
        kavren::test::tapId(exit, "btn_exit");
    }
};

TEST_F(SpecialPauseTest, PauseStopsTheClockAndContinueResumesItWhereItStood) {
    SpecialGameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    tick(2.0f);
    tapNode(scene->getPauseButton());
    tick(0);
    kavren::DialogBase* pause = dialogOf("PauseDialog");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getLocalZOrder(), kavren::kDialogZOrder);
    // Both clocks are read after the dialog has opened, so the comparison covers just the paused
    // time.
    const float clock = _data->getDuration(), idle = scene->getDogIdleTime();
    // Three seconds pass under the dialog, and neither the play's duration nor the dog's idle time
    // may move.
    tick(3.0f);
    EXPECT_FLOAT_EQ(_data->getDuration(), clock);
    EXPECT_FLOAT_EQ(scene->getDogIdleTime(), idle);
    kavren::test::tapId(pause, "btn_continue");
    tick(1.0f);
    EXPECT_TRUE(scene->isTimerRunning());
    // Only the second after the button may be added; the three paused seconds would take the value
    // far outside the tolerance.
    EXPECT_NEAR(_data->getDuration(), clock + 1.0f, 0.05f);
    EXPECT_NEAR(scene->getDogIdleTime(), idle + 1.0f, 0.05f);
}

TEST_F(SpecialPauseTest, BackHomeReturnsToTheListOrHomeBySource) {
    struct Case {
        const char* name;
        SpecialGameData::FromSource source;
        // How many scenes wait on the stack before the play. With one, the list can be restored;
        // with none, a new home scene is needed; with two, the offer's way home must ignore both
        // and still clear them.
        int savedStates;
        bool toSavedScene;
    } cases[] = {
        {"from the list", SpecialGameData::kFromList, 1, true},
        {"from the list, nothing saved", SpecialGameData::kFromList, 0, false},
        {"from the offer", SpecialGameData::kFromPopup, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stack is global, so it is emptied before each case pushes its own states.
        kavren::SceneStack::globalStack.popToRoot();
        for (int i = 0; i < c.savedStates; ++i) kavren::SceneStack::globalStack.push(kavren::makeState<ProbeHomeScene>());
        SpecialGameScene* scene = start(3, false, c.source);
        ASSERT_NE(scene, nullptr);
        leaveThroughPause(scene);
        // Either kind of home ends the wait: the probe stands for a restored state and HomeScene
        // for a newly made one.
        auto homeRuns = [&] {
            engine::Scene* running = director()->getRunningScene();
            return dynamic_cast<ProbeHomeScene*>(running) || dynamic_cast<HomeScene*>(running);
        };
        // Waits for the way home to finish, for at most 40 x 0.1 = 4 s.
        for (int i = 0; i < 40 && !homeRuns(); ++i) tick(0.1f);
        ASSERT_TRUE(homeRuns());
        auto* saved = dynamic_cast<ProbeHomeScene*>(director()->getRunningScene());
        EXPECT_EQ(saved != nullptr, c.toSavedScene);
        if (saved) {
            // Tells a scene rebuilt from its saved state from a probe that was simply created.
            EXPECT_TRUE(saved->restored());
        }
        EXPECT_TRUE(kavren::SceneStack::globalStack.empty()) << "no state left behind";
        // The test still holds the puzzle, so it can see that the package was dropped from it.
        EXPECT_EQ(_puzzle->package, nullptr) << "leaving unloads the package";
    }
}

TEST_F(SpecialGameSceneTest, AnAccountChangeDropsTheSavedStatesForANewStartUpScene) {
    // With a state waiting, a plain return would restore the probe; after an account change it
    // must be discarded instead.
    kavren::SceneStack::globalStack.push(kavren::makeState<ProbeHomeScene>());
    SpecialGameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    scene->onAccountChanged();
    // The new scene takes over on the next frame, so one empty tick is enough.
    tick(0);
    EXPECT_NE(dynamic_cast<SplashScene*>(director()->getRunningScene()), nullptr);
    EXPECT_TRUE(kavren::SceneStack::globalStack.empty());
}

TEST_F(SpecialGameSceneTest, LeavingKeepsThePackageOnlyForARetriedPlayOrTheSamePlayComingIn) {
    SpecialGameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    // The same play in a new scene through a transition keeps it.
    auto* again = kavren::create<SpecialGameScene>(_data.get());
    ASSERT_NE(again, nullptr);
    director()->replaceScene(kavren::TransitionCustom::create(again, SpecialGameScene::kTransition));
    // Waits on the current play scene, because during the transition the director runs the
    // transition itself.
    for (int i = 0; i < 40 && SpecialGameScene::getCurrent() != again; ++i) tick(0.1f);
    ASSERT_EQ(SpecialGameScene::getCurrent(), again);
    EXPECT_NE(_puzzle->package, nullptr);

    // A retried play keeps it whatever comes next.
    _data->retry();
    // The scene coming in has nothing to do with the puzzle, so the earlier retry is the one
    // reason left to keep the package.
    director()->replaceScene(kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    EXPECT_EQ(SpecialGameScene::getCurrent(), nullptr);
    EXPECT_NE(_puzzle->package, nullptr);
    // A remaining package pointer is not enough; the loader's links must also still count it as
    // loaded.
    EXPECT_TRUE(specialPackageLinks().isLoaded(_puzzle->package));
}

TEST_F(SpecialGameSceneTest, DelayedStepsRefuseTouchesAndCountTheirOwnKeys) {
    SpecialGameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    int ran = 0;
    // Two steps with the same delay are queued together. Each needs its own key, as scheduling
    // both under one key would not leave two separate timers to run.
    scene->runDelayed([&] { ++ran; }, 0.5f);
    scene->runDelayed([&] { ++ran; }, 0.5f);
    EXPECT_FALSE(scene->isTouchEnabled());
    // The tap lands on empty background and would normally cost a heart, so five hearts show that
    // it was refused.
    tap(emptySpot(scene));
    EXPECT_EQ(_data->getHearts(), 5);
    EXPECT_TRUE(scene->isScheduled("delayed_1"));
    EXPECT_TRUE(scene->isScheduled("delayed_2"));
    tick(0.52f);
    EXPECT_EQ(ran, 2);
    // Touches return after both steps have run, so overlapping waits must not leave the scene
    // blocked.
    EXPECT_TRUE(scene->isTouchEnabled());
}

}  // namespace
}  // namespace special_scene_test
