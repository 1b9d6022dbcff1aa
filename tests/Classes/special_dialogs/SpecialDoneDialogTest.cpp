// The special done dialog as the player meets it, on the engine clock: the first completion from
// the list (gift flight, the slider of placement 11 paying once with its way, the count-up, the
// coins, back to the list through the overlay), from the offer (the start panel with the chest,
// the special progress at 0 of the requirement, the streamer in the next colour, the level button,
// the badge and the challenge entrance only when due, home), and the replay (nothing paid, OK to
// the list or the next level).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AdManager.h"
#include "Classes/Challenge.h"
#include "Classes/ChallengeHomeDialog.h"
#include "Classes/ChallengeManager.h"
#include "Classes/Daisy.h"
#include "Classes/GameLoader.h"
#include "Classes/GameProps.h"
#include "Classes/HomeScene.h"
#include "Classes/MiniEvent.h"
#include "tests/Classes/MiniEventStandIn.h"
#include "Classes/MiniEventEntry.h"
#include "Classes/MiniEventManager.h"
#include "Classes/Sounds.h"
#include "Classes/SpecialDoneDialog.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialListScene.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleStore.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Classes/WinChest.h"
#include "Classes/ZindleTransitionLayer.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/gift/GiftSlider.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/audio/AudioEngine.h"
#include "engine/label/Label.h"
#include "engine/spine/AnimationState.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/scene/SceneStack.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/framework/scene/ProbeScenes.h"
#include "tests/support/ChallengeSetUp.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::Vec2;
using nlohmann::json;

// Counts from the last clearCalls(), which SetUp runs and the replay test repeats before each
// case, so the expected numbers can be absolute. The comparison yields 0 or 1 and is summed; calls
// are matched by path, so two effects with the same path would be counted together.
int played(Sounds::EffectType type) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == Sounds::effectPath(type);
    return n;
}

// Keeps an event without parameters as a null json value instead of skipping it, so the size of
// the result is the number of times the event was sent.
std::vector<json> sent(const std::string& name) {
    std::vector<json> found;
    for (const auto& event : stats_test::sentTo("firebase"))
        if (event.name == name) found.push_back(event.params ? *event.params : json());
    return found;
}

Vec2 centre() {
    const engine::Size size = kavren::getVisibleSize();
    return {size.width / 2, size.height / 2};
}

// Looks at direct children only, unlike labelWith, which goes down the whole tree. The
// dynamic_cast also accepts subclasses of T, and a null parent gives an empty list, so callers can
// chain calls without checking first. The pointers are borrowed from the parent.
template <class T>
std::vector<T*> childrenOf(Node* parent) {
    std::vector<T*> found;
    if (!parent) return found;
    for (Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

// The label of `text` anywhere below `root`, or null.
engine::Label* labelWith(Node* root, const std::string& text) {
    if (!root) return nullptr;
    // Depth first: each child is compared before its own descendants, and the first match ends the
    // search.
    for (Node* child : root->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text) return label;
        if (engine::Label* found = labelWith(child, text)) return found;
    }
    return nullptr;
}

// An empty track gives an empty string. An inequality check on the result therefore also passes
// when no animation is playing at all.
std::string dogAnimation(Daisy* dog) {
    auto* entry = dog->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack);
    return entry ? entry->getAnimation()->getName() : "";
}

// adoptRef takes over the reference that new starts with, so the returned pointer is the only
// owner until the catalogue is put in the store.
engine::RefPtr<SpecialPuzzleCatalog> catalog(int id, const Color4B& colour) {
    auto c = engine::adoptRef(new SpecialPuzzleCatalog());
    c->id = id;
    c->puzzleCount = 4;
    c->color = colour;
    return c;
}

// The active challenge, started for `state`, with reward steps at `steps` and `levels` won.
engine::RefPtr<Challenge> challenge(int state, const std::vector<int>& steps, int levels) {
    return challenge_test::activate(challenge_test::startFor(state), steps, levels);
}

// Records the way of each coin change in order. Comparing the whole list with a single entry thus
// proves both the way and that the coins changed only once.
struct CoinWays : zkui::PropChangeListener {
    void onPropChanged(const std::string&, const std::string& way) override { ways.push_back(way); }
    std::vector<std::string> ways;
};

// Shared set-up for the done dialog. open() builds the play data and the dialog, at() moves game
// time to a moment counted from the opening, and settled() lets a scene change finish. A test that
// opens several dialogs clears _scene before each new one, and sets _clock back to 0 where its
// times must count from the new opening.
class SpecialDoneDialogTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kavren::loadStrings();
        // The scene stack, the challenge and event managers, the puzzle store and the user data
        // are shared by the whole process, so what an earlier test left in them has to be replaced
        // here.
        kavren::SceneStack::globalStack.popToRoot();
        challenge_test::resetChallenges();
        MiniEventManager::shared()->setActiveEvent(nullptr);
        // The position in this list is the round: round 0 is red, round 1 blue and round 2 green.
        // The streamer tests depend on this order, not on the ids 5, 6 and 8.
        SpecialPuzzleStore::shared()->catalogs = {catalog(5, _red), catalog(6, _blue), catalog(8, _green)};
        UserData::shared()->setCurrentLevel(6, false);
        setTasks(1, 1);
        _coins = setUpDefaultPropStore();
        _coins->addListener(zkui::kPropTypeCoin, &_ways);
        _puzzle = engine::adoptRef(new SpecialPuzzle());
        _puzzle->id = 9101;
        // Index 2 is the green catalogue, which is why the ribbon is expected in 20, 180, 60
        // whatever round the special task is in.
        _puzzle->catalog = SpecialPuzzleStore::shared()->catalogs[2];
        // Cleared last, so that nothing sent or played while setting up is counted by the tests.
        stats_test::clearSent();
        engine::AudioEngine::clearCalls();
    }
    void TearDown() override {
        // _ways is a member of the fixture and was registered by address, so it has to leave the
        // store before the fixture is destroyed.
        _coins->removeListener(zkui::kPropTypeCoin, &_ways);
        _dialog = nullptr;
        waitIdle();
        TaskManager::shared()->gameTask = nullptr;
        TaskManager::shared()->specialTask = nullptr;
        challenge_test::resetChallenges();
        MiniEventManager::shared()->setActiveEvent(nullptr);
        kavren::SceneStack::globalStack.popToRoot();
        EngineTest::TearDown();
    }
    // The level task has a claimed cycle (the special mode is open); the special task's round.
    static void setTasks(int levelClaimed, int specialClaimed, bool preloaded = true) {
        TaskManager* tasks = TaskManager::shared();
        tasks->gameTask = engine::adoptRef(new GameTask());
        tasks->gameTask->claimed = levelClaimed;
        tasks->specialTask = engine::adoptRef(new SpecialTask());
        tasks->specialTask->claimed = specialClaimed;
        tasks->specialTask->preloaded = preloaded;
    }
    // The dialog on a running scene over the list's saved state, as the play scene adds it.
    SpecialDoneDialog* open(SpecialGameData::FromSource source) {
        _data = engine::adoptRef(new SpecialGameData(_puzzle.get(), source));
        // Does nothing when a scene is already set. A test can use that to prepare its own scene
        // and keep the scene stack empty, and a loop has to null _scene to get a new one.
        if (!_scene) {
            if (source == SpecialGameData::kFromList)
                kavren::SceneStack::globalStack.push(kavren::makeState<kavren::test::ProbeLevelScene>());
            _scene = runScene();
        }
        auto* dialog = kavren::create<SpecialDoneDialog>(_data.get());
        // EXPECT and a null return are used because the ASSERT macros can only return from a void
        // function. Callers check the pointer with their own ASSERT.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        _scene->addChild(dialog, kavren::kDialogZOrder);
        // The extra reference keeps the dialog alive after its scene has been replaced, so a test
        // can still query it once the transition is over.
        _dialog = dialog;
        return dialog;
    }
    // Runs game time to `seconds` after the dialog opened.
    void at(float seconds) {
        // Turns an absolute time into a step: at(0.5f) followed by at(0.79f) ticks 0.29 s. The
        // times given for one dialog must therefore not go backwards, and a direct tick(), as in
        // settled(), is not added to _clock.
        tick(seconds - _clock);
        _clock = seconds;
    }
    // Null until the reward opens, and null throughout a replay, so tests use it both to reach the
    // slider and to prove that it is absent.
    zkui::GiftSlider* slider() const {
        return kavren::findChildById<zkui::GiftSlider>(_dialog->getContent(), SpecialDoneDialog::kSliderName);
    }
    int coins() const { return _coins->get(zkui::kPropTypeCoin); }
    // Where the player stands once the transitions have settled.
    engine::Scene* settled() {
        tick(3.0f);
        return director()->getRunningScene();
    }
    // The loading overlay on the current scene, dismissing or not.
    static ZindleTransitionLayer* overlay() {
        auto found = childrenOf<ZindleTransitionLayer>(kavren::getCurrentScene());
        return found.empty() ? nullptr : found.front();
    }
    int loadersOnScene() const {
        return static_cast<int>(childrenOf<GameLoader>(director()->getRunningScene()).size());
    }

    const Color4B _red{200, 30, 40, 255};
    const Color4B _blue{30, 60, 220, 255};
    const Color4B _green{20, 180, 60, 255};
    zkui::PropStore* _coins = nullptr;
    CoinWays _ways;
    engine::RefPtr<SpecialPuzzle> _puzzle;
    engine::RefPtr<SpecialGameData> _data;
    // Borrowed, not owned. director()->reset() at the end of a loop pass ends its use, hence the
    // null at the start of the next pass.
    engine::Scene* _scene = nullptr;
    engine::RefPtr<SpecialDoneDialog> _dialog;
    float _clock = 0;
};

// Walks the timeline of a first completion. The puzzle has no completion record, so the gift
// appears, the screen dims, the content slides in from the right and the slider opens. Most
// moments are pinned by one check just before and one just after, so a change in any duration
// shows up here.
TEST_F(SpecialDoneDialogTest, AFirstCompletionFliesTheGiftSlidesTheContentInAndOpensTheReward) {
    SpecialDoneDialog* dialog = open(SpecialGameData::kFromList);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isReplay());
    EXPECT_EQ(dialog->getColor(), Color3B(0x2A, 0x2A, 0x2A));
    EXPECT_EQ(dialog->getBgOpacity(), 255);
    Node* content = dialog->getContent();
    ASSERT_NE(content, nullptr);
    const float width = kavren::getVisibleSize().width;
    EXPECT_FLOAT_EQ(content->getPositionX(), width) << "waiting off to the right";
    ASSERT_NE(dialog->getRibbon(), nullptr);
    EXPECT_EQ(dialog->getRibbon()->getColor(), Color3B(20, 180, 60)) << "the puzzle's catalogue";
    Node* dogRibbon = kavren::findChildById(content, "dog_ribbon");
    ASSERT_NE(dogRibbon, nullptr);
    EXPECT_TRUE(dogRibbon->isVisible());
    ASSERT_NE(dialog->getDog(), nullptr);
    EXPECT_EQ(dialog->getDog()->getPlace(), Daisy::kPlaceSpecialDone);
    ASSERT_NE(dialog->getMainButton(), nullptr);
    EXPECT_FALSE(dialog->getMainButton()->isVisible());

    Node* gift = dialog->getGift();
    ASSERT_NE(gift, nullptr);
    // The gift belongs to the scene and not to the content, which is still one screen width to the
    // right while the gift flies.
    EXPECT_EQ(gift->getParent(), _scene);
    EXPECT_EQ(gift->getLocalZOrder(), SpecialDoneDialog::kGiftZOrder);
    EXPECT_EQ(gift->getPosition(), centre() + Vec2(0, 153));
    EXPECT_FLOAT_EQ(gift->getScale(), 0);

    // One row per moment: the dimmer's opacity, the content's x and the star sounds so far. For
    // example, the sound count is 0 at 1.9 s and 1 at 1.96 s, which places the sound between them.
    // The rows must stay in rising order because at() only moves forward.
    struct Mark {
        float at;
        uint8_t dim;
        float contentX;  // negative: not checked
        int starSounds;
    } marks[] = {{0.5f, 0, width, 0},   {0.79f, 255, width, 0}, {1.9f, 255, width, 0},
                 {1.96f, 255, -1, 1},   {3.0f, 255, -1, 1},     {3.42f, 255, 0, 1}};
    for (const Mark& m : marks) {
        at(m.at);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(dialog->getOpacity(), m.dim);
        // The rows at 1.96 s and 3.0 s carry -1 and leave the position open; the row at 3.42 s
        // then requires the content to have arrived at 0.
        if (m.contentX >= 0) {
            EXPECT_NEAR(content->getPositionX(), m.contentX, 0.5f);
        }
        EXPECT_EQ(played(Sounds::kSfxLevelStar), m.starSounds);
    }
    ASSERT_NE(dialog->getGift(), nullptr);
    // Other spine animations may hang directly on the scene, so the burst is told apart by sharing
    // the gift's z-order.
    std::vector<kavren::SpineAnimation*> bursts;
    for (auto* burst : childrenOf<kavren::SpineAnimation>(_scene))
        if (burst->getLocalZOrder() == SpecialDoneDialog::kGiftZOrder) bursts.push_back(burst);
    ASSERT_EQ(bursts.size(), 1u) << "the landing's light burst";
    EXPECT_EQ(bursts[0]->getPosition(), centre() + Vec2(0, 138)) << "where the open gift comes";
    EXPECT_EQ(slider(), nullptr) << "the reward opens at 3.443 s";
    EXPECT_TRUE(sent("Sp_giftbox_show").empty());

    at(3.46f);
    EXPECT_EQ(dialog->getGift(), nullptr) << "landed and gone";
    zkui::GiftSlider* s = slider();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPlacement(), SpecialDoneDialog::kRewardPlacement);
    EXPECT_EQ(s->getAmount(), 10);
    EXPECT_EQ(sent("Sp_giftbox_show").size(), 1u);
    std::vector<std::string> shown;
    for (const json& p : sent("Ad_rewarded_session_show")) shown.push_back(p.value("placement", ""));
    // Comparing the whole list also proves that the video offer was reported exactly once and for
    // no other placement.
    EXPECT_EQ(shown, std::vector<std::string>{AdManager::shared()->getUnitName(11)});
    ASSERT_NE(dialog->getCoinLabel(), nullptr);
    EXPECT_EQ(dialog->getCoinLabel()->getString(), "10");
    EXPECT_EQ(played(Sounds::kSfxLightShow), 1);
    // The bark is still missing at 3.46 s and present at 3.8 s, so it follows the opening of the
    // reward and does not come with it.
    EXPECT_EQ(played(Sounds::kSfxPuppyBark), 0);
    at(3.8f);
    EXPECT_EQ(played(Sounds::kSfxPuppyBark), 1);
    at(3.9f);
    engine::Label* completed = labelWith(dialog->getRibbon(), "Special completed!");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->getOpacity(), 255);
    EXPECT_EQ(completed->getPosition(), kavren::getCenter(dialog->getRibbon()) + Vec2(0, -100));
}

// Runs the claim through both buttons. The base reward is 10 and a video multiplies it, so x3 pays
// 30 and x5 pays 50, booked as a video reward. At x1 the video pays the same 10 as the plain
// button and is booked as free. No case records the completion, so every pass opens as a first
// completion.
TEST_F(SpecialDoneDialogTest, TheSliderPaysOnceWithItsWayThenThePlayGoesBackToTheList) {
    struct Case {
        const char* name;
        bool video;
        int multiplier;
        int paid;
        const char* way;
    } cases[] = {
        {"free", false, 2, 10, zkui::kPropChangeWayFree},
        {"video x3", true, 3, 30, zkui::kPropChangeWayRV},
        {"video x5", true, 5, 50, zkui::kPropChangeWayRV},
        {"video at x1 is not above the reward", true, 1, 10, zkui::kPropChangeWayFree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded ways, the clock and the scene all belong to the previous pass; without
        // these resets the way list would grow and at() would compute its steps from the old
        // dialog.
        _ways.ways.clear();
        _clock = 0;
        _scene = nullptr;
        SpecialDoneDialog* dialog = open(SpecialGameData::kFromList);
        ASSERT_NE(dialog, nullptr);
        at(5.0f);
        zkui::GiftSlider* s = slider();
        ASSERT_NE(s, nullptr);
        // Sets the multiplier before the tap. The free case sets x2 and still expects 10, which
        // shows that the plain button ignores the slider.
        s->onSlideEvent(c.multiplier);
        const int before = coins();
        if (c.video) {
            // The tap makes this placement the current one; the started and rewarded reports that
            // follow then play the part of the ad service for it.
            tapNode(s->getMainButton());
            EXPECT_EQ(AdManager::shared()->getPlacement(), SpecialDoneDialog::kRewardPlacement);
            AdManager::shared()->onRewardAdStarted();
            AdManager::shared()->notifyRewardReceived();
        } else {
            tapNode(s->getPlainButton());
        }
        EXPECT_TRUE(dialog->isClaimed());
        // The claim is already taken, so this x4 result must change neither the label nor the
        // coins. If it counted, the checks below would see 40 or a second way.
        s->onReward(4);  // a late second result
        at(5.45f);
        EXPECT_EQ(dialog->getCoinLabel()->getString(), std::to_string(c.paid)) << "counted up from 10";
        EXPECT_EQ(overlay(), nullptr);
        // The label finishes counting before the coins are checked: the shown amount is tested at
        // 5.45 s and the store at 7 s.
        at(7.0f);
        EXPECT_EQ(coins(), before + c.paid);
        EXPECT_EQ(_ways.ways, std::vector<std::string>{c.way});
        at(8.0f);
        ASSERT_NE(overlay(), nullptr) << "the overlay covers the way back";
        auto* back = dynamic_cast<kavren::test::ProbeLevelScene*>(settled());
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->restored()) << "the list's saved state";
        EXPECT_TRUE(kavren::SceneStack::globalStack.empty());
        // Checked again after the scene change, in case leaving the dialog would pay a second
        // time.
        EXPECT_EQ(coins(), before + c.paid) << "paid once";
        EXPECT_FALSE(dialog->getMainButton()->isVisible()) << "a list play never shows the main button";
        // The test's reference is dropped before the director is reset, so the dialog does not
        // outlive the scenes of this pass.
        _dialog = nullptr;
        director()->reset();
    }
}

TEST_F(SpecialDoneDialogTest, BackToTheListWithAnEmptyStackOpensANewList) {
    // Setting the scene beforehand makes open() skip its push, which leaves no saved list to
    // return to.
    _scene = runScene();
    SpecialDoneDialog* dialog = open(SpecialGameData::kFromList);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(kavren::SceneStack::globalStack.empty());
    dialog->onMainButton();
    EXPECT_NE(dynamic_cast<SpecialListScene*>(settled()), nullptr);
}

// A replay shows the OK button from the start and has neither gift nor slider. Both sources run
// the same timeline and differ only in what the button does: a list play restores the saved list,
// an offer play starts the next level.
TEST_F(SpecialDoneDialogTest, AReplayPaysNothingAndItsOkButtonLeadsOnBySource) {
    struct Case {
        const char* name;
        SpecialGameData::FromSource source;
    } cases[] = {{"from the list", SpecialGameData::kFromList}, {"from the offer", SpecialGameData::kFromPopup}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _clock = 0;
        _scene = nullptr;
        engine::AudioEngine::clearCalls();
        stats_test::clearSent();
        // Written before open(), and that order is what makes the play a replay. The record test
        // below writes it after the dialog is made and still gets a first completion.
        UserData::shared()->onSpecialCompleted(_puzzle->id);
        const int before = coins();
        SpecialDoneDialog* dialog = open(c.source);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isReplay());
        EXPECT_EQ(dialog->getDog()->getPlace(), Daisy::kPlaceSpecialRepeatPlay);
        EXPECT_EQ(dialog->getDog()->getPosition(), centre() + Vec2(0, -115));
        EXPECT_FALSE(kavren::findChildById(dialog->getContent(), "dog_ribbon")->isVisible());
        EXPECT_EQ(dialog->getGift(), nullptr) << "no gift flight";
        kavren::FlatButton* ok = dialog->getMainButton();
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        ASSERT_NE(ok->getLabel(), nullptr);
        EXPECT_EQ(ok->getLabel()->getString(), "OK");
        EXPECT_EQ(ok->getPosition(), centre() + Vec2(0, -266));
        EXPECT_EQ(ok->getContentSize(), engine::Size(502, 156));
        at(0.45f);
        engine::Label* completed = labelWith(dialog->getRibbon(), "Special completed!");
        ASSERT_NE(completed, nullptr);
        EXPECT_EQ(completed->getOpacity(), 255);

        // The two checks 0.03 s apart enclose the switch to the looping animation. The later
        // pairs, 2.2 and 2.59 s for the slide and 2.59 and 2.63 s for the dog's sound, work the
        // same way.
        at(1.03f);
        EXPECT_NE(dogAnimation(dialog->getDog()), Daisy::animationName(Daisy::kAnimSpecialGameDoneLoop));
        at(1.06f);
        EXPECT_EQ(dogAnimation(dialog->getDog()), Daisy::animationName(Daisy::kAnimSpecialGameDoneLoop));
        at(2.2f);
        EXPECT_NEAR(dialog->getContent()->getPositionX(), kavren::getVisibleSize().width, 0.5f);
        at(2.59f);
        EXPECT_NEAR(dialog->getContent()->getPositionX(), 0, 0.5f);
        EXPECT_EQ(played(Sounds::kSfxSpecialDog), 0);
        at(2.63f);
        EXPECT_EQ(played(Sounds::kSfxSpecialDog), 1);
        // Well past the moment a first completion opens its reward, so a missing slider here means
        // that none is coming.
        at(5.0f);
        EXPECT_EQ(slider(), nullptr);
        EXPECT_TRUE(sent("Sp_giftbox_show").empty());
        EXPECT_EQ(coins(), before);

        tapNode(ok);
        if (c.source == SpecialGameData::kFromPopup) {
            EXPECT_EQ(loadersOnScene(), 1) << "the next level";
        } else {
            EXPECT_EQ(loadersOnScene(), 0);
            auto* back = dynamic_cast<kavren::test::ProbeLevelScene*>(settled());
            ASSERT_NE(back, nullptr);
            EXPECT_TRUE(back->restored());
        }
        _dialog = nullptr;
        director()->reset();
        // Restoring the list already emptied the stack in the first case; this makes sure that no
        // state is left over after either one.
        kavren::SceneStack::globalStack.popToRoot();
    }
}

// Replay or not is decided when the dialog is created and is not read again. Otherwise the record
// written during the play would turn the first completion into a replay and take the reward away
// before it opens.
TEST_F(SpecialDoneDialogTest, TheRecordWrittenAfterTheDialogIsMadeKeepsAFirstCompletion) {
    SpecialDoneDialog* dialog = open(SpecialGameData::kFromList);
    ASSERT_NE(dialog, nullptr);
    UserData::shared()->onSpecialCompleted(_puzzle->id);  // as the play scene does right after
    EXPECT_FALSE(dialog->isReplay());
    at(3.5f);
    ASSERT_NE(slider(), nullptr);
    EXPECT_EQ(sent("Sp_giftbox_show").size(), 1u);
}

TEST_F(SpecialDoneDialogTest, FromTheOfferTheClaimLeadsToTheStartPanel) {
    UserData::shared()->setCurrentLevel(11, false);
    setTasks(1, 1);
    SpecialDoneDialog* dialog = open(SpecialGameData::kFromPopup);
    ASSERT_NE(dialog, nullptr);
    at(5.0f);
    ASSERT_NE(slider(), nullptr);
    tapNode(slider()->getPlainButton());
    at(7.0f);
    // Claimed at 5 s, the panel is still absent at 7 s and there at 7.5 s, so it waits for the
    // coin flight to end.
    EXPECT_EQ(dialog->getStartPanel(), nullptr) << "while the coins fly";
    at(7.5f);
    Node* panel = dialog->getStartPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), dialog->getContent());
    EXPECT_EQ(overlay(), nullptr) << "an offer play does not go back to the list";
    EXPECT_EQ(played(Sounds::kSfxChestNextRound), 1);

    // The flowers are looked up from the content but must have the panel as parent, with an order
    // below the panel's default children.
    for (int i = 1; i <= 4; ++i) {
        Node* flowers = kavren::findChildById(dialog->getContent(), "flow_plist_" + std::to_string(i));
        ASSERT_NE(flowers, nullptr) << i;
        EXPECT_EQ(flowers->getParent(), panel) << i;
        EXPECT_EQ(flowers->getLocalZOrder(), -1) << i;
    }

    // The streamer changes from the previous offer's colour (round 0) to the next one's (round 1).
    auto* streamer = kavren::findChildById<engine::Sprite>(panel, "streamer");
    ASSERT_NE(streamer, nullptr);
    // The wipe is a clipping node over the streamer, holding a sprite in the old colour. The
    // streamer itself already has the new one, so moving the stencil by the sprite's width
    // uncovers it.
    auto wipes = childrenOf<engine::ClippingNode>(streamer);
    ASSERT_EQ(wipes.size(), 1u);
    auto greys = childrenOf<engine::Sprite>(wipes[0]);
    ASSERT_EQ(greys.size(), 1u);
    EXPECT_EQ(greys[0]->getColor(), Color3B(200, 30, 40));
    ASSERT_NE(wipes[0]->getStencil(), nullptr);
    // Read at 7.5 s, before the wipe has run, as the start for the distance check at 8.6 s.
    const float stencilFrom = wipes[0]->getStencil()->getPositionX();

    kavren::FlatButton* next = dialog->getMainButton();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getParent(), panel);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->getLabel()->getString(), "LEVEL 12") << "the current level + 1";
    EXPECT_EQ(next->getPosition(), centre() + Vec2(0, -266));
    EXPECT_EQ(next->getOpacity(), 0);
    at(8.6f);
    EXPECT_EQ(next->getOpacity(), 255);
    EXPECT_NEAR(wipes[0]->getStencil()->getPositionX(), stencilFrom + greys[0]->getContentSize().width, 0.5f)
        << "the grey gave way to the new colour";

    WinChest* chest = dialog->getChest();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->getParent(), panel);
    EXPECT_EQ(chest->getPosition(), centre() + Vec2(0, 112)) << "the special progress shows";

    zkui::ProgressBar* bar = dialog->getSpecialBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getPosition(), centre() + Vec2(0, -48));
    EXPECT_EQ(bar->getMaxValue(), TaskManager::shared()->specialTask->getRequireCount());
    EXPECT_EQ(bar->getShownValue(), 0);
    ASSERT_NE(bar->getLabel(), nullptr);
    EXPECT_EQ(bar->getLabel()->getString(), "0/" + std::to_string(bar->getMaxValue()));
    ASSERT_NE(dialog->getSpecialIcon(), nullptr);
    EXPECT_EQ(dialog->getSpecialIcon()->getParent(), bar);

    EXPECT_TRUE(streamer->isVisible());
    EXPECT_EQ(streamer->getColor(), Color3B(30, 60, 220)) << "the next offer's catalogue (round 1)";
    Node* text = kavren::findChildById(panel, "streamer_text");
    ASSERT_NE(text, nullptr);
    // The text is scaled down to fit 126 units, so the scaled width is what counts; the small
    // addend allows for float rounding.
    EXPECT_LE(text->getContentSize().width * text->getScaleX(), 126 + 1e-3);

    tapNode(next);
    EXPECT_EQ(loadersOnScene(), 1) << "the next level's loader";
}

TEST_F(SpecialDoneDialogTest, TheStartPanelsHomeButtonDropsTheSavedStatesAndGoesHome) {
    // Two states, so that dropping only the top one would fail the empty check below. open() adds
    // none for an offer play.
    kavren::SceneStack::globalStack.push(kavren::makeState<kavren::test::ProbeLevelScene>());
    kavren::SceneStack::globalStack.push(kavren::makeState<kavren::test::ProbeLevelScene>());
    SpecialDoneDialog* dialog = open(SpecialGameData::kFromPopup);
    ASSERT_NE(dialog, nullptr);
    at(0.1f);
    // Called directly to skip the gift and the claim, which this test does not need.
    dialog->showStartAnimation();
    auto* home = kavren::findChildById<kavren::FlatButton>(dialog->getStartPanel(), "btn_home");
    ASSERT_NE(home, nullptr);
    at(1.0f);
    tapNode(home);
    EXPECT_NE(overlay(), nullptr);
    // Empty right after the tap, before the transition has run, so the states are dropped at once
    // and not by the arriving scene.
    EXPECT_TRUE(kavren::SceneStack::globalStack.empty());
    EXPECT_NE(dynamic_cast<HomeScene*>(settled()), nullptr);
}

// Each case switches one condition. The entrance needs a challenge that is running and not
// completed, the badge a started event, and the special progress a next puzzle that is preloaded.
TEST_F(SpecialDoneDialogTest, TheStartPanelShowsTheBadgeAndTheEntranceOnlyWhenDue) {
    struct Case {
        const char* name;
        int state;         // -1: no challenge
        bool completed;
        bool eventStarted;  // with an active event
        bool preloaded;
        bool entrance, badge, special;
    } cases[] = {
        {"nothing due", -1, false, false, true, false, false, true},
        {"running challenge", Challenge::kStateRunning, false, false, true, true, false, true},
        {"completed challenge", Challenge::kStateRunning, true, false, true, false, false, true},
        {"challenge over", Challenge::kStateOver, false, false, true, false, false, true},
        {"started event", -1, false, true, true, false, true, true},
        {"next puzzle not ready", -1, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _scene = nullptr;
        // Two claimed rounds make index 2, the green catalogue, the next offer.
        setTasks(1, 2, c.preloaded);
        challenge_test::resetChallenges();
        // Four levels won; steps at 3 complete the run.
        auto ch = c.state < 0 ? nullptr : challenge(c.state, c.completed ? std::vector<int>{3} : std::vector<int>{10}, 4);
        engine::RefPtr<MiniEvent> event;
        if (c.eventStarted) {
            event = makeStandInEvent();
        }
        // A null event clears the one the previous case may have set. The local pointers ch and
        // event hold their objects until the end of the pass.
        MiniEventManager::shared()->setActiveEvent(event.get());
        SpecialDoneDialog* dialog = open(SpecialGameData::kFromPopup);
        ASSERT_NE(dialog, nullptr);
        UserData::shared()->setCurrentLevel(0, false);  // locked now: the captured one counts
        at(0.1f);
        EXPECT_EQ(dialog->getChallengeEntrance(), nullptr) << "only on the start panel";
        dialog->showStartAnimation();
        Node* panel = dialog->getStartPanel();
        ASSERT_NE(panel, nullptr);

        kavren::FlatButton* entrance = dialog->getChallengeEntrance();
        EXPECT_EQ(entrance != nullptr, c.entrance);
        if (entrance) {
            EXPECT_EQ(entrance->getContentSize(), engine::Size(100, 100));
            EXPECT_FLOAT_EQ(entrance->getPositionY(), centre().y - 120);
            EXPECT_FLOAT_EQ(entrance->getPositionX(), kavren::getVisibleSize().width - 65);
            tapNode(entrance);
            EXPECT_EQ(childrenOf<ChallengeHomeDialog>(_scene).size(), 1u);
        }
        Node* badge = dialog->getEventBadge();
        EXPECT_EQ(badge != nullptr, c.badge);
        if (badge) {
            Node* home = kavren::findChildById(panel, "btn_home");
            ASSERT_NE(home, nullptr);
            EXPECT_EQ(badge->getPosition(), home->getPosition() + Vec2(-120, 10));
        }
        EXPECT_EQ(dialog->getSpecialBar()->isVisible(), c.special);
        EXPECT_EQ(kavren::findChildById(panel, "streamer")->isVisible(), c.special);
        // Without the progress bar and the streamer the chest moves down from 112 to 36 above the
        // centre.
        EXPECT_EQ(dialog->getChest()->getPosition(), centre() + Vec2(0, c.special ? 112 : 36));
        // The colour is checked in the last case too, where the streamer is hidden, so it is set
        // whether or not it shows.
        EXPECT_EQ(kavren::findChildById<engine::Sprite>(panel, "streamer")->getColor(), Color3B(20, 180, 60))
            << "round 2's catalogue";
        _dialog = nullptr;
        director()->reset();
    }
}

// The steps are running totals. With steps 10 and 20 and 10 levels won, the first step is done and
// the bar shows the second from its own start: 10 - 10 = 0 of 20 - 10 = 10. Four levels towards a
// first step of 10 give 4/10.
TEST_F(SpecialDoneDialogTest, TheChallengeBarShowsTheStepInProgressOrTheNextFromNothing) {
    struct Case {
        std::vector<int> steps;
        int levels;
        std::string text;
    } cases[] = {{{10}, 4, "4/10"}, {{10}, 0, "0/10"}, {{10, 20}, 10, "0/10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.levels));
        _scene = nullptr;
        auto ch = challenge(Challenge::kStateRunning, c.steps, c.levels);
        SpecialDoneDialog* dialog = open(SpecialGameData::kFromPopup);
        ASSERT_NE(dialog, nullptr);
        dialog->showStartAnimation();
        ASSERT_NE(dialog->getChallengeEntrance(), nullptr);
        std::vector<zkui::ProgressBar*> bars;
        // The bar is a child of the entrance's animated icon and not of the entrance itself, hence
        // the two nested searches.
        for (auto* icon : childrenOf<kavren::SpineAnimation>(dialog->getChallengeEntrance()))
            for (auto* bar : childrenOf<zkui::ProgressBar>(icon)) bars.push_back(bar);
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars[0]->getLabel()->getString(), c.text);
        _dialog = nullptr;
        director()->reset();
    }
}

}  // namespace
