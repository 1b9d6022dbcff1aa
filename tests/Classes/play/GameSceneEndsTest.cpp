// The level scene's ends, played as the player would and read as state at given times: the last
// heart lost (fail dialog after 0.4 s without touches), the revive the video pays once, the
// retry under a new loader, the stage end (gift box, stage-clear dialog, interstitial only after
// the free gift, next stage with five hearts) and the level end (reports, progress, links, the
// celebration, the package deleted at 5.5 s).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/AdManager.h"
#include "Classes/Daisy.h"
#include "Classes/FailDialog.h"
#include "Classes/GameData.h"
#include "Classes/GameFooter.h"
#include "Classes/GameLoader.h"
#include "Classes/GameScene.h"
#include "Classes/EventGameController.h"
#include "Classes/EventItemButton.h"
#include "Classes/HintButton.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventCompleteDialog.h"
#include "tests/Classes/MiniEventStandIn.h"
#include "Classes/MiniEventManager.h"
#include "Classes/PictureWidget.h"
#include "Classes/PuzzleDownloader.h"
#include "Classes/Settings.h"
#include "Classes/Sounds.h"
#include "Classes/StageIndicator.h"
#include "Classes/StageZindleDialog.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Classes/WinDialog.h"
#include "Classes/ZindleHpWidget.h"
#include "Melvo/Classes/zkui/reward/WinFirework.h"
#include "bridge/Melvo.h"
#include "bridge/MelvoAds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaCalls.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Json.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/scene/SceneStack.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/levels/LevelFixture.h"
#include "tests/support/ChallengeSetUp.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/SentEvents.h"

namespace {

using nlohmann::json;
using engine::Vec2;

// Two stages of two items in the corners of a picture whose middle is free for wrong taps.
json twoStagePackage() {
    // The size and position go into the package as pairs. With 40 by 40 items at x 100 or 700 and
    // y 100 or 1100, the point (400, 600) that wrongTap() uses is 300 away from every item across
    // and 500 along.
    auto item = [](int id, float x, float y) { return json{{"id", id}, {"size", {40, 40}}, {"p", {x, y}}}; };
    // The stages list item ids, so stage index 0 wants items 1 and 2 and index 1 wants 3 and 4.
    // Index 1 is the last stage, which is why tests of the level end call start() with stage 1.
    return {{"id", 7},
            {"background", {{"width", 800}, {"height", 1200}}},
            {"sheets", 1},
            {"items", json::array({item(1, 100, 100), item(2, 700, 100), item(3, 100, 1100), item(4, 700, 1100)})},
            {"stages", json::array({json::array({1, 2}), json::array({3, 4})})},
            {"links", json::array()}};
}

// Counts the plays logged since the last AudioEngine::clearCalls(); each comparison adds 0 or 1.
// start() clears that log, so sounds of the scene's own start don't count.
int played(Sounds::EffectType type) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == Sounds::effectPath(type);
    return n;
}

// The placements of the interstitials and videos asked of the mediation, in order.
std::vector<int> adsShown() {
    // Reads the log since the last JavaCalls::clearCalls(), so a test clears it just before the
    // step whose ads it checks. A showAd call whose first argument is missing or no int32 throws
    // here and fails the test.
    std::vector<int> placements;
    for (const engine::JavaCall& call : engine::JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd"))
        placements.push_back(std::get<int32_t>(call.args.at(0)));
    return placements;
}

// The Firebase events of a name, parameters and all.
std::vector<stats_test::Sent> sent(const std::string& name) {
    // Holds what was sent since the last clearSent(), as copies, so a result taken earlier stays
    // valid when later events arrive or the log is cleared.
    std::vector<stats_test::Sent> found;
    for (const auto& event : stats_test::sentTo("firebase"))
        if (event.name == name) found.push_back(event);
    return found;
}

// Looks at direct children only, not deeper, and matches subclasses too because of the
// dynamic_cast. A null parent gives an empty list, so callers may pass a running scene that isn't
// there.
template <class T>
std::vector<T*> childrenOf(engine::Node* parent) {
    std::vector<T*> found;
    if (parent)
        for (engine::Node* child : parent->getChildren())
            if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

// A node's position is given in its parent's space, so the parent does the conversion. This keeps
// places comparable when a node moves to another parent, as the gift box and the buttons do.
Vec2 worldOf(engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Shared ground of the tests below: start() builds a running level, findStage() and wrongTap()
// play it, and tick() moves the game time. Tests then compare the state just before and just after
// each expected moment.
class GameSceneEndsTest : public levels_test::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine::test::apiServer();  // nothing the level asks of the network leaves the machine
        Settings::set(Settings::kTutorialShown, true);
        // No level or special task exists unless a test asks for one; LevelEndTest calls
        // initialize() before it uses gameTask.
        TaskManager::shared()->gameTask = nullptr;
        TaskManager::shared()->specialTask = nullptr;
        // Interstitial moment 3 allowed from the first level on.
        setJava(melvo::kMelvoClass, "getStringConfig", [](const std::vector<engine::JavaValue>& args) -> engine::JavaValue {
            // get_if gives null for an argument that is no string, so odd calls get the empty
            // answer instead of an exception.
            const auto* key = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
            return std::string(key && *key == "ad_break_stage" ? "0,0,0" : "");
        });
    }
    void TearDown() override {
        // The scenes go before the base class tears down what they were built on.
        kavren::SceneStack::globalStack.popToRoot();
        LevelTest::TearDown();
    }

    // The level of 0-based `index` from `stage`, its scene running and the stage started.
    GameScene* start(int index = 3, int stage = 0, const json& package = twoStagePackage()) {
        // The stage is stored before the game data is made, so that start(3, 1) yields data whose
        // getStage() is 1.
        UserData::shared()->setCurrentStage(stage);
        _puzzle = cachedPuzzle(package);
        _puzzle->index = index;
        _data = playState(_puzzle.get());
        _scene = kavren::create<GameScene>(_data.get());
        EXPECT_NE(_scene, nullptr);
        // The ASSERT macros need a void function, so a failed creation is recorded with EXPECT and
        // handed on as null. Callers wrap start() in ASSERT_NE to stop there.
        if (!_scene) return nullptr;
        director()->runWithScene(_scene);
        tick(2.0f);  // the stage's start
        // From here on the logs hold only what the test itself causes. Without these four clears,
        // the events, sounds, Java calls and requests of the start would be counted too.
        stats_test::clearSent();
        engine::AudioEngine::clearCalls();
        engine::JavaCalls::clearCalls();
        engine::network::HttpClient::getInstance()->clearSentRequests();
        return _scene;
    }
    // Finds every current goal of the stage; returns after the last find.
    void findStage() {
        // The goals are copied first, so the loop doesn't depend on the data's own list while
        // finds are being handled. Finds are reported to the scene directly, without taps, and
        // each sprite is looked up by its tag, which is the item's id.
        const std::vector<HiddenItem> goals = _data->getCurrentGoals();
        for (const HiddenItem& goal : goals)
            _scene->onGoalFound(_scene->getPicture()->getContentSprite()->getChildByTag(goal.id));
    }
    // A tap on the picture's free middle.
    void wrongTap() {
        // The point is given in the picture's own coordinates and converted, so the tap hits the
        // same spot of the picture wherever it is laid out on the screen.
        PictureWidget* picture = _scene->getPicture();
        tap(picture->getContentSprite()->convertToWorldSpace(Vec2(400, 600)));
    }
    // The scene blocks touches with a child of this name; its presence is the sign that input is
    // held back.
    bool swallowed() const { return _scene->getChildByName(GameScene::kShallowName) != nullptr; }
    // Asks the director for the running scene rather than using _scene, and takes the last match
    // if there are several. Null means that no such dialog is open.
    template <class T>
    T* dialogOnScene() const {
        auto dialogs = childrenOf<T>(director()->getRunningScene());
        return dialogs.empty() ? nullptr : dialogs.back();
    }

    // The puzzle and data are owned here, so they outlive the scene and can still be read after a
    // retry has replaced it. _scene is a plain pointer and must not be used once its scene is
    // gone.
    engine::RefPtr<Puzzle> _puzzle;
    engine::RefPtr<GameData> _data;
    GameScene* _scene = nullptr;
};

// --- fail, revive, retry --------------------------------------------------------------------

TEST_F(GameSceneEndsTest, TheLastHeartStopsTheClocksAndOpensTheFailDialogAfterFourTenths) {
    ASSERT_NE(start(), nullptr);
    // Leaves exactly one heart (5 - 4 = 1), so that the effects of the last wrong tap can be
    // checked apart from the earlier ones.
    for (int i = 0; i < GameData::kMaxHearts - 1; ++i) wrongTap();
    ASSERT_EQ(_data->getHp(), 1);
    EXPECT_TRUE(sent("Game_failed").empty());
    wrongTap();
    ASSERT_EQ(_data->getHp(), 0);
    const auto failed = sent("Game_failed");
    ASSERT_EQ(failed.size(), 1u);
    ASSERT_TRUE(failed[0].params);
    // Reports count from 1 while the code counts from 0: index 3 is sent as level 4 and stage 0 as
    // stage 1.
    EXPECT_EQ((*failed[0].params)["lv"], 4);
    EXPECT_EQ((*failed[0].params)["stage"], 1);
    EXPECT_FALSE(_scene->isTimerRunning());
    EXPECT_EQ(_scene->getHpWidget()->getLocalZOrder(), 501);
    EXPECT_FALSE(_scene->isTouchEnabled()) << "no touch counts for 0.4 s";
    // Taken at the moment of failure and compared after the dialog has been open for a second, to
    // show that no time was added.
    const float clock = _data->getStageDuration();

    // 0.38 s lies just before the dialog's time and 0.38 + 0.03 = 0.41 s just after it, so the two
    // checks pin the delay from both sides.
    tick(0.38f);
    EXPECT_EQ(dialogOnScene<FailDialog>(), nullptr);
    EXPECT_EQ(played(Sounds::kSfxGameFail), 0);
    tick(0.03f);
    FailDialog* dialog = dialogOnScene<FailDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_EQ(dialog->getData(), _data.get());
    EXPECT_EQ(played(Sounds::kSfxGameFail), 1);
    EXPECT_TRUE(_scene->isTouchEnabled());
    tick(1.0f);
    EXPECT_FLOAT_EQ(_data->getStageDuration(), clock) << "the clocks stand still under the dialog";
}

TEST_F(GameSceneEndsTest, ARevivePaysOneHeartFliesItToTheCounterAndRestartsTheClocksLater) {
    ASSERT_NE(start(), nullptr);
    for (int i = 0; i < GameData::kMaxHearts; ++i) wrongTap();
    tick(0.5f);
    FailDialog* dialog = dialogOnScene<FailDialog>();
    ASSERT_NE(dialog, nullptr);
    // Without this reference, the second call of onRewardReceived(7) could reach a dialog that has
    // already been destroyed.
    engine::RefPtr<FailDialog> heldDialog(dialog);  // it leaves at the first revive
    stats_test::clearSent();
    engine::AudioEngine::clearCalls();

    // Only placement 7 is the revive's. Placement 8 must leave the hearts at 0, and the repeated 7
    // must neither add a second heart nor send a second event.
    dialog->onRewardReceived(8);
    EXPECT_EQ(_data->getHp(), 0) << "another placement's video revives nothing";
    dialog->onRewardReceived(7);
    dialog->onRewardReceived(7);
    EXPECT_EQ(_data->getHp(), 1);
    EXPECT_EQ(sent("Game_revive").size(), 1u) << "a revive pays once";
    EXPECT_EQ(_scene->getHpWidget()->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_FALSE(_scene->isTimerRunning());

    engine::Sprite* heart = nullptr;
    // The flying heart has no name to look up, so it is told from the scene's other sprites by its
    // z order, 11.
    for (engine::Sprite* sprite : childrenOf<engine::Sprite>(_scene))
        if (sprite->getLocalZOrder() == 11) heart = sprite;
    ASSERT_NE(heart, nullptr) << "the big heart";
    // The heart leaves the scene when it lands, yet its last position is read afterwards, so it
    // has to be kept alive.
    engine::RefPtr<engine::Sprite> heldHeart(heart);
    EXPECT_EQ(heart->getPosition(), kavren::getCenter(_scene));
    EXPECT_FLOAT_EQ(heart->getScale(), 0.3f);
    EXPECT_EQ(heart->getOpacity(), 0);
    EXPECT_GE(childrenOf<kavren::SpineAnimation>(_scene).size(), 1u) << "the light collect";
    const Vec2 icon = _scene->getHpWidget()->getHeartIcon()->convertToWorldSpace(Vec2());

    // Each row gives a time since the revive and the state expected then. The loop advances by the
    // difference from the row before: 0.2, then 0.59, then 0.02 s. The last two rows enclose the
    // restart of the clocks at 0.8 s.
    struct Step {
        float at;
        bool clocks;
        int shine;
    } steps[] = {{0.2f, false, 0}, {0.79f, false, 0}, {0.81f, true, 1}};
    float now = 0;
    for (const Step& s : steps) {
        tick(s.at - now);
        now = s.at;
        SCOPED_TRACE(now);
        EXPECT_EQ(_scene->isTimerRunning(), s.clocks);
        EXPECT_EQ(played(Sounds::kSfxLifeShine), s.shine);
    }
    EXPECT_EQ(played(Sounds::kSfxLifeRecover), 1);
    // Now 0.91 s after the revive. The removed heart keeps its last position, which is compared
    // with the icon's place on the screen.
    tick(0.1f);
    EXPECT_EQ(heart->getParent(), nullptr) << "it lands and goes";
    EXPECT_NEAR(heart->getPositionX(), icon.x, 1e-2);
    EXPECT_NEAR(heart->getPositionY(), icon.y, 1e-2);
    tick(0.5f);
    EXPECT_EQ(_scene->getHpWidget()->getCountLabel()->getString(), "1");

    // One more wrong tap fails the level again, 0.4 s later.
    wrongTap();
    // The event log was cleared before the revive, so this one event is the new failure and not
    // the first.
    EXPECT_EQ(sent("Game_failed").size(), 1u);
    tick(0.41f);
    EXPECT_NE(dialogOnScene<FailDialog>(), nullptr);
}

TEST_F(GameSceneEndsTest, ARetryRebuildsTheLevelOnTheSameDataWithTheStageKept) {
    ASSERT_NE(start(3, 1), nullptr);
    ASSERT_EQ(_data->getStage(), 1);
    for (int i = 0; i < GameData::kMaxHearts; ++i) wrongTap();
    tick(0.5f);
    FailDialog* dialog = dialogOnScene<FailDialog>();
    ASSERT_NE(dialog, nullptr);
    // Leaves only the ads asked for by the retry button in the log.
    engine::JavaCalls::clearCalls();
    kavren::test::tapId(dialog, "btn_retry");
    EXPECT_EQ(adsShown(), std::vector<int>{5});
    // The hearts are full and the retry is counted as soon as the button is tapped, before the
    // loader has built the new scene. The stage stays at index 1 instead of going back to 0.
    EXPECT_EQ(_data->getHp(), GameData::kMaxHearts);
    EXPECT_EQ(_data->getRetryCount(), 1);
    EXPECT_EQ(_data->getStage(), 1);
    auto loaders = childrenOf<GameLoader>(_scene);
    ASSERT_EQ(loaders.size(), 1u);
    EXPECT_EQ(loaders[0]->getData(), _data.get());

    engine::ChildRef<GameScene> old(_scene);  // a scene's ChildRef lasts until its end
    // The first tick covers the loader's time and the second the start of the new scene. From here
    // the scene is taken from the director, since _scene points to the one that was replaced.
    tick(1.6f);
    tick(2.0f);
    auto* fresh = dynamic_cast<GameScene*>(director()->getRunningScene());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(old.get(), nullptr) << "the old scene goes, its fail dialog with it";
    EXPECT_EQ(fresh->getData(), _data.get());
    // Both scenes share the puzzle, so the old one must not unload its data when it ends, or the
    // new level would have nothing to run on.
    EXPECT_NE(_puzzle->data, nullptr) << "the old scene left the package loaded";
    EXPECT_EQ(_data->getStage(), 1);
    EXPECT_EQ(fresh->getHpWidget()->getCountLabel()->getString(), "5");
}

// --- stage end ------------------------------------------------------------------------------

struct StageCase {
    // One way of closing the stage-clear dialog: the result handed to its callback, and whether
    // interstitial placement 3 must follow.
    const char* name;
    int result;
    bool interstitial;
};

// GoogleTest finds this overload by its name and uses it to print the parameter in messages, in
// place of the raw bytes of the struct.
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

// The base fixture isn't parameterized, so WithParamInterface adds GetParam() while all the
// helpers stay available.
class StageEndTest : public GameSceneEndsTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageEndTest, GiftBoxFliesTheStageDialogOpensAndTheNextStageStartsWithFiveHearts) {
    ASSERT_NE(start(), nullptr);
    // One heart is lost on purpose; with five hearts from the beginning, the refill at the next
    // stage couldn't be seen.
    wrongTap();
    ASSERT_EQ(_data->getHp(), 4);
    findStage();
    // Read at the last find, because the report comes 1.7 s later and its duration must not
    // include that wait.
    const float stageClock = _data->getStageDuration();
    kavren::SpineAnimation* box = _scene->getFooter()->getGiftbox();
    ASSERT_NE(box, nullptr);
    // Keeps the box alive for the checks, whatever the footer and the scene do with it on the way.
    engine::RefPtr<kavren::SpineAnimation> held(box);
    const Vec2 target = Vec2(kavren::getVisibleSize().width / 2, kavren::getVisibleSize().height / 2) + Vec2(0, -20);

    // The times in the comments below are sums of the ticks since the last find: 1.69, then 1.71,
    // 2.01, 2.51, 2.96, 2.98 and 3.08. Changing one tick shifts every later check.
    tick(1.69f);
    EXPECT_TRUE(sent("Game_stage_finish").empty());
    tick(0.02f);  // 1.71: the stage's report
    const auto finished = sent("Game_stage_finish");
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_TRUE(finished[0].params);
    // The report names the finished stage counting from 1, while the data already holds the next
    // stage counting from 0. Both are 1 here but mean different stages.
    EXPECT_EQ((*finished[0].params)["stage"], 1);
    EXPECT_NEAR((*finished[0].params)["duration"].get<float>(), stageClock, 1e-4);
    EXPECT_EQ(_data->getStage(), 1);
    EXPECT_EQ(UserData::shared()->getCurrentStage(), 1);
    EXPECT_TRUE(swallowed());

    tick(0.3f);  // 2.01: the box flies from the scene
    EXPECT_EQ(box->getParent(), _scene);
    EXPECT_EQ(box->getLocalZOrder(), 501);
    EXPECT_EQ(played(Sounds::kSfxGiftboxFinish), 1);
    EXPECT_EQ(played(Sounds::kSfxLevelGift), 0);
    tick(0.5f);  // 2.51
    EXPECT_EQ(played(Sounds::kSfxLevelGift), 1);
    tick(0.45f);  // 2.96
    EXPECT_EQ(dialogOnScene<StageZindleDialog>(), nullptr);
    EXPECT_TRUE(swallowed());
    tick(0.02f);  // 2.98: the stage-clear dialog
    StageZindleDialog* dialog = dialogOnScene<StageZindleDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), kavren::kDialogZOrder);
    // The touch block must be gone once the dialog is up, or its buttons couldn't be used.
    EXPECT_FALSE(swallowed());
    tick(0.1f);  // 3.08: landed and opening
    EXPECT_NEAR(worldOf(box).x, target.x, 0.5f);
    EXPECT_NEAR(worldOf(box).y, target.y, 0.5f);
    EXPECT_FLOAT_EQ(box->getScale(), 1);
    // The opening animation runs on track 1 of the skeleton. The track is checked for null first,
    // because the next line reads through it.
    ASSERT_NE(box->getSkeleton()->getCurrent(1), nullptr);
    EXPECT_EQ(box->getSkeleton()->getCurrent(1)->getAnimation()->getName(), "box_open");
    tick(0.4f);
    EXPECT_EQ(played(Sounds::kSfxGiftboxOpen), 1);
    EXPECT_FALSE(_scene->isTimerRunning()) << "the clocks wait for the dialog";

    engine::JavaCalls::clearCalls();
    // Hands the dialog's result over directly, which takes the place of a tap on one of its
    // buttons.
    dialog->notifyCallback(GetParam().result);
    EXPECT_EQ(adsShown(), GetParam().interstitial ? std::vector<int>{3} : std::vector<int>{});
    EXPECT_EQ(_data->getHp(), GameData::kMaxHearts);
    EXPECT_EQ(_scene->getHpWidget()->getCountLabel()->getString(), "5");
    EXPECT_TRUE(_scene->isTimerRunning());
    EXPECT_TRUE(swallowed()) << "until the next stage is in";
    tick(GameFooter::kStageStartSeconds + 0.1f);
    EXPECT_FALSE(swallowed());
    EXPECT_EQ(_data->getCurrentGoals().size(), 2u);
    // Item 3 is the first item of the second stage, so the goals have really moved on and aren't
    // the old ones again.
    EXPECT_EQ(_data->getCurrentGoals()[0].id, 3);
}

// The names become the last part of each test's name, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Results, StageEndTest,
                         ::testing::Values(StageCase{"free_gift", StageZindleDialog::kResultFree, true},
                                           StageCase{"video_gift", StageZindleDialog::kResultVideo, false}),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

TEST_F(GameSceneEndsTest, WithTheMiniEventsGameTheStageKeepsItsItemsAndTheWinCountsForTheEvent) {
    auto event = makeStandInEvent();
    // The event has to be active before start(), since the scene is expected to have its event
    // controller right after it was set up.
    MiniEventManager::shared()->setActiveEvent(event.get());
    ASSERT_NE(start(), nullptr);
    EventGameController* controller = _scene->getEventController();
    ASSERT_NE(controller, nullptr);
    ASSERT_FALSE(controller->getItems().empty());
    // Holding references keeps the first stage's items alive after the controller has dropped
    // them, so their parents can still be checked further down.
    const std::vector<engine::RefPtr<engine::Sprite>> firstItems = controller->getItems();
    engine::Sprite* item = firstItems.front().get();
    // One event item is found before the goals, so the count passed to the stage-clear dialog is 1
    // and its later reset to 0 is visible.
    ASSERT_TRUE(controller->findItemAt(item->getParent()->convertToWorldSpace(item->getPosition())));

    findStage();
    tick(1.71f);
    EXPECT_EQ(_data->getEventItemCount(), 1) << "the stage's event items go to the stage-clear dialog";
    // 1.71 + 1.3 = 3.01 s after the last find, just past the 2.98 s at which the dialog is open.
    tick(1.3f);
    StageZindleDialog* dialog = dialogOnScene<StageZindleDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->notifyCallback(StageZindleDialog::kResultFree);
    EXPECT_EQ(_data->getEventItemCount(), 0);
    // The same controller goes on into the next stage. Its found count starts again at 0 and its
    // items are new, while the old ones have left the picture.
    ASSERT_EQ(_scene->getEventController(), controller);
    EXPECT_EQ(controller->getFoundCount(), 0);
    EXPECT_FALSE(controller->getItems().empty()) << "the next stage's items";
    for (const auto& left : firstItems) EXPECT_NE(left->getParent(), _scene->getPicture()->getContentSprite());
    EXPECT_EQ(_scene->getFooter()->getProgressBarType(), GameFooter::kProgressBarMiniEvent);
    // The footer's next stage, then the event's intro, behind the swallower.
    tick(GameFooter::kStageStartSeconds + 0.1f);
    EXPECT_TRUE(swallowed());
    // The event button stays hidden until the intro has run for kEnterSeconds, and the touch block
    // lasts just as long. With an event, the stage therefore starts later than the footer alone
    // would need.
    EXPECT_FALSE(controller->getButton()->isVisible());
    tick(EventGameController::kEnterSeconds);
    EXPECT_FALSE(swallowed());
    EXPECT_TRUE(controller->getButton()->isVisible());

    // The first stage's end must not count as a played level; the count goes to 1 only when the
    // last stage is done.
    EXPECT_EQ(event->getLevelsPlayed(), 0);
    findStage();
    tick(1.71f);
    EXPECT_EQ(event->getLevelsPlayed(), 1);
    EXPECT_EQ(sent("Game_finish").size(), 1u);
}

// The event's state at two moments, and what must have become of the controller after the
// stage-clear dialog: the same object, a new one, taken away, or absent throughout.
struct EventStageCase {
    const char* name;
    int stateAtStart;  // the event's state while the level is set up
    int stateAtEnd;    // and when the first stage ends
    enum { kKept, kMade, kRemoved, kNone } controller;
};

void PrintTo(const EventStageCase& c, std::ostream* os) { *os << c.name; }

class EventStageEndTest : public GameSceneEndsTest, public ::testing::WithParamInterface<EventStageCase> {};

TEST_P(EventStageEndTest, AfterTheDialogsAndTheCompletionGateTheGameIsResetMadeOrCleared) {
    const EventStageCase& c = GetParam();
    auto event = makeStandInEvent(c.stateAtStart);
    MiniEventManager::shared()->setActiveEvent(event.get());
    ASSERT_NE(start(), nullptr);
    tick(1.0f);  // the first stage's intro, when the game runs
    engine::RefPtr<EventGameController> before(_scene->getEventController());
    // A controller exists at the start only if the event was running then. In the two waiting
    // cases, before and button are both null.
    EXPECT_EQ(before != nullptr, c.stateAtStart == MiniEvent::kStateRunning);
    engine::RefPtr<EventItemButton> button(before ? before->getButton() : nullptr);

    findStage();
    // The state changes after the finds but before the dialog's result, so the scene must ask for
    // it again at that point instead of relying on what it saw at the start.
    setStandInState(event.get(), c.stateAtEnd);
    tick(1.71f + 1.3f);
    StageZindleDialog* dialog = dialogOnScene<StageZindleDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(_scene->getEventController(), before.get()) << "nothing changes before the dialog's result";
    dialog->notifyCallback(StageZindleDialog::kResultFree);
    EventGameController* after = _scene->getEventController();
    // For example, "ended_meanwhile" starts with a controller and ends with none, its button is
    // off the scene and its items are cleared. The references taken above keep both objects
    // readable after their removal.
    switch (c.controller) {
        case EventStageCase::kKept:
            EXPECT_EQ(after, before.get());
            break;
        case EventStageCase::kMade:
            ASSERT_NE(after, nullptr);
            EXPECT_EQ(after->getParent(), _scene->getRoot());
            EXPECT_FALSE(after->getItems().empty());
            break;
        case EventStageCase::kRemoved:
            EXPECT_EQ(after, nullptr);
            EXPECT_EQ(before->getParent(), nullptr);
            EXPECT_EQ(button->getParent(), nullptr) << "its button goes too";
            EXPECT_TRUE(before->getItems().empty());
            break;
        case EventStageCase::kNone:
            EXPECT_EQ(after, nullptr);
            break;
    }
    // The next stage starts behind the swallower, through the intro when the game runs.
    tick(GameFooter::kStageStartSeconds + EventGameController::kEnterSeconds + 0.1f);
    EXPECT_FALSE(swallowed());
    // Without a controller there is no button to check; the end of the touch block is then the
    // whole result.
    if (after) {
        EXPECT_TRUE(after->getButton()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, EventStageEndTest,
    ::testing::Values(EventStageCase{"running_on", MiniEvent::kStateRunning, MiniEvent::kStateRunning, EventStageCase::kKept},
                      EventStageCase{"started_meanwhile", MiniEvent::kStateWaiting, MiniEvent::kStateRunning,
                                     EventStageCase::kMade},
                      EventStageCase{"ended_meanwhile", MiniEvent::kStateRunning, MiniEvent::kStateOver,
                                     EventStageCase::kRemoved},
                      EventStageCase{"not_yet", MiniEvent::kStateWaiting, MiniEvent::kStateWaiting, EventStageCase::kNone}),
    [](const ::testing::TestParamInfo<EventStageCase>& info) { return std::string(info.param.name); });

TEST_F(GameSceneEndsTest, ACompletedEventsDialogComesBetweenTheStageClearDialogAndTheNextStagesItems) {
    auto event = makeStandInEvent();
    MiniEventManager::shared()->setActiveEvent(event.get());
    ASSERT_NE(start(), nullptr);
    tick(1.0f);
    EventGameController* controller = _scene->getEventController();
    ASSERT_NE(controller, nullptr);
    // One item of the first stage serves as a marker: as long as it hangs on the picture, the
    // event's game hasn't been renewed.
    engine::RefPtr<engine::Sprite> first = controller->getItems().front();

    findStage();
    // Completion is set while the stage is ending, so the scene has to notice it when the
    // stage-clear dialog closes.
    setStandInCompleted(event.get());
    tick(1.71f + 1.3f);
    StageZindleDialog* stageDialog = dialogOnScene<StageZindleDialog>();
    ASSERT_NE(stageDialog, nullptr);
    stageDialog->notifyCallback(StageZindleDialog::kResultFree);
    tick(0.1f);
    MiniEventCompleteDialog* complete = dialogOnScene<MiniEventCompleteDialog>();
    ASSERT_NE(complete, nullptr) << "the completion gate";
    EXPECT_EQ(first->getParent(), _scene->getPicture()->getContentSprite()) << "the game waits for the gate";
    // No touch block while the completion dialog is open, because the player has to tap its
    // button. It comes back when the next stage starts.
    EXPECT_FALSE(swallowed());

    auto* ok = kavren::findChildById<kavren::FlatButton>(complete, "btn_ok");
    ASSERT_NE(ok, nullptr);
    // A real tap through the touch handling, not a direct callback, so it would fail if something
    // still covered the dialog.
    tap(ok->convertToWorldSpace(kavren::getCenter(ok)));
    tick(0.1f);
    EXPECT_NE(first->getParent(), _scene->getPicture()->getContentSprite()) << "renewed once the gate has closed";
    EXPECT_EQ(_scene->getEventController(), controller) << "the stand-in event still runs";
    EXPECT_TRUE(swallowed()) << "the next stage starts";
}

TEST_F(GameSceneEndsTest, AWonLevelCountsForTheEventOnlyOnceItHasStarted) {
    auto event = makeStandInEvent(MiniEvent::kStateWaiting);
    MiniEventManager::shared()->setActiveEvent(event.get());
    // Starts in the last stage, so a single findStage() ends the level.
    ASSERT_NE(start(0, 1), nullptr);
    findStage();
    tick(1.71f);
    // Shows that the level was really won; without it, a count of 0 would also pass if nothing had
    // happened at all.
    ASSERT_EQ(sent("Game_finish").size(), 1u);
    EXPECT_EQ(event->getLevelsPlayed(), 0);
}

// --- level end ------------------------------------------------------------------------------

TEST(LevelClearTable, ReportsLevelsOneToTenThenRoundOnes) {
    // Every level to 10, then steps of 5 to 30, steps of 10 to 100, and after that only 150 and
    // 200.
    const std::set<int> reported = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200};
    // Runs past 200 so that a wrongly reported 250 would show up. The function takes the 0-based
    // index, hence level - 1.
    for (int level = 1; level <= 260; ++level)
        EXPECT_EQ(isLevelClearReported(level - 1), reported.count(level) == 1) << "level " << level;
}

// A win with the progress stored before it and the progress expected after it. If the level played
// is older than the stored one, both stored values must stay as they were.
struct LevelCase {
    const char* name;
    int index;         // 0-based
    int storedLevel;   // UserData's current level before the win
    const char* clear; // the "Level_clear_" event, or null
    int levelAfter, stageAfter;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelEndTest : public GameSceneEndsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelEndTest, ReportsStoresLinksAndCelebrates) {
    const LevelCase& c = GetParam();
    UserData::shared()->setCurrentLevel(c.storedLevel, false);
    // SetUp() left the tasks empty, so they are made here. Starting at 1 finished win makes the
    // expected 2 distinct from a win that was missed (1) or counted twice (3).
    TaskManager::shared()->initialize();
    TaskManager::shared()->gameTask->finished = 1;
    ASSERT_NE(start(c.index, 1), nullptr);
    ASSERT_TRUE(_data->isLastStage());
    findStage();
    const float levelClock = _data->getLevelDuration();
    tick(1.71f);

    const auto finish = sent("Game_finish");
    ASSERT_EQ(finish.size(), 1u);
    ASSERT_TRUE(finish[0].params);
    EXPECT_EQ((*finish[0].params)["lv"], c.index + 1);
    EXPECT_NEAR((*finish[0].params)["duration"].get<float>(), levelClock, 1e-4) << "without the 1.7 s";
    std::vector<std::string> clears;
    // rfind with position 0 matches only at the beginning of the name, so this is a test for the
    // prefix.
    for (const auto& event : stats_test::sentTo("firebase"))
        if (event.name.rfind("Level_clear_", 0) == 0) clears.push_back(event.name);
    EXPECT_EQ(clears, c.clear ? std::vector<std::string>{c.clear} : std::vector<std::string>{});
    // A new win moves on: index 13 with stored level 13 gives level 14, stage 0. A replay of index
    // 3 with stored level 9 keeps level 9, and the stage stays at the 1 that start() stored.
    EXPECT_EQ(UserData::shared()->getCurrentLevel(), c.levelAfter);
    EXPECT_EQ(UserData::shared()->getCurrentStage(), c.stageAfter);
    EXPECT_FALSE(_scene->getHintButton()->isEnabled());
    EXPECT_FALSE(_scene->getPauseButton()->isEnabled());
    // Checked in memory here and in the stored file below, where "f" must hold the same 2.
    EXPECT_EQ(TaskManager::shared()->gameTask->finished, 2) << "the level task counts the win once";
    EXPECT_TRUE(swallowed());
    waitIdle();  // game time stays: the next packages are asked for at once
    EXPECT_EQ(kavren::parseMsgPackFile(writablePath() + TaskManager::kFileName)["task"],
              (nlohmann::json{{"f", 2}, {"n", 0}}));
    // start() emptied the request log, so whatever is in it now was sent because of the play and
    // the win.
    EXPECT_FALSE(engine::network::HttpClient::getInstance()->getSentRequests().empty());
}

// Levels 14 and 101 send no clear event and 15 and 150 do, each reached for the first time. The
// last case replays an older level, which is still reported as cleared.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelEndTest,
    ::testing::Values(LevelCase{"level_14_new", 13, 13, nullptr, 14, 0},
                      LevelCase{"level_15_new", 14, 14, "Level_clear_15", 15, 0},
                      LevelCase{"level_101_new", 100, 100, nullptr, 101, 0},
                      LevelCase{"level_150_new", 149, 149, "Level_clear_150", 150, 0},
                      LevelCase{"level_4_older", 3, 9, "Level_clear_4", 9, 1}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST_F(GameSceneEndsTest, AWinCountsForAStartedChallengeOnly) {
    // The challenge begins with 2 stored, so 3 means that the win was counted and 2 that it
    // wasn't. A challenge past its hours still counts until it has been ended.
    struct Case {
        const char* name;
        bool present;
        int state;
        int stored;  // "lv" in the state file after the win, -1: no file
    } cases[] = {
        {"no challenge (locked)", false, 0, -1},
        {"not started", true, Challenge::kStateWaiting, 2},
        {"running", true, Challenge::kStateRunning, 3},
        {"past its hours, not yet ended", true, Challenge::kStateOver, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so each begins with fresh challenges, its own stored level
        // and, through the reset at the loop's end, a director without the last scene.
        challenge_test::resetChallenges();
        UserData::shared()->setCurrentLevel(c.present ? 25 : 3, false);
        if (c.present) {
            ASSERT_NE(challenge_test::activate(challenge_test::startFor(c.state), {10}, 2), nullptr);
        }
        ASSERT_NE(start(c.present ? 25 : 3, 1), nullptr);
        findStage();
        tick(1.71f);
        // The case without a challenge expects a null value from the parser, because no state file
        // was written. A challenge that hasn't started does have a file, with its 2 unchanged.
        const nlohmann::json state = kavren::parseMsgPackFile(writablePath() + "challenge/state_0");
        if (c.stored < 0)
            EXPECT_TRUE(state.is_null());
        else
            EXPECT_EQ(state, (nlohmann::json{{"lv", c.stored}}));
        director()->reset();
    }
    challenge_test::resetChallenges();
}

TEST_F(GameSceneEndsTest, TheCelebrationRunsToTheWinDialogAndDeletesThePackageAt5_5) {
    ASSERT_NE(start(3, 1), nullptr);
    findStage();
    const std::string package = PuzzleDownloader::shared()->getStorageFile(_puzzle.get());
    // The file must exist now, or its absence at the end would prove nothing about the deletion.
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist(package));
    // The times in the comments below count from this moment, 1.7 s after the last find.
    tick(1.7f);  // the level end
    ASSERT_EQ(sent("Game_finish").size(), 1u);
    const Vec2 spot = kavren::getCenter(_scene) + Vec2(0, 260);
    // Collects the scene's effects by the folder of their skeleton files, which leaves other
    // animations out, and checks z order and atlas on every call. The result is a copy, so it can
    // be compared after the effects have gone.
    auto effects = [this] {
        std::vector<std::pair<std::string, Vec2>> found;
        for (kavren::SpineAnimation* spine : childrenOf<kavren::SpineAnimation>(_scene))
            if (spine->getSkeletonFile().rfind("spine/light/", 0) == 0) {
                EXPECT_EQ(spine->getLocalZOrder(), 501);
                EXPECT_EQ(spine->getAtlasFile(), "spine/light/level_cleared.atlas");
                found.emplace_back(spine->getSkeletonFile(), spine->getPosition());
            }
        return found;
    };

    tick(0.19f);
    EXPECT_TRUE(effects().empty());
    tick(0.02f);  // 0.21
    auto lights = effects();
    ASSERT_EQ(lights.size(), 5u);
    for (const auto& [file, position] : lights) EXPECT_EQ(position, spot) << file;
    EXPECT_EQ(lights[0].first, "spine/light/level_cleared.skel");
    EXPECT_EQ(played(Sounds::kSfxLevelClear), 1);
    tick(0.23f);  // 0.44
    // The five lights are still there, and the first firework has come as the sixth and last
    // effect.
    lights = effects();
    ASSERT_EQ(lights.size(), 6u);
    EXPECT_EQ(lights.back().first, "spine/light/fireworks.skel");
    EXPECT_EQ(lights.back().second, spot + Vec2(-139, 197));
    tick(0.07f);  // 0.51
    EXPECT_EQ(played(Sounds::kSfxGiftboxFinish), 1);
    tick(0.2f);  // 0.71
    // Only the firework positions are gathered, in child order, so this check doesn't depend on
    // how many lights are still running.
    std::vector<Vec2> fireworks;
    for (const auto& [file, position] : effects())
        if (file == "spine/light/fireworks.skel") fireworks.push_back(position);
    EXPECT_EQ(fireworks, (std::vector<Vec2>{spot + Vec2(-139, 197), spot + Vec2(240, 27), spot + Vec2(-177, -126)}));

    // Cleared before the dialog is due, so placement 2 below belongs to its opening and not to
    // something earlier.
    engine::JavaCalls::clearCalls();
    tick(1.48f);  // 2.19
    EXPECT_TRUE(childrenOf<WinDialog>(_scene).empty());
    EXPECT_TRUE(swallowed());
    tick(0.02f);  // 2.21: the level-complete dialog
    // Searched on _scene itself, since this dialog is a child of the level scene, which stays on
    // the screen behind it.
    auto wins = childrenOf<WinDialog>(_scene);
    ASSERT_EQ(wins.size(), 1u);
    WinDialog* win = wins[0];
    EXPECT_EQ(win->getData(), _data.get());
    EXPECT_EQ(win->getParent(), _scene);
    EXPECT_EQ(win->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_EQ(adsShown(), std::vector<int>{2});
    EXPECT_EQ(_scene->getHpWidget()->getParent(), _scene);
    EXPECT_FALSE(swallowed());
    tick(0.18f);  // 2.39
    auto fireworkNodes = childrenOf<zkui::WinFirework>(_scene);
    ASSERT_EQ(fireworkNodes.size(), 1u);
    EXPECT_EQ(fireworkNodes[0]->getLocalZOrder(), 510);
    EXPECT_EQ(played(Sounds::kSfxWinFirework), 1);
    EXPECT_TRUE(effects().empty()) << "each effect removed itself at its end";

    // Taken before the buttons move. World positions are needed because the hint button is checked
    // as a child of the scene afterwards, and local positions under different parents can't be
    // compared.
    const Vec2 hint = worldOf(_scene->getHintButton());
    const Vec2 pause = worldOf(_scene->getPauseButton());
    tick(0.6f);  // 2.99: the buttons moved aside
    ASSERT_NE(_scene->getHintButton(), nullptr);
    ASSERT_NE(_scene->getPauseButton(), nullptr);
    EXPECT_EQ(_scene->getHintButton()->getParent(), _scene);
    EXPECT_EQ(_scene->getPauseButton()->getLocalZOrder(), 502);
    // One button moves 139 to the right and the other 131 to the left, both measured from the
    // positions noted above.
    EXPECT_NEAR(worldOf(_scene->getHintButton()).x, hint.x + 139, 1e-2);
    EXPECT_NEAR(worldOf(_scene->getPauseButton()).x, pause.x - 131, 1e-2);
    EXPECT_EQ(_scene->getPauseButton()->getColor(), engine::Color3B(68, 68, 68));

    tick(2.5f);  // 5.49
    // Lets background work finish before the look at the disk, so a deletion that had been started
    // too early would be noticed here.
    waitIdle();
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(package));
    tick(0.02f);
    // The same wait is needed after the deletion's time has come: the file may be removed in the
    // background, and checking at once could still find it.
    waitIdle();
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(package)) << "the finished package is deleted";
}

}  // namespace
