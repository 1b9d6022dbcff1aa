// The level-complete dialog as the player meets it: its timeline as states at given times (t =
// 0.433 s for the level scene's delay 0), the flags that defer bars to the follow-ups, the held
// challenge, the buttons home and on, multi-touch while it is shown, the special icon's colours;
// and the play button's light sweep.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/AttachmentsColor.h"
#include "Classes/Challenge.h"
#include "Classes/ChallengeHomeDialog.h"
#include "Classes/ChallengeManager.h"
#include "Classes/CoinHud.h"
#include "Classes/IapRoute.h"
#include "Classes/Daisy.h"
#include "Classes/GameData.h"
#include "Classes/GameLoader.h"
#include "Classes/HomeScene.h"
#include "Classes/MiniEvent.h"
#include "tests/Classes/MiniEventStandIn.h"
#include "Classes/MiniEventEntry.h"
#include "Classes/MiniEventGuideDialog.h"
#include "Classes/MiniEventManager.h"
#include "Classes/Sounds.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Classes/WinChest.h"
#include "Classes/SpecialPuzzleStore.h"
#include "Classes/WinDialog.h"
#include "Classes/ZindlePlayButton.h"
#include "Melvo/Classes/zkui/gift/GiftBox.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/spine/SkeletonData.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/Language.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/ChallengeSetUp.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PuzzleContent.h"
#include "tests/support/SentEvents.h"

namespace {

using engine::Color4B;
using engine::Node;
using engine::Vec2;

// Each comparison adds 0 or 1, so the result is the number of recorded calls since the last
// clearCalls(), not since the last check. A test that opens a second dialog has to clear the calls
// first to count from zero again.
int played(Sounds::EffectType type) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == Sounds::effectPath(type);
    return n;
}

// Expected places are written as offsets from this point, so they hold for whatever visible size
// the test engine runs with.
Vec2 centre() {
    const engine::Size size = kavren::getVisibleSize();
    return {size.width / 2, size.height / 2};
}

// Looks at direct children only, so a node has to be searched for in the parent it hangs on: the
// coin display and the star are in the scene, the chest is in the content. The cast also accepts
// subclasses of T. The pointers own nothing and go stale once a child is removed.
template <class T>
std::vector<T*> childrenOf(Node* parent) {
    std::vector<T*> found;
    for (Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

// The flag belongs to the GL view, not to the dialog, so a dialog that did not restore it would
// change touch handling for whatever is shown next.
bool multiTouch() { return engine::Director::getInstance()->getOpenGLView()->isMultipleTouchEnabled(); }

// The active challenge, started for `state`, with reward steps at `steps` and `levels` won.
engine::RefPtr<Challenge> challenge(int state, const std::vector<int>& steps, int levels = 4) {
    // With the default of 4 levels won, the count before the level just finished is 3, which is
    // where the "3/10" labels and the target value 3 in the tests come from.
    return challenge_test::activate(challenge_test::startFor(state), steps, levels);
}

// Shared setup for the dialog tests. The tasks, the challenges, the active event and the user data
// live in process-wide singletons, so the state a case needs is set there before open(), and most
// of it is cleared on both sides of a test.
class WinDialogTest : public engine::test::EngineTest {
protected:
    // The base set-up runs first because the rest uses the engine. The audio calls are cleared
    // last so that a sound played during set-up cannot enter a test's count.
    void SetUp() override {
        EngineTest::SetUp();
        kavren::loadStrings();
        challenge_test::resetChallenges();
        MiniEventManager::shared()->setActiveEvent(nullptr);
        // A small puzzle is enough: two stages of two entries, no links, and four item maps.
        _puzzle = play_content::puzzleWithContent({{"stages", {{1, 2}, {3, 4}}}, {"links", nlohmann::json::array()}},
                                                  play_content::itemMaps(4));
        _data = engine::adoptRef(new GameData(_puzzle.get()));
        _data->loadStage();
        _data->loadGoals();
        // The stored level counts from 0, so level 6 makes the next button read "LEVEL 7".
        UserData::shared()->setCurrentLevel(6, true);
        // The neutral start: no cycle claimed and one level finished, so the special mode is
        // locked and neither task has a follow-up. Tests that need another state call setTasks()
        // again before open().
        setTasks(0, 1, 0, 0, false);
        engine::AudioEngine::clearCalls();
    }
    // The level task (claimed, finished) and the special task (claimed, finished, preloaded).
    static void setTasks(int claimed, int finished, int specialClaimed, int specialFinished, bool preloaded) {
        // Both tasks are replaced by new objects, not edited, so nothing but the five values given
        // here carries over from an earlier case of a table.
        TaskManager* tasks = TaskManager::shared();
        tasks->gameTask = engine::adoptRef(new GameTask());
        tasks->gameTask->claimed = claimed;
        tasks->gameTask->finished = finished;
        tasks->specialTask = engine::adoptRef(new SpecialTask());
        tasks->specialTask->claimed = specialClaimed;
        tasks->specialTask->finished = specialFinished;
        tasks->specialTask->preloaded = preloaded;
    }
    // The singletons are emptied and the dialog's reference is dropped before the base class tears
    // the engine down. As a member, _dialog would otherwise be released only when the fixture is
    // destroyed, after the engine's tear-down.
    void TearDown() override {
        TaskManager::shared()->gameTask = nullptr;
        TaskManager::shared()->specialTask = nullptr;
        challenge_test::resetChallenges();
        MiniEventManager::shared()->setActiveEvent(nullptr);
        _dialog = nullptr;
        EngineTest::TearDown();
    }

    // The dialog on a running scene, as the level scene adds it.
    WinDialog* open() {
        // A scene is started only when none is noted, so a test asks for a fresh one by setting
        // _scene to null first. Otherwise a second dialog joins the same scene.
        if (!_scene) _scene = runScene();
        auto* dialog = kavren::create<WinDialog>(_data.get());
        // ASSERT_NE needs a function returning void, so the failure is recorded with EXPECT_NE and
        // null is returned. Callers therefore assert on the result before using it.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        _scene->addChild(dialog, kavren::kDialogZOrder);
        // This reference keeps the dialog alive after removeFromParent(), which the table tests
        // call at the end of a case.
        _dialog = dialog;
        return dialog;
    }
    // Runs game time to `at` seconds after the dialog opened.
    void at(float seconds, float step = 1.0f / 60.0f) {
        // Times are given from the opening, and only the difference is ticked: at(3.37f) after
        // at(2.99f) runs 0.38 s. A direct tick() does not move _clock, and a test that opens
        // another dialog has to set _clock back to 0. A smaller step gives a reading closer to a
        // given moment.
        tick(seconds - _clock, step);
        _clock = seconds;
    }
    // The blocker is recognised by its name among the dialog's direct children. It reads _dialog,
    // so open() has to come first.
    bool blocked() const { return _dialog->getChildByName(WinDialog::kBlockerId) != nullptr; }

    engine::RefPtr<Puzzle> _puzzle;
    engine::RefPtr<GameData> _data;
    // Not owned: after director()->reset() this must be set to null before the next open(), which
    // would otherwise add the dialog to the old scene.
    engine::Scene* _scene = nullptr;
    engine::RefPtr<WinDialog> _dialog;
    // Game time already run since the current dialog opened, in seconds.
    float _clock = 0;
};

// --- content ---------------------------------------------------------------------------------

TEST_F(WinDialogTest, TheContentStandsWhereTheDialogPutsIt) {
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getBgOpacity(), WinDialog::kDimmerOpacity);
    EXPECT_FALSE(dialog->isDismissOnTouchOutside());
    EXPECT_FALSE(dialog->isDismissOnBackKey());
    Node* content = dialog->getContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getContentSize(), kavren::getVisibleSize());

    kavren::FlatButton* home = dialog->getHomeButton();
    ASSERT_NE(home, nullptr);
    // The getter and the lookup by id must give the same node, which ties the dialog's pointer to
    // the id used in the layout.
    EXPECT_EQ(kavren::findChildById<kavren::FlatButton>(content, "btn_home"), home);

    ZindlePlayButton* next = dialog->getNextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(kavren::findChildById<ZindlePlayButton>(content, "btn_next"), next);
    ASSERT_NE(next->getLabel(), nullptr);
    EXPECT_EQ(next->getLabel()->getString(), "LEVEL 7") << "the level the button starts, 1-based";
    EXPECT_EQ(next->getContentSize(), engine::Size(502, 178));
    EXPECT_EQ(next->getClickInnerOffset(), Vec2(0, -6));
    EXPECT_EQ(next->getPosition(), centre() + Vec2(0, -266)) << "no challenge entrance";

    Daisy* dog = dialog->getDog();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->getPlace(), Daisy::kPlaceLevelWin);
    ASSERT_NE(dialog->getSpecialStreamer(), nullptr);
    EXPECT_FALSE(dialog->getSpecialStreamer()->isVisible()) << "the special mode is locked";
    ASSERT_NE(dialog->getSpecialLabel(), nullptr);
    EXPECT_EQ(dialog->getSpecialLabel()->getString(), "SPECIAL");
    ASSERT_NE(dialog->getSpecialBar(), nullptr);
    EXPECT_FALSE(dialog->getSpecialBar()->isVisible());
    CoinHud* hud = dialog->getCoinHud();
    ASSERT_NE(hud, nullptr);
    // The coin display hangs on the scene, not in the dialog, so removing the dialog does not take
    // it along by itself. MultiTouchIsOffWhileTheDialogIsShown checks that it goes too.
    EXPECT_EQ(hud->getParent(), _scene);
    EXPECT_EQ(hud->getLocalZOrder(), WinDialog::kCoinHudZOrder);
    EXPECT_EQ(hud->getRoute(), kavren::exp::kRouteDoneCoinHud);
    // This is the left edge: x less the part of the scaled width that lies left of the anchor.
    // With an anchor of 0.5 and a scaled width of 200, for example, x would have to be 136 to
    // leave the margin of 36.
    EXPECT_FLOAT_EQ(hud->getPositionX() - hud->getAnchorPoint().x * hud->getContentSize().width * hud->getScaleX(), 36);
    EXPECT_EQ(CoinHud::getCurrent(), hud);
    EXPECT_EQ(dialog->getChallengeEntrance(), nullptr) << "no challenge";
    EXPECT_EQ(dialog->getEventBadge(), nullptr) << "no mini event";
    // The fixture's own _data accounts for one reference, so a count above 1 means that somebody
    // else holds it as well.
    EXPECT_EQ(_data->getReferenceCount() > 1, true) << "the dialog holds the data";
}

// A translation is used as a printf pattern for an int. A pattern with "%s" would take the number
// for a pointer, and "%ld" would read a long where an int was passed. Such a translation has to be
// dropped in favour of the English text, while "%d" is used as it stands.
TEST_F(WinDialogTest, TheNextButtonsTextGoesThroughTheCheckedFormatter) {
    struct Case {
        const char* name;
        const char* french;
        const char* shown;
    } cases[] = {
        {"good French", "NIVEAU %d", "NIVEAU 7"},
        {"French taking a text", "NIVEAU %s", "LEVEL 7"},
        {"French with a length modifier", "NIVEAU %ld", "LEVEL 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // c refers into the array, so &c - cases is its index. Each case thus writes its tables to
        // a folder of its own: level_0, level_1 and level_2.
        const std::string dir = writablePath() + "level_" + std::to_string(&c - cases) + "/i18n/";
        auto* files = engine::FileUtils::getInstance();
        files->createDirectory(dir);
        ASSERT_TRUE(files->writeStringToFile(nlohmann::json{{"LEVEL %d", c.french}}.dump(), dir + "fr.json"));
        ASSERT_TRUE(files->writeStringToFile(nlohmann::json{{"LEVEL %d", "LEVEL %d"}}.dump(), dir + "en.json"));
        kavren::setLang(2);  // French
        kavren::loadStrings();
        // The six characters cut off are "/i18n/", so ".../level_0/i18n/" becomes ".../level_0":
        // the function is given the folder that contains i18n.
        kavren::setExtraStringTableDir(dir.substr(0, dir.size() - 6));
        _scene = nullptr;
        WinDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getNextButton(), nullptr);
        EXPECT_EQ(dialog->getNextButton()->getLabel()->getString(), c.shown);
        dialog->removeFromParent();
        // The extra folder is switched off again so that this case's tables do not stay in force
        // after it.
        kavren::setExtraStringTableDir("");
    }
}

// --- timeline --------------------------------------------------------------------------------

TEST_F(WinDialogTest, TimelineStatesAtTheirTimes) {
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    Node* content = dialog->getContent();
    // Until the slide starts, the dog waits one full screen width to the right of its place, so
    // this is the expected shift in the early rows.
    const float width = kavren::getVisibleSize().width;
    const Vec2 dogHome = centre() + Vec2(0, 330);
    kavren::FlatButton* home = dialog->getHomeButton();
    ZindlePlayButton* next = dialog->getNextButton();
    ASSERT_TRUE(home && next && dialog->getDog());

    // One moment of the timeline with what must be seen then. The rows are played in ascending
    // time on a single dialog.
    struct Row {
        float at;
        int dimmer;      // the dialog's opacity, -1: not checked
        int content;     // the content's opacity, -1: not checked
        float dogShift;  // the dog's x from its place, -1: not checked
        bool homeShown;
        bool blocked;
        bool nextShown;
    };
    // With t = 0.433 the steps fall at 3.000 s (slide), 3.366 s (landing) and 3.666 s (chest
    // step), and the rows sit just before and after them. The middle opacity is (0.57 - 0.433) /
    // 0.2 * 255, about 175.
    const Row rows[] = {
        {0.01f, 0, 0, width, false, true, false},
        {0.43f, 0, 0, width, false, true, false},      // before t
        {0.57f, 0, 175, width, false, true, false},       // content from t over 0.2 s
        {0.80f, 217, 255, width, false, true, false},  // dimmer from 0.58 over 0.2 s
        {2.99f, 217, 255, width, false, true, false},  // the slide starts at t + 2.567
        {3.35f, 217, 255, -1, false, true, false},
        {3.37f, 217, 255, 0, true, true, false},       // landed at t + 2.933
        {3.65f, 217, 255, 0, true, true, false},
        {3.68f, 217, 255, 0, true, false, true},       // the chest step at t + 3.233, no follow-up
    };
    for (const Row& row : rows) {
        at(row.at);
        SCOPED_TRACE(testing::Message() << "at " << row.at << " s");
        if (row.dimmer >= 0) {
            EXPECT_EQ(dialog->getOpacity(), row.dimmer);
        }
        // The ends of the fade are compared exactly. In the middle the value depends on the frame
        // read, so 8 steps are allowed, which is about 0.006 s of a 0.2 s fade.
        if (row.content == 0 || row.content == 255) {
            EXPECT_EQ(content->getOpacity(), row.content);
        } else {
            EXPECT_NEAR(content->getOpacity(), row.content, 8);
        }
        // At 3.35 s the dog is still moving, shortly before it lands, so that row leaves its place
        // unchecked.
        if (row.dogShift >= 0) {
            EXPECT_NEAR(dialog->getDog()->getPositionX() - dogHome.x, row.dogShift, 0.5f);
        }
        EXPECT_EQ(home->isVisible(), row.homeShown);
        EXPECT_EQ(dialog->getCoinHud()->isVisible(), row.homeShown) << "the coin display with the home button";
        EXPECT_EQ(blocked(), row.blocked);
        EXPECT_EQ(next->isVisible(), row.nextShown);
    }
    at(3.60f + 0.01f);
    EXPECT_EQ(home->getOpacity(), 255) << "faded in over 0.233 s";
    EXPECT_EQ(dialog->getCoinHud()->getOpacity(), 255);
    // The clip stays null until runFlashAni() has been called, as the button's own test shows, so
    // a clip here means that the sweep was started.
    EXPECT_EQ(next->getFlashClip() != nullptr, true) << "the next button's sweep runs";
    at(4.0f);
    EXPECT_EQ(next->getOpacity(), 255);
    EXPECT_EQ(dialog->getDog()->getPosition(), dogHome);
    EXPECT_EQ(dialog->getSpecialBar()->getPosition(), centre() + Vec2(0, -48));
    EXPECT_EQ(dialog->getSpecialStreamer()->getPosition(), centre() + Vec2(0, -85));
}

// The slide moves the chest node while the bounce scales the box inside it. The two are therefore
// checked on different nodes, and the chest's position can be compared exactly on landing.
TEST_F(WinDialogTest, TheChestSlidesInWithTheDogAndBouncesOnLanding) {
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    WinChest* chest = dialog->getChest();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->getParent(), dialog->getContent());
    zkui::GiftBox* box = chest->getBox();
    ASSERT_NE(box, nullptr);
    at(2.99f);
    EXPECT_GT(chest->getPositionX(), centre().x + 100) << "still off to the side before the slide";
    at(3.37f);  // landed at t + 2.933
    EXPECT_EQ(chest->getPosition(), centre() + Vec2(0, 36));
    at(3.55f);
    // This is about 0.18 s after the landing at 3.366 s, in the middle of the bounce. About 0.48 s
    // after landing the box must be back at its normal size.
    EXPECT_GT(box->getScaleX(), 1.05f) << "the bounce swells the box after landing";
    at(3.85f);
    EXPECT_NEAR(box->getScaleX(), 1.0f, 1e-3f);
}

// Where the star starts depends on the number of event items found in the level: 23 right of the
// centre with none, 175 with two. Where it ends is the same in both cases.
TEST_F(WinDialogTest, TheStarFliesFromItsStartToTheChestAndGoes) {
    struct Case {
        int found;
        float startX;
    };
    for (const Case& c : {Case{0, 23}, Case{2, 175}}) {
        SCOPED_TRACE(c.found);
        // Set before open(), because the star's start is already checked on the newly opened
        // dialog.
        _data->setEventItemCount(c.found);
        _clock = 0;
        // The reset at the end of the previous round stopped the old scene, so open() has to start
        // a new one. _clock is zeroed for the same reason.
        _scene = nullptr;
        WinDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        Node* star = dialog->getStar();
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->getParent(), _scene);
        EXPECT_EQ(star->getLocalZOrder(), WinDialog::kStarZOrder);
        EXPECT_EQ(star->getPosition(), centre() + Vec2(c.startX, 153));
        EXPECT_EQ(star->getScale(), 0);

        // The star appears at 0.433 + 1.5 = 1.933 s, so 1.92 s and 1.95 s lie on either side of
        // it. Sound and scale change together.
        at(1.92f);
        EXPECT_EQ(star->getScale(), 0);
        EXPECT_EQ(played(Sounds::kSfxLevelStar), 0);
        at(1.95f);  // T1 = t + 1.5
        EXPECT_EQ(played(Sounds::kSfxLevelStar), 1);
        EXPECT_GT(star->getScale(), 0);
        EXPECT_EQ(childrenOf<kavren::SpineAnimation>(star).size(), 1u) << "the light collect in the star";
        at(2.5f);
        EXPECT_NE(star->getRotation(), 0) << "turning from t + 2.067";
        // The millisecond step puts the reading close to the end of the move at 2.833 s. With
        // frames of 1/60 s the star could already be well into the last move.
        at(0.433f + 2.4f, 0.001f);  // both paths at the end of their third move
        // The sums add the moves made so far to the start. From 23 the star is then at 23 + 1 -
        // 118 = -94 from the centre, from 175 at 58, and in both cases at 153 + 5 + 1 - 78 = 81
        // above it.
        EXPECT_NEAR(star->getPositionX(), centre().x + c.startX + 1 - 118, 1);
        EXPECT_NEAR(star->getPositionY(), centre().y + 153 + 5 + 1 - 78, 1);
        // The special bar is hidden here, so the target is 40 above the centre. With the bar shown
        // it is 112, as the special bar's table has it.
        const Vec2 target = centre() + Vec2(193, 40);
        at(3.39f);
        EXPECT_EQ(played(Sounds::kSfxLevelStarCollect), 0);
        at(3.41f);  // t + 2.967
        EXPECT_EQ(played(Sounds::kSfxLevelStarCollect), 1);
        bool collectAtChest = false;
        // The collect effect hangs on the scene and not on the star, which is about to be removed.
        // It is picked out by its place and z-order, since the scene may hold other animations.
        for (kavren::SpineAnimation* spine : childrenOf<kavren::SpineAnimation>(_scene))
            collectAtChest |= spine->getPosition() == target && spine->getLocalZOrder() == WinDialog::kStarZOrder;
        EXPECT_TRUE(collectAtChest);
        at(3.432f, 0.001f);  // the paths end on the chest at t + 3.0
        // A circle-in move covers 1 - sqrt(1 - p * p) of its way. If the last move takes the whole
        // 0.6 s, then 0.001 s before the end p is 0.9983 and about 6% is missing: some 17 of the
        // 287 units from -94 to 193. Hence the tolerance of 20.
        EXPECT_NEAR(star->getPositionX(), target.x, 20) << "circle in: steepest at the end";
        EXPECT_NEAR(star->getPositionY(), target.y, 3);
        at(3.45f);
        EXPECT_EQ(dialog->getStar(), nullptr) << "removed 0.033 s after reaching the chest";
        // The next case again expects 0 and then 1 star sound, so the recorded calls must not
        // carry over.
        engine::AudioEngine::clearCalls();
        _dialog->removeFromParent();
        director()->reset();
    }
}

// The plain case, with no event items to collect and no full level task, so nothing delays the
// chest step at 0.433 + 3.233 = 3.666 s. Blocker and next button must change over at that same
// step.
TEST_F(WinDialogTest, TheBlockerStaysUntilTheChestIsDone) {
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    at(3.65f);
    EXPECT_TRUE(blocked());
    EXPECT_FALSE(dialog->getNextButton()->isVisible());
    // There is no entrance without an active challenge, so the pointer is tested before it is
    // used.
    EXPECT_FALSE(dialog->getChallengeEntrance() && dialog->getChallengeEntrance()->isEnabled());
    at(3.68f);
    EXPECT_FALSE(blocked()) << "the chest step at 3.667 s calls back at once";
    EXPECT_TRUE(dialog->getNextButton()->isVisible());
}

// The special bar needs a claimed level cycle and a preloaded puzzle. A first cycle that is full
// but not yet claimed counts as unlocking: the bar stays hidden for now. When the bar is shown,
// the star's landing place is 72 higher, 112 instead of 40.
TEST_F(WinDialogTest, TheSpecialBarShowsWhenUnlockedAndReadyAndWaitsWhileItUnlocks) {
    struct Case {
        const char* name;
        int claimed, finished;
        bool preloaded;
        bool shown, unlocking;
        float starY;
    };
    const Case cases[] = {
        {"locked", 0, 1, true, false, false, 40},
        {"third win of the first cycle", 0, 3, true, false, true, 40},
        {"unlocked and ready", 1, 2, true, true, false, 112},
        {"unlocked, next puzzle not ready", 1, 2, false, false, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTasks(c.claimed, c.finished, 0, 2, c.preloaded);
        _scene = nullptr;
        WinDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->isSpecialShown(), c.shown);
        EXPECT_EQ(dialog->isSpecialUnlocking(), c.unlocking);
        EXPECT_EQ(dialog->getSpecialStreamer()->isVisible(), c.shown);
        EXPECT_EQ(dialog->getSpecialBar()->isVisible(), c.shown);
        // Locked and unlocking both leave the bar invisible. The opacity tells them apart: only
        // the unlocking bar is also at 0.
        EXPECT_EQ(dialog->getSpecialBar()->getOpacity(), c.unlocking ? 0 : 255);
        ASSERT_NE(dialog->getSpecialBar()->getLabel(), nullptr);
        // The special task has 2 finished, this level included, so the label starts at 2 - 1 = 1
        // of 3.
        EXPECT_EQ(dialog->getSpecialBar()->getLabel()->getString(), "1/3") << "the count before this level";
        // The collect effect appears at 0.433 + 2.967 = 3.4 s, so it is on the scene just after
        // that.
        at(3.41f);
        bool collectAt = false;
        for (kavren::SpineAnimation* spine : childrenOf<kavren::SpineAnimation>(_scene))
            collectAt |= spine->getPosition() == centre() + Vec2(193, c.starY);
        EXPECT_TRUE(collectAt) << "the star lands on the chest's place";
        _dialog->removeFromParent();
        director()->reset();
        _clock = 0;
    }
}

// S is a full special task, C a challenge at a reward step, L a full level cycle. With two or more
// of them, the special bar waits if S is among them and the challenge bar if C is. L has no bar to
// defer here, but it counts towards the two and moves the chest step from t + 3.233 to t + 4.0.
TEST_F(WinDialogTest, TwoFollowUpsDeferTheirBarsAndAFullLevelTaskDelaysTheChestStep) {
    struct Case {
        const char* name;
        bool s, c, l;
        bool several, specialAnimated, challengeAnimated;
        float chestStep;  // since the dialog opened
    };
    const Case cases[] = {
        {"none", false, false, false, false, true, true, 3.666f},
        {"S", true, false, false, false, true, true, 3.666f},
        {"L", false, false, true, false, true, true, 4.433f},
        {"S and C", true, true, false, true, false, false, 3.666f},
        {"S and L", true, false, true, true, false, true, 4.433f},
        {"C and L", false, true, true, true, true, false, 4.433f},
        {"all three", true, true, true, true, false, false, 4.433f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The special mode unlocked (a claimed cycle); the special task at 2/3, or full at 3/3.
        setTasks(1, c.l ? 5 : 2, 0, c.s ? 3 : 2, true);
        // At a reward step: the follow-ups wait 1.3 s for the reward, so a bar they take over has
        // not moved when the chest step comes in the bars' frame.
        auto active = c.c ? challenge(Challenge::kStateRunning, {4, 8}) : challenge(Challenge::kStateRunning, {5});
        _scene = nullptr;
        _clock = 0;
        WinDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // Already decided when the dialog is created, before any game time has run.
        EXPECT_EQ(dialog->hasSeveralFollowUps(), c.several);
        at(3.68f);  // t + 3.233: the bars
        // A bar that moves with the others aims at the new count, a deferred one still at the
        // count before this level. With S that is 3 against 2. The challenge has 4 levels won, so
        // there it is 4 against 3.
        EXPECT_EQ(dialog->getSpecialBar()->getTargetValue(), c.specialAnimated ? (c.s ? 3 : 2) : (c.s ? 2 : 1));
        EXPECT_EQ(dialog->getChallengeBar()->getTargetValue(), c.challengeAnimated ? 4 : 3);
        // Only the rows with L have a chest step after 4 s, and for them the blocker must still be
        // there at 3.68 s.
        EXPECT_EQ(blocked(), c.chestStep > 4);
        // Past the later chest step at 4.433 s, so from here on a blocker can no longer mean that
        // the step is still to come.
        at(4.45f);
        // A full cycle's chest opens at its step; the chain waits for its claim.
        EXPECT_EQ(blocked(), c.l) << (c.l ? "the chest is open" : "the chest step ran and the chain ended");
        _dialog->removeFromParent();
        // The active challenge is held by the shared manager, so it is cleared before the next row
        // starts its own.
        challenge_test::resetChallenges();
        director()->reset();
    }
}

// --- event badge -----------------------------------------------------------------------------

TEST_F(WinDialogTest, TheBadgeCollectsTheLevelsItemsThenTheChestStepRuns) {
    // The event has its own unlock level, and it is set here together with the active event before
    // open(), because the badge and the collected count are checked on the newly opened dialog.
    UserData::shared()->setCurrentLevel(MiniEventManager::kUnlockLevel, false);
    auto event = makeStandInEvent();
    MiniEventManager::shared()->setActiveEvent(event.get());
    _data->setEventItemCount(2);
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    MiniEventEntry* badge = dialog->getEventBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), dialog->getHomeButton()->getPosition() + Vec2(-120, 10));
    EXPECT_TRUE(badge->isDimOnReward());
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(event->getCollected(), 2) << "counted at once, before the flight";
    // The badge appears with the home button when the dog has landed at 3.366 s.
    at(3.37f);
    EXPECT_TRUE(badge->isVisible());
    // Collecting starts at t + 1.333 and, with no step reached, calls back 2.567 s later.
    at(4.3f);
    // The callback comes at 0.433 + 1.333 + 2.567 = 4.333 s, so 4.3 s is just before it and 4.45 s
    // after it. Without an event the blocker would already be gone at 3.666 s.
    EXPECT_TRUE(blocked()) << "the items are still landing";
    at(4.45f);
    EXPECT_FALSE(blocked()) << "the chest step followed the collection";
    tapNode(badge);
    auto guides = childrenOf<MiniEventGuideDialog>(_scene);
    ASSERT_EQ(guides.size(), 1u) << "the badge opens the event's guide";
    EXPECT_EQ(guides[0]->getSource(), MiniEventGuideDialog::kSourceDone);
    guides[0]->removeFromParent();

    // The event ends while the dialog is open: the next chest step lets the badge go.
    setStandInState(event.get(), MiniEvent::kStateOver);
    // Called directly here, in place of another chest step.
    dialog->updateEventEntry();
    // The getter gives null at once while the node itself is still fading out in the content. That
    // is why badge can still be read on the next line, where it must no longer take taps. After
    // the fade the pointer must not be used.
    EXPECT_EQ(dialog->getEventBadge(), nullptr);
    EXPECT_FALSE(badge->isEnabled());
    at(4.8f);
    EXPECT_TRUE(childrenOf<MiniEventEntry>(dialog->getContent()).empty()) << "faded out and removed";
}

// --- challenge -------------------------------------------------------------------------------

TEST_F(WinDialogTest, TheChallengeEntranceShowsByTheChallengesState) {
    // An entrance is created for any active challenge and hidden when there is nothing to show, so
    // the tests find it in every row. Only without an active challenge is it null.
    struct Case {
        const char* name;
        int state;
        std::vector<int> steps;  // four levels won
        bool shown;
        const char* label;
    };
    // Four levels are won, so the count before this one is 3: "3/10" towards step 10. Between the
    // steps 2 and 4 it is 3 - 2 = 1 of 4 - 2 = 2, hence "1/2". A single step at 3 has already been
    // passed, so that running challenge counts as completed.
    const Case cases[] = {
        {"running", Challenge::kStateRunning, {10}, true, "3/10"},
        {"running, completed", Challenge::kStateRunning, {3}, false, ""},
        {"over, reward due", Challenge::kStateOver, {2, 4}, true, "1/2"},
        {"not started", Challenge::kStateWaiting, {10}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto active = challenge(c.state, c.steps);
        _scene = nullptr;
        WinDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->isNeedShowChallengeEntrance(), c.shown);
        kavren::FlatButton* entrance = dialog->getChallengeEntrance();
        ASSERT_NE(entrance, nullptr);
        EXPECT_EQ(entrance->getName(), "challengeEntrance");
        EXPECT_EQ(entrance->isVisible(), c.shown);
        EXPECT_FALSE(entrance->isEnabled()) << "until the chain ends";
        // The entrance is placed relative to the special bar, even when that is hidden. With the
        // bar 48 below the centre, the entrance is 198 below it.
        EXPECT_EQ(entrance->getPositionY(), dialog->getSpecialBar()->getPositionY() - 150);
        EXPECT_EQ(entrance->getPositionX(), kavren::getVisibleSize().width - 65);
        ASSERT_NE(dialog->getChallengeIcon(), nullptr);
        EXPECT_EQ(dialog->getChallengeIcon()->getName(), "challengeIconSpine");
        // A visible entrance pushes the next button down by 100 to make room. A hidden one leaves
        // it where it is without a challenge.
        EXPECT_EQ(dialog->getNextButton()->getPositionY(), centre().y + (c.shown ? -366 : -266));
        if (c.shown) {
            ASSERT_NE(dialog->getChallengeBar()->getLabel(), nullptr);
            EXPECT_EQ(dialog->getChallengeBar()->getLabel()->getString(), c.label) << "the count before this level";
        }
        _dialog->removeFromParent();
        director()->reset();
    }
}

// The case of C alone, which the table of follow-ups leaves out. A single follow-up defers
// nothing, so the challenge bar moves at 3.666 s like the others.
TEST_F(WinDialogTest, AChallengeRewardAloneAnimatesTheChallengeBarWithTheOthers) {
    auto active = challenge(Challenge::kStateRunning, {4, 8});
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->hasSeveralFollowUps()) << "one of the three";
    at(3.65f);
    EXPECT_EQ(dialog->getChallengeBar()->getTargetValue(), 3) << "the count before this level";
    EXPECT_EQ(played(Sounds::kSfxGameDoneProgress), 0);
    at(3.68f);  // t + 3.233
    EXPECT_EQ(dialog->getChallengeBar()->getTargetValue(), 4);
    EXPECT_EQ(played(Sounds::kSfxGameDoneProgress), 2) << "the chest's bar and the challenge bar";
    EXPECT_TRUE(dialog->getChallengeEntrance()->isEnabled()) << "the chain ended";
}

TEST_F(WinDialogTest, TheDialogKeepsItsChallengeWhenTheRotationLetsItGo) {
    // Over with nothing owed: the next rotation step ends its run and hands out the next one.
    auto ended = challenge(Challenge::kStateOver, {3});
    // Kept only to compare identities. With the test's own reference given up on the next line, it
    // is the dialog's reference that has to keep the object alive once the manager moves on.
    Challenge* raw = ended.get();
    ended = nullptr;
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getChallenge(), raw);
    // playNext() steps the rotation: the manager goes on to round 1 and to another challenge,
    // while the dialog must stay with the one it was opened with.
    dialog->playNext();
    EXPECT_NE(ChallengeManager::shared()->getActiveChallenge(), raw);
    EXPECT_EQ(ChallengeManager::shared()->getRound(), 1);
    ASSERT_EQ(dialog->getChallenge(), raw);
    EXPECT_EQ(dialog->getChallenge()->getState(), Challenge::kStateOver) << "still alive (the sanitizer watches)";
    EXPECT_FALSE(dialog->isNeedShowChallengeEntrance());
    // There is no check after this call: it only has to get through with a challenge that the
    // manager no longer has.
    dialog->showChallengeProgress(0);
}

TEST_F(WinDialogTest, TheEntranceOpensTheChallengeScreenAndTheCoinDisplayComesBack) {
    // Sent events pile up across tests, so the list is emptied before the click that is looked for
    // below.
    stats_test::clearSent();
    auto active = challenge(Challenge::kStateRunning, {10});
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The entrance is disabled until the chain ends at 3.666 s, so a tap before that would do
    // nothing.
    at(3.7f);
    kavren::test::tapId(dialog, WinDialog::kChallengeEntranceId);
    ASSERT_NE(dialog->getCoinHud(), nullptr);
    EXPECT_FALSE(dialog->getCoinHud()->isVisible()) << "hidden under the challenge screen";
    auto screens = childrenOf<ChallengeHomeDialog>(_scene);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->getSource(), ChallengeHomeDialog::kSourceDone);
    EXPECT_EQ(screens[0]->getLocalZOrder(), kavren::kDialogZOrder);
    bool sent = false;
    for (const auto& e : stats_test::sentEvents())
        sent |= e.name == "Coll_entrance_click" && e.params && (*e.params)["from"] == "done";
    EXPECT_TRUE(sent);
    // Time for the screen to open before its back button is tapped. The second after the tap lets
    // it close and report to the dialog.
    tick(0.5f);
    kavren::test::tapId(screens[0], ChallengeHomeDialog::kBackId);
    tick(1.0f);
    EXPECT_TRUE(childrenOf<ChallengeHomeDialog>(_scene).empty());
    EXPECT_TRUE(dialog->getCoinHud()->isVisible()) << "back when the screen reports";
}

// --- buttons ---------------------------------------------------------------------------------

TEST_F(WinDialogTest, NextAddsALoaderOfTheCurrentLevelAndNothingWithoutAScene) {
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    at(3.7f);
    kavren::test::tapId(dialog, WinDialog::kNextButtonId);
    auto loaders = childrenOf<GameLoader>(_scene);
    ASSERT_EQ(loaders.size(), 1u);
    EXPECT_EQ(loaders[0]->getLocalZOrder(), kavren::kDialogZOrder);

    // Off any scene neither button acts.
    engine::RefPtr<WinDialog> held(dialog);
    // Both held and _dialog still refer to the dialog, so its methods can be called once it is out
    // of the scene. The reset is needed as well, since removing the dialog alone leaves the scene
    // running.
    dialog->removeFromParent();
    director()->reset();
    ASSERT_EQ(director()->getRunningScene(), nullptr);
    held->playNext();
    held->goHome();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

// The running scene here is a plain one, not a level scene, so going home must not replace it. The
// challenge rotation has to step all the same.
TEST_F(WinDialogTest, HomeOffALevelSceneLeavesTheSceneAsItIs) {
    auto ended = challenge(Challenge::kStateOver, {3});
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    at(3.7f);
    kavren::test::tapId(dialog, WinDialog::kHomeButtonId);
    // Long enough for a scene change to show up if one had been started.
    tick(2.0f);
    EXPECT_EQ(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(director()->getRunningScene(), _scene);
    // ended still holds the old challenge, so a new one cannot be given the same address and the
    // comparison is reliable.
    EXPECT_NE(ChallengeManager::shared()->getActiveChallenge(), ended.get()) << "the rotation stepped";
    EXPECT_EQ(ChallengeManager::shared()->getRound(), 1);
}

TEST_F(WinDialogTest, MultiTouchIsOffWhileTheDialogIsShown) {
    // Asserted first, because the later checks say something only if multi-touch was on before the
    // dialog opened.
    ASSERT_TRUE(multiTouch());
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(multiTouch());
    CoinHud* hud = dialog->getCoinHud();
    ASSERT_NE(hud, nullptr);
    // Without this reference the coin display could be destroyed when it is removed, and reading
    // its parent below would touch freed memory.
    engine::RefPtr<CoinHud> heldHud(hud);
    dialog->removeFromParent();
    EXPECT_TRUE(multiTouch());
    EXPECT_EQ(heldHud->getParent(), nullptr) << "the coin display goes with the dialog";
}

// --- special icon ----------------------------------------------------------------------------

TEST_F(WinDialogTest, TheSpecialIconsSlotsTakeTheColourAndItsPartner) {
    WinDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    kavren::SpineAnimation* icon = dialog->getSpecialIcon();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->getSkeleton(), nullptr);
    // Collects the colours of all attachments of a slot, not just the one on display. Channels are
    // floats from 0 to 1, and the added 0.5 rounds to the nearest byte: the cast alone cuts off,
    // so a 50 that comes back as 49.9999 would turn into 49.
    auto colours = [icon](const char* slot) {
        std::vector<Color4B> found;
        for (engine::spine::Attachment* a : icon->getSkeleton()->findAttachmentsForSlot(slot)) {
            const engine::Color4F& c = a->getColor();
            found.emplace_back(uint8_t(c.r * 255 + 0.5f), uint8_t(c.g * 255 + 0.5f), uint8_t(c.b * 255 + 0.5f),
                               uint8_t(c.a * 255 + 0.5f));
        }
        return found;
    };
    const Color4B red = kavren::toColor4B("#E43240"), blue = kavren::toColor4B("#4285f4");
    const Color4B coral = kavren::toColor4B("#Ef6a53"), green(30, 200, 90, 255);
    // The first slot has two attachments, and both must be coloured, so that the icon keeps its
    // colour when the skeleton switches between them.
    EXPECT_EQ(colours(WinDialog::kSpecialColourSlot1), (std::vector<Color4B>{red, red})) << "every attachment";
    EXPECT_EQ(colours(WinDialog::kSpecialColourSlot2), (std::vector<Color4B>{blue}));
    struct Case {
        Color4B colour, second;
    };
    // The second slot takes blue, unless the chosen colour is blue itself. Then it takes coral, so
    // that the two slots never match.
    for (const Case& c : {Case{green, blue}, Case{blue, coral}}) {
        dialog->setSpecialIconColor(c.colour);
        EXPECT_EQ(colours(WinDialog::kSpecialColourSlot1), (std::vector<Color4B>{c.colour, c.colour}));
        EXPECT_EQ(colours(WinDialog::kSpecialColourSlot2), (std::vector<Color4B>{c.second}));
    }
    EXPECT_EQ(colours("special_icon_base"), (std::vector<Color4B>{Color4B(255, 255, 255, 255)})) << "other slots";
    // A null animation and an unknown slot must both be passed over quietly. The test has nothing
    // to compare, it only has to get through these calls.
    setAttachmentsColor(nullptr, WinDialog::kSpecialColourSlot1, green);
    setAttachmentsColor(icon, "no_such_slot", green);
}

// The catalogue has two puzzles. At progress 1 one is still to be offered, so the icon takes the
// catalogue's green. At progress 2 nothing is left to offer and the default colour applies.
TEST_F(WinDialogTest, TheSpecialIconTakesTheColourOfTheNextOffersCatalogueOrTheDefault) {
    const Color4B green(30, 200, 90, 255);
    auto catalog = engine::adoptRef(new SpecialPuzzleCatalog());
    catalog->id = 9;
    catalog->puzzleCount = 2;
    catalog->color = green;
    SpecialPuzzleStore::shared()->catalogs = {catalog};
    setTasks(1, 1, 4, 0, false);
    struct Row {
        int progress;
        Color4B colour;
    };
    for (const Row& row : {Row{1, green}, Row{2, kavren::toColor4B(WinDialog::kDefaultSpecialColour)}}) {
        // Set before open(), since the icon's colour is read from the newly opened dialog without
        // running any time.
        UserData::shared()->setSpecialCatalogProgress(9, row.progress);
        WinDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        kavren::SpineAnimation* icon = dialog->getSpecialIcon();
        ASSERT_TRUE(icon && icon->getSkeleton());
        for (engine::spine::Attachment* a : icon->getSkeleton()->findAttachmentsForSlot(WinDialog::kSpecialColourSlot1)) {
            const engine::Color4F& c = a->getColor();
            EXPECT_EQ(Color4B(uint8_t(c.r * 255 + 0.5f), uint8_t(c.g * 255 + 0.5f), uint8_t(c.b * 255 + 0.5f),
                              uint8_t(c.a * 255 + 0.5f)),
                      row.colour)
                << "progress " << row.progress;
        }
        // The scene is kept for both rows, so the first dialog has to be taken off before the
        // second is added.
        dialog->removeFromParent();
    }
}

// --- the play button -------------------------------------------------------------------------

class ZindlePlayButtonTest : public engine::test::EngineTest {};

TEST_F(ZindlePlayButtonTest, TheSweepIsBuiltOnceAndFollowsThePress) {
    engine::Scene* scene = runScene();
    auto* button = kavren::make<ZindlePlayButton>(scene);
    ASSERT_NE(button, nullptr);
    button->setBackground("home/btn_home", engine::Rect(52, 34, 2, 2));
    button->setContentSize(engine::Size(502, 178));
    button->setClickInnerOffset(Vec2(0, -6));
    EXPECT_EQ(button->getFlashClip(), nullptr);
    button->runFlashAni(0);
    Node* clip = button->getFlashClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getName(), kavren::FlatButton::kFlashLightName);
    // A second call must reuse the clip. The getter alone would not show a surplus one, so the
    // children with the clip's name are counted as well.
    button->runFlashAni(0);
    EXPECT_EQ(button->getFlashClip(), clip);
    int sweeps = 0;
    for (Node* child : button->getChildren()) sweeps += child->getName() == kavren::FlatButton::kFlashLightName;
    EXPECT_EQ(sweeps, 1);

    const Vec2 rest = clip->getPosition();
    button->onPressStateChangedToPressed();
    EXPECT_EQ(clip->getPosition(), rest + Vec2(0, -6));
    // The offset has to be applied from the resting place and not added to the current one. If it
    // were added, a second press would put the clip at -12, and one release could not bring it
    // back.
    button->onPressStateChangedToPressed();
    EXPECT_EQ(clip->getPosition(), rest + Vec2(0, -6)) << "a look shown twice moves once";
    button->onPressStateChangedToNormal();
    EXPECT_EQ(clip->getPosition(), rest);

    // A real press and release.
    const Vec2 middle = button->convertToWorldSpace(kavren::getCenter(button));
    // Up to here the hooks were called directly. Now real touches have to lead to the same two
    // places.
    touchBegin(middle);
    EXPECT_EQ(clip->getPosition(), rest + Vec2(0, -6));
    touchEnd(middle);
    EXPECT_EQ(clip->getPosition(), rest);
}

// The tag name must be known to the layout reader and give this class, which the cast checks. The
// id becomes the node's name and the text its label, as for the framework's button.
TEST_F(ZindlePlayButtonTest, TheLayoutTypeBuildsAButtonWithTheFrameworkButtonsAttributes) {
    engine::Scene* scene = runScene();
    Node* root = kavren::makeNodeWithXmlData(scene, "<ZindlePlayButton id=\"btn_play\" text=\"PLAY\"/>",
                                             nlohmann::json::object());
    auto* button = dynamic_cast<ZindlePlayButton*>(root);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getName(), "btn_play");
    ASSERT_NE(button->getLabel(), nullptr);
    EXPECT_EQ(button->getLabel()->getString(), "PLAY");
}

// A clip created during a press has to start shifted by the press offset. If it started at rest,
// the release would take it (3, -6) too far the other way, and it would stay out of place from
// then on.
TEST_F(ZindlePlayButtonTest, ASweepBuiltWhilePressedStartsAtThePressedPlace) {
    engine::Scene* scene = runScene();
    auto* button = kavren::make<ZindlePlayButton>(scene);
    ASSERT_NE(button, nullptr);
    button->setContentSize(engine::Size(502, 178));
    // An offset on both axes, so that a shift lost in x would be noticed too.
    button->setClickInnerOffset(Vec2(3, -6));
    button->setCallBack([] {});
    button->setPosition(375, 500);
    const Vec2 middle = button->convertToWorldSpace(kavren::getCenter(button));
    touchBegin(middle);
    ASSERT_TRUE(button->isPressed());
    button->runFlashAni(0);
    Node* clip = button->getFlashClip();
    ASSERT_NE(clip, nullptr);
    const Vec2 pressed = clip->getPosition();
    touchEnd(middle);
    // The resting place was never seen before the press, so it is worked out as the pressed place
    // less the offset. The second press then has to lead back to exactly the same point.
    EXPECT_EQ(clip->getPosition(), pressed - Vec2(3, -6));
    touchBegin(middle);
    EXPECT_EQ(clip->getPosition(), pressed);
    touchEnd(middle);
}

}  // namespace
