// The level scene around its play: where set-up puts every part, what happens on entry and after
// the transition, the analytics parameter sets, the pause flow and the way home, the exit's
// package rule, the saved state, the delayed steps and the mini event's game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Classes/AccountStore.h"
#include "Classes/Daisy.h"
#include "Classes/EventGameController.h"
#include "Classes/EventItemButton.h"
#include "engine/audio/AudioEngine.h"
#include "Classes/Sounds.h"
#include "Classes/ExitLevelDialog.h"
#include "Classes/GameFooter.h"
#include "Classes/GameTutorial.h"
#include "Classes/HintButton.h"
#include "Classes/HomeScene.h"
#include "Classes/SplashScene.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventGuideDialog.h"
#include "tests/Classes/MiniEventStandIn.h"
#include "Classes/StageIndicator.h"
#include "Classes/ZindleHpWidget.h"
#include "Classes/ZindleTransitionLayer.h"
#include "bridge/MelvoAds.h"
#include "engine/platform/Device.h"
#include "engine/platform/JavaCalls.h"
#include "framework/dialog/DialogBase.h"
#include "framework/layout/Align.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/scene/TransitionCustom.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/play/GameSceneFixture.h"
#include "tests/framework/scene/ProbeScenes.h"
#include "tests/support/DialogTaps.h"

namespace scene_test {
namespace {

using kavren::test::ProbeHomeScene;

// Both rounds lay out a new scene on the same level data without letting the stage start, since
// only positions are checked. The expected values are built from two edges: b, which rises with
// the banner, and t, which the banner leaves alone.
TEST_F(GameSceneTest, SetUpPlacesEveryPartAroundTheSafeAreaAndTheBanner) {
    // 1080 x 2340 pixels show 750 x 1625 units (1.44 pixels a unit): 144 px cut-out at the bottom
    // is 100 units, 216 px at the top 150.
    engine::Device::setSafeAreaInsets(std::vector<int>{144, 0, 0, 216});
    // The insets are in place before the reset, so the safe area worked out after it is the one
    // these expectations assume. The vector gives the bottom inset first and the top one last.
    kavren::resetSafeAreaRect();
    // At 1.44 pixels a unit a 72 pixel banner is 50 units high, so b goes from 100 to 150. A
    // height left in pixels would give 172.
    struct Case {
        int bannerPixels;
        float bottom;  // b: safe bottom plus the bottom banner
    } cases[] = {{0, 100}, {72, 150}};
    auto data = loadLevel(defaultItems(), defaultStages());
    for (const Case& c : cases) {
        setJava(melvo::kMelvoAdsClass, "getBannerHeight", c.bannerPixels);
        GameScene* scene = enter(data.get(), false);
        ASSERT_NE(scene, nullptr);
        // The top edge is 1475 in both rounds, as the banner sits at the bottom.
        const float b = c.bottom, t = 1625 - 150;
        EXPECT_FLOAT_EQ(GameScene::safeBottom(), b);
        EXPECT_FLOAT_EQ(GameScene::safeTop(), t);

        ASSERT_NE(scene->getFooter(), nullptr);
        // The footer grows by b instead of moving up: it is 415 high without the banner and 465
        // with it, so its background reaches the screen's lower edge.
        EXPECT_FLOAT_EQ(scene->getFooter()->getContentSize().height, b + 315) << "footer_height " << b;
        EXPECT_NE(scene->getFooter()->getDaisy(), nullptr);
        EXPECT_NE(scene->getStageIndicator(), nullptr);

        PictureWidget* picture = scene->getPicture();
        ASSERT_NE(picture, nullptr);
        // The picture takes what the footer leaves: 1210 units without the banner, 1160 with it.
        EXPECT_EQ(picture->getContentSize(), engine::Size(750, 1625 - b - 315));
        // The position is the centre of that area, which touches the top of the screen, not the
        // safe top: y is 1020 without the banner and 1045 with it.
        EXPECT_EQ(picture->getPosition(), engine::Vec2(375, 1625 - (1625 - b - 315) / 2));
        EXPECT_EQ(picture->getParent(), scene->getRoot());

        HintButton* hint = scene->getHintButton();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->getName(), "btn_hint");
        EXPECT_EQ(hint->getLocalZOrder(), 10);
        const engine::Size hintSize = hint->getContentSize();
        // Taking anchor x times the width as the distance to the right edge fits a centred anchor;
        // the button then ends at 715, 35 units from the side.
        EXPECT_FLOAT_EQ(hint->getPositionX(), 750 - 35 - hint->getAnchorPoint().x * hintSize.width);
        // Subtracting the part below the anchor gives the bottom edge, 445 without the banner and
        // 495 with it, whatever the size of the button's image.
        EXPECT_FLOAT_EQ(hint->getPositionY() - hint->getAnchorPoint().y * hintSize.height, b + 315 + 30)
            << "its bottom edge 30 above the footer";

        kavren::FlatButton* pause = scene->getPauseButton();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(pause->getName(), "btn_pause");
        EXPECT_EQ(pause->getLocalZOrder(), 10);
        const engine::Size pauseSize = pause->getContentSize();
        EXPECT_GT(pauseSize.width, 0);
        EXPECT_FLOAT_EQ(pause->getPositionX(), pause->getAnchorPoint().x * pauseSize.width + 30);
        // The top edge is 1440 in both rounds. Adding the anchor's share of the height gives that
        // edge when the anchor is in the middle.
        EXPECT_FLOAT_EQ(pause->getPositionY() + pause->getAnchorPoint().y * pauseSize.height, t - 35)
            << "its top edge 35 below the safe top";

        ZindleHpWidget* hp = scene->getHpWidget();
        ASSERT_NE(hp, nullptr);
        EXPECT_EQ(hp->getName(), "hpWidget");
        EXPECT_FLOAT_EQ(hp->getPositionX(), 750 - 30 - hp->getAnchorPoint().x * hp->getContentSize().width);
        EXPECT_FLOAT_EQ(hp->getPositionY(), t - 74);
        // The second round reads 5 as well, because the two scenes share one GameData and nothing
        // in the test costs a heart.
        EXPECT_EQ(hp->getCountLabel()->getString(), "5");
    }
}

// The scene is pushed by hand over a running one, as the fixture's enter() swaps scenes with no
// transition and would hide the gap between entering and starting the stage.
TEST_F(GameSceneTest, EnteringRegistersAtOnceAndStartsTheStageOnlyAfterTheTransition) {
    auto data = loadLevel(defaultItems(), defaultStages());
    director()->runWithScene(kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    // Clearing what was sent so far makes the later counts of Game_enter and Game_use_hint belong
    // to this scene alone.
    stats_test::clearSent();
    auto* scene = kavren::create<GameScene>(data.get());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(kavren::pushSceneWithTransition(scene, GameScene::kTransition));
    tick(0);
    ASSERT_TRUE(scene->isRunning()) << "entered with the transition's start";
    bool interstitial = false;
    // The first argument of showAd is the placement. The loop accepts a match in any call, so
    // other ads asked for on the way do not matter.
    for (const auto& call : engine::JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd"))
        interstitial |= engine::java_detail::fromJava<int>(call.args[0]) == GameScene::kEnterInterstitial;
    EXPECT_TRUE(interstitial) << "the interstitial of moment 1 is asked for on entry";
    EXPECT_FALSE(scene->isTimerRunning());
    EXPECT_TRUE(events("Game_enter").empty());
    EXPECT_EQ(scene->getChildByName(GameScene::kShallowName), nullptr);

    // isRunning() is already true when the transition starts, so it cannot mark the end.
    // getCurrent() can, because it names this scene only when the stage is about to run.
    ASSERT_TRUE(tickUntil([&] { return GameScene::getCurrent() == scene; }));
    EXPECT_TRUE(scene->isTimerRunning());
    auto enter = events("Game_enter");
    ASSERT_EQ(enter.size(), 1u);
    // The whole parameter object is compared, so a stray stage or duration key would fail too. The
    // 7 is the id that loadLevel writes into the level description.
    EXPECT_EQ(*enter[0].params, (json{{"lv", 1}, {"pId", 7}, {"retryCount", 0}}));
    // The stage start: marker flying in, the footer's animation behind the swallower.
    EXPECT_NE(scene->getStageIndicator()->getMarker(), nullptr);
    EXPECT_NE(scene->getChildByName(GameScene::kShallowName), nullptr);
    tick(GameFooter::kStageStartSeconds + 0.05f);
    EXPECT_EQ(scene->getChildByName(GameScene::kShallowName), nullptr);

    // Registered as an ad listener while on stage, and no longer once it has left.
    AdManager::shared()->showRewarded(GameScene::kHintPlacement, nullptr);
    // The reward goes out through the manager to its listeners, and showRewarded before it names
    // the placement the reward is for. Both calls are needed in this order.
    AdManager::shared()->notifyRewardReceived();
    EXPECT_EQ(events("Game_use_hint").size(), 1u);
    director()->replaceScene(kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    AdManager::shared()->showRewarded(GameScene::kHintPlacement, nullptr);
    AdManager::shared()->notifyRewardReceived();
    // Nothing was cleared since the first reward, so a count that is still 1 means the second
    // reward reached no level scene.
    EXPECT_EQ(events("Game_use_hint").size(), 1u);
}

// Each counter gets a different history in the two stages, so a report that mixes up stage and
// level totals cannot match.
TEST_F(GameSceneTest, AnalyticsCarryTheCommonStageOrLevelParameters) {
    GameScene* scene = start();
    // Stage 1: a find, a wrong tap and a hint in 2 s, then stage 2 for 1 s with one wrong tap.
    tick(2.0f);
    _data->onFound(1);
    _data->onWrongClick();
    _data->addHintUsed();
    // Moving on starts the stage's own counts afresh while the level's go on: after the next wrong
    // tap hpUsed is 1 for the stage and 2 for the level, and hintUsed is 0 and 1.
    _data->setNextStage();
    _data->loadGoals();
    tick(1.0f);
    _data->onWrongClick();
    // Both durations are read after the last tick. Game time stands still from here on, so the
    // reports below must carry exactly these values.
    const float stageTime = _data->getStageDuration(), levelTime = _data->getLevelDuration();
    // If the two times were equal, the stage and level cases could not tell which of them was
    // sent.
    ASSERT_GT(levelTime, stageTime);
    struct Case {
        GameScene::EventParams set;
        json params;
        // Expected sets are complete, not partial. The level case has a spotCount of 4, the number
        // of items in the default level, although onFound was called once; the stage case has 0,
        // with no find since stage 2 began.
        json expected;
    } cases[] = {
        {GameScene::EventParams::kCommon, nullptr, {{"lv", 1}, {"pId", 7}, {"retryCount", 0}}},
        {GameScene::EventParams::kStage,
         {{"way", "Coin"}},
         {{"lv", 1}, {"pId", 7}, {"retryCount", 0}, {"stage", 2}, {"duration", stageTime}, {"spotCount", 0},
          {"hintUsed", 0}, {"hpUsed", 1}, {"way", "Coin"}}},
        {GameScene::EventParams::kLevel,
         nullptr,
         {{"lv", 1}, {"pId", 7}, {"retryCount", 0}, {"stage", 2}, {"duration", levelTime}, {"spotCount", 4},
          {"hintUsed", 1}, {"hpUsed", 2}}},
        // A given key replaces the common one.
        {GameScene::EventParams::kCommon, {{"lv", 99}}, {{"lv", 99}, {"pId", 7}, {"retryCount", 0}}},
    };
    // The list is cleared in each round because all cases send the same event name and exactly one
    // event is expected.
    for (const Case& c : cases) {
        stats_test::clearSent();
        scene->reportEvent("Probe_event", c.params, c.set);
        auto sent = events("Probe_event");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(*sent[0].params, c.expected) << c.expected.dump();
    }
    stats_test::clearSent();
    // The third argument is left out here, so a stage key in the result can come only from the
    // default set.
    scene->reportEvent("Probe_default", {{"x", 1}});
    ASSERT_EQ(events("Probe_default").size(), 1u);
    EXPECT_EQ((*events("Probe_default")[0].params)["stage"], 2) << "the stage set by default";
}

// The pause dialog and then the exit dialog as the player taps them.
class PauseFlowTest : public GameSceneTest {
protected:
    // Overlays in the running scene, live or leaving.
    int overlays() const {
        // Only direct children of the scene running now are counted. After a scene change the same
        // call therefore looks into the new scene, which is how the tests see an overlay being
        // carried over.
        int n = 0;
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            n += dynamic_cast<ZindleTransitionLayer*>(child) != nullptr;
        return n;
    }
    // A dialog that is being dismissed is still a child and is still found, so callers let game
    // time pass before they expect null.
    kavren::DialogBase* dialogOf(const std::string& description) const {
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* dialog = dynamic_cast<kavren::DialogBase*>(child); dialog && dialog->getDescription() == description)
                return dialog;
        return nullptr;
    }
    // The pause button pressed, then the pause dialog closed by `close` once it has settled.
    void pauseAndClose(GameScene* scene, const std::function<void(kavren::DialogBase*)>& close) {
        tapNode(scene->getPauseButton());
        tick(0);
        kavren::DialogBase* pause = dialogOf("PauseDialog");
        // An ASSERT leaves only this helper, not the test that called it; the caller goes on with
        // its next line after the failure.
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(pause->getLocalZOrder(), kavren::kDialogZOrder);
        EXPECT_FALSE(scene->isTimerRunning()) << "the clocks stand while paused";
        tick(1);
        EXPECT_FALSE(scene->isTimerRunning());
        close(pause);
        // Checked with no tick after `close`, so the dismissal has to begin with the input itself.
        EXPECT_TRUE(pause->isDismissing());
    }
    // The returned function keeps the pointer, not a copy of the text, so pass a string literal or
    // something else that outlives the call.
    static std::function<void(kavren::DialogBase*)> tapping(const char* id) {
        return [id](kavren::DialogBase* pause) { kavren::test::tapId(pause, id); };
    }
};

// The two rounds differ only in whether a state waits on the scene stack, which decides which home
// scene comes up.
TEST_F(PauseFlowTest, PauseThenLeaveGoesHomeFromStageZero) {
    struct Case {
        bool savedState;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        kavren::SceneStack::globalStack.popToRoot();
        if (c.savedState) kavren::SceneStack::globalStack.push(kavren::makeState<ProbeHomeScene>());
        // The stored stage starts at 1, so the 0 read after the exit must have been written by the
        // exit and is not just the initial value.
        UserData::shared()->setCurrentStage(1);
        GameScene* scene = start();
        ASSERT_NE(scene, nullptr);
        // Taken before the pause and compared 1.5 s of ticks later, one second under the pause
        // dialog and half a second after it closed, so the clock must not restart between the two
        // dialogs.
        const float stageTime = _data->getStageDuration();

        pauseAndClose(scene, tapping("btn_home"));
        tick(0.5f);
        EXPECT_FLOAT_EQ(_data->getStageDuration(), stageTime);
        kavren::DialogBase* exit = dialogOf("ExitLevelDialog");
        ASSERT_NE(exit, nullptr);
        tick(1.0f);
        kavren::test::tapId(exit, "btn_exit");
        EXPECT_EQ(UserData::shared()->getCurrentStage(), 0);
        EXPECT_EQ(overlays(), 1) << "the loading overlay covers the way home";
        // The saved scene comes back; with an empty stack a new home scene is made.
        auto homeRuns = [&] {
            // Either kind of home ends the wait. The check after it tells which one came, so a
            // wrong home fails there at once instead of by running out the 10 s.
            engine::Scene* running = director()->getRunningScene();
            return dynamic_cast<ProbeHomeScene*>(running) || dynamic_cast<HomeScene*>(running);
        };
        ASSERT_TRUE(tickUntil(homeRuns));
        auto* saved = dynamic_cast<ProbeHomeScene*>(director()->getRunningScene());
        EXPECT_EQ(saved != nullptr, c.savedState);
        if (saved) {
            EXPECT_TRUE(saved->restored());
        }
        // Going home uses up the saved state; one left behind would be restored by a later way
        // back.
        EXPECT_TRUE(kavren::SceneStack::globalStack.empty());
        EXPECT_EQ(overlays(), 1) << "carried into the scene of home";
        tick(1.6f);
        EXPECT_EQ(overlays(), 0) << "the overlay leaves 1.5 s after the way home began";
    }
}

// All rounds use one scene, so each also shows that the previous way out left the level fit to be
// paused again.
TEST_F(PauseFlowTest, EveryOtherWayOutOfThePauseResumesTheLevel) {
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    struct Case {
        const char* name;
        std::function<void(kavren::DialogBase*)> close;
    } cases[] = {
        {"continue", tapping("btn_continue")},
        {"close", tapping("btn_close")},
        {"back key", [this](kavren::DialogBase*) { keyBack(); }},
        {"outside touch", [this](kavren::DialogBase*) { tap(engine::Vec2(5, 5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tick(1.0f);  // past the button's click mute
        pauseAndClose(scene, c.close);
        // The clocks run again as soon as the dismissal starts, before the dialog has left the
        // scene.
        EXPECT_TRUE(scene->isTimerRunning());
        tick(1.0f);
        EXPECT_EQ(dialogOf("PauseDialog"), nullptr);
        // The exit dialog must stay away here: only the home button leads to it.
        EXPECT_EQ(dialogOf("ExitLevelDialog"), nullptr);
    }

    tick(1.0f);
    // The fifth way back goes through home and then closes the exit dialog. The clocks stay
    // stopped across both dialogs and start only when the second one is turned down.
    pauseAndClose(scene, tapping("btn_home"));
    tick(0.5f);
    kavren::DialogBase* exit = dialogOf("ExitLevelDialog");
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(scene->isTimerRunning());
    tick(1.0f);
    kavren::test::tapId(exit, ExitLevelDialog::kCloseId);
    tick(0.5f);
    EXPECT_TRUE(scene->isTimerRunning());
    EXPECT_EQ(GameScene::getCurrent(), scene);
}

// The fixture holds the puzzle itself, so its data pointer can still be read after a scene has
// freed the package.
TEST_F(GameSceneTest, LeavingUnloadsThePackageUnlessTheSameLevelRestarts) {
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    // A retry: a new level scene on the same data through the loader's transition.
    _data->retry();
    // The new scene is built on the same GameData while the old one is still on stage, so the old
    // scene's exit finds a level that is still wanted.
    auto* again = kavren::create<GameScene>(_data.get());
    director()->replaceScene(kavren::TransitionCustom::create(again, GameScene::kTransition));
    ASSERT_TRUE(tickUntil([&] { return GameScene::getCurrent() == again; }));
    EXPECT_NE(_puzzle->data, nullptr) << "the retried level keeps its package";

    // The next scene is no level, so now the exit must free the package. One frame is enough, as
    // there is no transition to wait for.
    director()->replaceScene(kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    EXPECT_EQ(GameScene::getCurrent(), nullptr);
    EXPECT_EQ(_puzzle->data, nullptr) << "leaving for another scene frees it";
}

TEST_F(GameSceneTest, SavedStateRebuildsTheSceneOnTheSameData) {
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(GameScene::getCurrent(), scene);
    // The reference keeps the state alive while it is read and restored.
    engine::RefPtr<kavren::SceneState> state(scene->getState());
    // The state carries the GameData object itself under this key, not a copy, so the progress of
    // the level comes back with it.
    EXPECT_EQ(state->getValue<GameData>("data"), _data.get());
    // The rebuilt scene is only inspected and never run, so getCurrent() still belongs to the
    // first one.
    auto* rebuilt = dynamic_cast<GameScene*>(state->restore());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, scene);
    EXPECT_EQ(rebuilt->getData(), _data.get());
    EXPECT_NE(rebuilt->getPicture(), nullptr);
    // The casts choose between the two ways to create the scene, from a state or from data; a bare
    // nullptr has neither type. Both refuse null and yield no scene.
    EXPECT_EQ(kavren::create<GameScene>(static_cast<kavren::SceneState*>(nullptr)), nullptr);
    EXPECT_EQ(kavren::create<GameScene>(static_cast<GameData*>(nullptr)), nullptr);

    director()->replaceScene(kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    EXPECT_EQ(GameScene::getCurrent(), nullptr);
}

TEST_F(GameSceneTest, DelayedStepsRefuseTouchesAndShareOneCounterAcrossScenes) {
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    int runs = 0;
    // The step is scheduled under a numbered key, and touches stay off until it has run, 0.4 s
    // from now.
    scene->runDelayed([&] { ++runs; }, 0.4f);
    EXPECT_FALSE(scene->isTouchEnabled());
    EXPECT_TRUE(scene->isScheduled("delayed_1"));
    // A tap on an empty part of the picture is a wrong tap and costs a heart, so an unchanged
    // count shows that the touch did not reach the play.
    const int hp = _data->getHp();
    tap(emptySpot(scene));
    EXPECT_EQ(_data->getHp(), hp) << "refused meanwhile";
    tick(0.41f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(scene->isTouchEnabled());

    GameScene* other = enter(_data.get());
    ASSERT_NE(other, nullptr);
    other->runDelayed([&] { ++runs; }, 0.1f);
    // This is the new scene's first step, yet its key ends in 2: the number goes on from the other
    // scene's step.
    EXPECT_TRUE(other->isScheduled("delayed_2"));
    tick(0.2f);
    EXPECT_EQ(runs, 2);
}

TEST_F(GameSceneTest, MiniEventGameRunsOnlyWhileAnEventRuns) {
    auto event = holdEvent();
    // The baseline includes the references of the test and the manager, so whatever is added later
    // belongs to the level scene.
    const unsigned count = event->getReferenceCount();

    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    EventGameController* controller = scene->getEventController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->getParent(), scene->getRoot());
    EXPECT_EQ(scene->getFooter()->getProgressBarType(), GameFooter::kProgressBarMiniEvent);
    // A forgotten release of a retained answer would show here as a count higher by more than one.
    EXPECT_EQ(event->getReferenceCount(), count + 1)
        << "the retained answers are taken over, not kept: only the game holds the event";

    ASSERT_FALSE(controller->getItems().empty());
    // The reference keeps the old item alive after the reset removes it, so that its parent can
    // still be asked for.
    engine::RefPtr<engine::Sprite> first = controller->getItems().front();
    scene->updateEventController();
    EXPECT_EQ(scene->getEventController(), controller) << "reset, not replaced";
    EXPECT_EQ(first->getParent(), nullptr) << "the stage's items renewed";
    EXPECT_FALSE(controller->getItems().empty());

    // The same update call now has to take the game down, since the event's state has changed
    // under a living scene. The count falling back to the baseline shows that the controller let
    // go of the event.
    setStandInState(event.get(), MiniEvent::kStateOver);
    scene->updateEventController();
    EXPECT_EQ(scene->getEventController(), nullptr);
    EXPECT_EQ(event->getReferenceCount(), count);

    // A completed event runs no game at set-up.
    setStandInState(event.get(), MiniEvent::kStateRunning);
    // The event is set running again first, so completion alone must be what keeps the game away.
    setStandInCompleted(event.get());
    GameScene* next = enter(_data.get());
    EXPECT_EQ(next->getEventController(), nullptr);
    EXPECT_EQ(next->getFooter()->getProgressBarType(), GameFooter::kProgressBarNormal);
}

// The scene is entered unsettled, because the usual 2 s would run into the very sequence that is
// timed here.
TEST_F(GameSceneTest, TheFirstStageStartsWithTheFootersNextStageAndThenTheEventsIntro) {
    auto event = holdEvent();
    _data = loadLevel(defaultItems(), defaultStages());
    GameScene* scene = enter(_data.get(), false);
    ASSERT_NE(scene, nullptr);
    EventGameController* controller = scene->getEventController();
    ASSERT_NE(controller, nullptr);
    // Plays are counted over the whole recorded list, so the same helper shows both that the intro
    // has not begun and that it began only once.
    auto introSounds = [] {
        int n = 0;
        for (const auto& call : engine::AudioEngine::getCalls())
            n += call.kind == engine::AudioEngine::CallKind::Play && call.path == Sounds::effectPath(Sounds::kSfxMedalShow);
        return n;
    };
    auto swallowed = [scene] { return scene->getChildByName(GameScene::kShallowName) != nullptr; };
    EXPECT_TRUE(swallowed());
    tick(GameFooter::kStageStartSeconds - 0.1f);
    EXPECT_EQ(introSounds(), 0) << "the footer's next stage comes first";
    // The two ticks bracket the hand-over: the first stops 0.1 s before the footer's animation
    // ends, this one goes 0.05 s past it.
    tick(0.15f);
    EXPECT_EQ(introSounds(), 1);
    // Touches stay swallowed across the hand-over, with no gap between the footer's animation and
    // the intro.
    EXPECT_TRUE(swallowed());
    EXPECT_FALSE(controller->getButton()->isVisible());
    tick(EventGameController::kEnterSeconds);
    EXPECT_FALSE(swallowed()) << "the intro's end lets touches through";
    EXPECT_TRUE(controller->getButton()->isVisible());
    EXPECT_EQ(introSounds(), 1);
}

TEST_F(GameSceneTest, TheEventsGuideAtTheStartGateHoldsTheStageStartUntilItCloses) {
    // An event whose guide the player has not seen.
    auto event = engine::adoptRef(new MiniEvent());
    event->setConfig({MiniEventConfig::kDefaultHours, {{1000, 0, {{0, 10}}}}});
    setStandInState(event.get(), MiniEvent::kStateRunning);
    MiniEventManager::shared()->setActiveEvent(event.get());
    _data = loadLevel(defaultItems(), defaultStages());
    GameScene* scene = enter(_data.get(), false);
    ASSERT_NE(scene, nullptr);
    EventGameController* controller = scene->getEventController();
    ASSERT_NE(controller, nullptr);
    auto swallowed = [scene] { return scene->getChildByName(GameScene::kShallowName) != nullptr; };
    // Enough time for the footer's animation and the intro together, so anything not held back by
    // the guide would have begun by now.
    tick(GameFooter::kStageStartSeconds + EventGameController::kEnterSeconds + 0.5f);
    MiniEventGuideDialog* guide = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* dialog = dynamic_cast<MiniEventGuideDialog*>(child)) guide = dialog;
    ASSERT_NE(guide, nullptr);
    // The guide counts as shown while it is still open, not only after it is closed.
    EXPECT_TRUE(event->isGuideShown());
    EXPECT_FALSE(swallowed()) << "the stage has not started";
    EXPECT_FALSE(controller->getButton()->isVisible()) << "no intro yet";

    // Closing removes the guide from the scene; this reference keeps it valid for the parent
    // check.
    engine::RefPtr<MiniEventGuideDialog> held(guide);
    auto* play = kavren::findChildById<kavren::FlatButton>(guide, "btn_play");
    ASSERT_NE(play, nullptr);
    // The centre is in the button's own coordinates and has to be turned into a screen point for
    // the tap.
    tap(play->convertToWorldSpace(kavren::getCenter(play)));
    tick(1.0f);
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_TRUE(swallowed()) << "the stage starts once the guide has gone";
    // The stage start began during the previous second, so this full length surely covers the rest
    // of both animations.
    tick(GameFooter::kStageStartSeconds + EventGameController::kEnterSeconds);
    EXPECT_FALSE(swallowed());
    EXPECT_TRUE(controller->getButton()->isVisible());
}

TEST_F(GameSceneTest, FirstLevelRunsTheTutorialWithoutHintFlashesOrMiniEventGame) {
    // The fixture's SetUp marks the tutorial as shown, so the flag is taken back before the scene
    // is built.
    Settings::set(Settings::kTutorialShown, false);
    auto event = makeStandInEvent();
    MiniEventManager::shared()->setActiveEvent(event.get());
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    GameTutorial* tutorial = scene->getTutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getParent(), scene->getRoot());
    // The event is running, so the missing game is due to the tutorial and not to the event's
    // state.
    EXPECT_EQ(scene->getEventController(), nullptr);
    EXPECT_FALSE(scene->getFooter()->getDaisy()->isVisible()) << "the tutorial drives the first stage";
    EXPECT_EQ(scene->getChildByName(GameScene::kShallowName), nullptr);

    // One second more than the 30 s after which a hint flash would reset the idle time.
    tick(31.0f);
    EXPECT_GT(scene->getHintIdleTime(), 30) << "no flash while the tutorial runs";
    // The end is reported directly, without playing the tutorial through. It sets the idle time
    // back to 0, so the 31 s already waited do not count.
    scene->onTutorialEnded();
    EXPECT_EQ(scene->getHintIdleTime(), 0);
    EXPECT_EQ(scene->getTutorial(), nullptr) << "the scene plays on its own from now";
    tick(30.1f);
    // Without a flash the idle time would read about 30.1; a value under 1 means that it was reset
    // at 30 s.
    EXPECT_LT(scene->getHintIdleTime(), 1.0f) << "the flash came 30 s after the tutorial's end";
}

TEST_F(GameSceneTest, AccountChangeGoesToANewStartUpSceneAtOnce) {
    GameScene* scene = start();
    ASSERT_NE(scene, nullptr);
    AccountStore::shared()->notifyChanged();
    // A frame of no length leaves no time for a transition, so the start-up scene must already be
    // the running one.
    tick(0);
    auto* splash = dynamic_cast<SplashScene*>(director()->getRunningScene());
    ASSERT_NE(splash, nullptr) << "at once, no transition";
    EXPECT_EQ(GameScene::getCurrent(), nullptr);
    AccountStore::shared()->notifyChanged();
    tick(0);
    // A level scene that still listened would put another start-up scene here. Comparing the
    // pointer and not just the type catches that.
    EXPECT_EQ(director()->getRunningScene(), splash) << "the level scene stopped listening when it left";
}

}  // namespace
}  // namespace scene_test
