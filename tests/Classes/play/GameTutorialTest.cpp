// The first-level tutorial over the real level scene, and its tip bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Daisy.h"
#include "Classes/GameFooter.h"
#include "Classes/GameTutorial.h"
#include "Classes/HintButton.h"
#include "Classes/Sounds.h"
#include "Classes/TutorialTips.h"
#include "engine/audio/AudioEngine.h"
#include "engine/label/Label.h"
#include "engine/media/TextureCache.h"
#include "engine/sprite/ClippingNode.h"
#include "framework/base/Kavren.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/play/GameSceneFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Size;
using engine::Vec2;

// Tests the bubble on its own in a plain running scene, without a level.
class TutorialTipsTest : public engine::test::EngineTest {
protected:
    // ASSERT_* needs a function that returns void, so this helper can only use EXPECT_NE. Callers
    // must check the pointer themselves before using it.
    TutorialTips* tips() {
        TutorialTips* made = kavren::make<TutorialTips>(runScene());
        EXPECT_NE(made, nullptr);
        return made;
    }
};

// The width is the label plus 98 on its left and 28 on its right, at least 300. For a label of 300
// that makes 426. The height stays 168 throughout.
TEST_F(TutorialTipsTest, BubbleIsAtLeast300By168AndGrowsWithTheLabel) {
    struct Case {
        float labelWidth;
        Size bubble;
    } cases[] = {
        {0, {300, 168}},
        {120, {300, 168}},
        {174, {300, 168}},  // 174 + 98 + 28 is just the minimum
        {175, {301, 168}},
        {300, {426, 168}},
        {460, {586, 168}},  // the widest a wrapped label gets
    };
    for (const Case& c : cases) EXPECT_EQ(TutorialTips::bubbleSize(c.labelWidth), c.bubble) << c.labelWidth;
}

// Sets three texts one after the other on the same bubble, so that a label left over from an
// earlier text would be noticed.
TEST_F(TutorialTipsTest, TextsWrapAt460AndSizeTheBubble) {
    TutorialTips* bubble = tips();
    ASSERT_NE(bubble, nullptr);
    struct Case {
        const char* name;
        std::string text;
        bool wraps;
        bool wider;  // than the least bubble
    } cases[] = {
        {"short", "Hi", false, false},
        {"one line past the minimum", "Find the little red kite", false, true},
        {"long", "Pinch with two fingers to zoom in on the picture, then tap the item you are looking for.", true, true},
    };
    // Height of one line, taken from the rows that do not wrap. The wrapping row compares itself
    // with it and therefore has to come after them.
    float singleLine = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bubble->setText(c.text);
        engine::Label* label = bubble->getLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getParent(), bubble);
        EXPECT_EQ(label->getString(), c.text);
        const Size text = label->getContentSize();
        if (!c.wraps) {
            singleLine = text.height;
            EXPECT_LT(text.width, TutorialTips::kWrapWidth);
        } else {
            // A wrapped label reports the full wrap width, however long its lines turn out, so the
            // bubble gets its greatest width of 586.
            EXPECT_FLOAT_EQ(text.width, 460);
            EXPECT_GT(text.height, singleLine * 1.5f) << "more than one line";
        }
        // The bubble's size must follow from the label's real width, by the same rule as in the
        // table test above.
        EXPECT_EQ(bubble->getContentSize(), TutorialTips::bubbleSize(text.width));
        EXPECT_EQ(bubble->getContentSize().width > 300, c.wider);
        // Left edge at 98, centred on the bubble's height.
        EXPECT_FLOAT_EQ(label->getBoundingBox().getMinX(), 98);
        // 84 is half of the fixed height of 168, so text of one line and of several is centred
        // alike.
        EXPECT_FLOAT_EQ(label->getBoundingBox().getMidY(), 84);
    }
    EXPECT_EQ(bubble->getChildrenCount(), 2u) << "the dog and one label: every text replaces the last";
}

TEST_F(TutorialTipsTest, HoldsTheTutorialDogAtItsUpperLeftAndFadesAsOne) {
    TutorialTips* bubble = tips();
    ASSERT_NE(bubble, nullptr);
    Daisy* dog = bubble->getDog();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->getPlace(), Daisy::kPlaceTutorial);
    EXPECT_EQ(dog->getPosition(), Vec2(20, 144));
    bubble->setText("Hi");
    // Set on the bubble alone. The displayed opacity of the children includes the parent's, so dog
    // and label must reach 0 with it.
    bubble->setOpacity(0);
    EXPECT_EQ(dog->getDisplayedOpacity(), 0);
    EXPECT_EQ(bubble->getLabel()->getDisplayedOpacity(), 0);
}

// --- the tutorial over the level scene -------------------------------------------------------

constexpr float kFrame = 1.0f / 60;
// From the first find to the pinch step: the scene's 1.1 s, then the picture's 0.77 s move.
constexpr float kToPinch = 1.1f + 0.77f + kFrame;
// How long the pinch arrow takes to fade out. The extra frame here and in the next two constants
// carries a tick past the end of the action instead of right up to it.
constexpr float kPinchFade = 13.0f / 30 + kFrame;
// From the find in the tap step to the start of the swipe demonstration.
constexpr float kAfterTap = 1.8f + kFrame;
// The sixth of a second in which a finished step's arrows or finger fade and are removed.
constexpr float kRemoval = 1.0f / 6 + kFrame;

// Drives the tutorial through real touches on a level scene. The helpers toPinch, toTap, toSwipe
// and toLast build on each other, so each of them expects a tutorial that is still at its find
// step.
class GameTutorialTest : public scene_test::GameSceneTest {
protected:
    // The base fixture has to be set up first. The strings are needed for comparing the bubble's
    // texts, and with the setting at false the scene shows the tutorial.
    void SetUp() override {
        GameSceneTest::SetUp();
        kavren::loadStrings();
        Settings::set(Settings::kTutorialShown, false);
    }

    // The default level (a first stage of three goals) with the tutorial at its find step.
    GameScene* begin(const scene_test::json& stages = defaultStages()) {
        _scene = start(defaultItems(), stages);
        return _scene;
    }
    // The scene drops its tutorial at the end, so this becomes null and step() gives -1. A test
    // that looks at the tutorial after its end has to keep its own pointer from before.
    GameTutorial* tutorial() const { return _scene ? _scene->getTutorial() : nullptr; }
    int step() const { return tutorial() ? tutorial()->getStep() : -1; }
    bool shown() const { return Settings::getBool(Settings::kTutorialShown, false); }
    // The picture that the scene moves and zooms. Unlike tutorial(), this needs a scene and does
    // not test for null.
    engine::Node* content() const { return _scene->getPicture()->getContentSprite(); }

    void tapItem(int id) { tap(itemOnScreen(_scene, id)); }
    void tapEmpty() { tap(emptySpot(_scene)); }
    // Counter 4: the pinch shown, its arrow faded in.
    void toPinch() {
        tapItem(1);
        // The additional 0.4 s gives the arrow time to appear, so that a fade started afterwards
        // begins with a visible arrow.
        tick(kToPinch + 0.4f);
    }
    // Counter 5: the tap shown, the picture settled on the item.
    void toTap() {
        toPinch();
        // Ends the step directly rather than by a gesture, which leaves the zoom as the tutorial
        // set it.
        tutorial()->endPinch();
        tick(kPinchFade + 0.3f);
    }
    // Counter 6: the swipe demonstration running.
    void toSwipe() {
        toTap();
        // Item 2 is the one the tap step points at; its find starts the wait for the swipe step.
        tapItem(2);
        tick(kAfterTap);
    }
    // The tap on an empty spot cuts the demonstration short, so the last step starts at once and
    // its timer with it.
    void toLast() {
        toSwipe();
        tapEmpty();
    }
    // The two fingers at `from` ± (100, 0) move to ± `to`, then lift.
    void twoFingers(const Vec2& spread, bool lift = true) {
        // Computed once, because a zoom during the gesture may move the picture and the two
        // fingers must keep the same centre.
        const Vec2 c = emptySpot(_scene);
        touchBegin(c - Vec2(100, 0), 0);
        touchBegin(c + Vec2(100, 0), 1);
        touchMove(c - spread, 0);
        touchMove(c + spread, 1);
        // With lift false both fingers remain down, and the caller has to end touches 0 and 1.
        if (!lift) return;
        touchEnd(c + spread, 1);
        touchEnd(c - spread, 0);
    }

    // A finger put down where no item is, offered to the tutorial straight away (the scene's
    // swallower would keep it from a stage without goals).
    engine::RefPtr<engine::Touch> touchOnEmptySpot() const {
        // adoptRef takes over the reference that new created, so the touch is freed along with the
        // returned pointer. A caller passing get() must keep that pointer for the length of the
        // call.
        auto touch = engine::adoptRef(new engine::Touch());
        touch->setTouchInfo(0, emptySpot(_scene));
        return touch;
    }
    std::string tipsText() const {
        TutorialTips* tips = tutorial() ? tutorial()->getTips() : nullptr;
        return tips && tips->getLabel() ? tips->getLabel()->getString() : "";
    }
    // Looks the child up by name. A missing parent, a missing child and a child that is no spine
    // animation all give the same fallback, so callers can compare without testing for null.
    std::string spineFile(engine::Node* parent, const std::string& name) const {
        auto* spine = dynamic_cast<kavren::SpineAnimation*>(parent ? parent->getChildByName(name) : nullptr);
        return spine ? spine->getSkeletonFile() : "";
    }
    // Counts instead of looking up one child, so that a finger shown twice is noticed as well.
    int fingers() const {
        int n = 0;
        for (engine::Node* child : content()->getChildren()) n += child->getName() == GameTutorial::kFingerName;
        return n;
    }
    // Plays of the jump sound since the recorder was last cleared. Tests that loop over cases
    // clear it for each case.
    static int jumps() {
        const std::string jump = Sounds::effectPath(Sounds::kSfxTutorialJump);
        int n = 0;
        for (const auto& call : engine::AudioEngine::getCalls())
            n += call.kind == engine::AudioEngine::CallKind::Play && call.path == jump;
        return n;
    }
    bool buttonsShown() const {
        return _scene->getPauseButton()->isVisible() && _scene->getHintButton()->isVisible();
    }
    // Not the opposite of buttonsShown(): with one button visible and the other hidden, both
    // functions return false.
    bool buttonsHidden() const {
        return !_scene->getPauseButton()->isVisible() && !_scene->getHintButton()->isVisible();
    }
    // Looks at direct children of the scene. The dog gets there for its jump from the bubble to
    // the footer; the dogs in those two have other parents.
    std::vector<Daisy*> dogsOnScene() const {
        std::vector<Daisy*> dogs;
        for (engine::Node* child : _scene->getChildren())
            if (auto* dog = dynamic_cast<Daisy*>(child)) dogs.push_back(dog);
        return dogs;
    }

    // Not owned. Points to the scene entered last and is null until a test has started one.
    GameScene* _scene = nullptr;
};

// Checks the picture of the first step: what is dimmed, what is left clear, and where arrow and
// bubble stand on the screen.
TEST_F(GameTutorialTest, FindStepDimsAllButTheItemAndItsSlotAndPointsAtIt) {
    ASSERT_NE(begin(), nullptr);
    GameTutorial* t = tutorial();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getStep(), 1);
    EXPECT_EQ(t->getLocalZOrder(), 15);
    EXPECT_TRUE(buttonsHidden());
    EXPECT_FALSE(_scene->getFooter()->getDaisy()->isVisible());

    const Vec2 item = itemOnScreen(_scene, 1);
    auto* clipping = dynamic_cast<engine::ClippingNode*>(t->getChildByName(GameTutorial::kClippingName));
    ASSERT_NE(clipping, nullptr);
    // Inverted means that the mask is drawn everywhere except where the stencil is, which cuts the
    // two clear holes into the dimmed screen.
    EXPECT_TRUE(clipping->isInverted());
    EXPECT_FLOAT_EQ(clipping->getAlphaThreshold(), 0.5f);
    auto* mask = dynamic_cast<engine::LayerColor*>(clipping->getChildByName(GameTutorial::kMaskName));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getFillColor(), engine::Color4B(0, 0, 0, 205));
    // The screen stays clear only over the item and its footer slot.
    engine::Node* slot = _scene->getFooter()->getTutorialGoal();
    ASSERT_NE(slot, nullptr);
    // The slot belongs to a node in the footer, so its position has to be converted through its
    // parent before it is a point on the screen.
    const Vec2 slotAt = slot->getParent()->convertToWorldSpace(slot->getPosition());
    EXPECT_FALSE(clipping->containsWorldPoint(item));
    EXPECT_FALSE(clipping->containsWorldPoint(slotAt));
    EXPECT_TRUE(clipping->containsWorldPoint(emptySpot(_scene)));
    // One hole for the item and one for its slot.
    ASSERT_EQ(clipping->getStencil()->getChildrenCount(), 2u);

    EXPECT_EQ(spineFile(t, GameTutorial::kArrowName), "spine/tutorial/tutorial_1.json");
    engine::Node* arrow = t->getChildByName(GameTutorial::kArrowName);
    // The arrow stands 120 above the item. It is compared in world coordinates, since item and
    // tutorial lie in different node spaces.
    EXPECT_EQ(t->convertToWorldSpace(arrow->getPosition()), item + Vec2(0, 120));
    TutorialTips* tips = t->getTips();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tipsText(), kavren::L_STR("TUTORIAL_FIND"));
    // Comparing the bubble with L_STR would not reveal a missing text, as both sides would lack
    // it. The English table is therefore checked for all four keys.
    for (const char* key : {"TUTORIAL_FIND", "TUTORIAL_PINCH", "TUTORIAL_SWIPE", "TUTORIAL_LAST"})
        EXPECT_NE(kavren::englishString(key), "") << key;
    EXPECT_EQ(t->convertToWorldSpace(tips->getPosition()), item + Vec2(40, 320));
}

// Goes through the whole tutorial by touch and notes counter and text at each stop. The counter
// runs 1, 3, 4, 5, 6, 7 and ends at 8.
TEST_F(GameTutorialTest, TouchesWalkTheCounterFromFindToTheEnd) {
    ASSERT_NE(begin(), nullptr);
    struct Seen {
        int step;
        std::string tips;
    };
    std::vector<Seen> seen;
    // Besides recording, it checks that the tutorial does not count as shown yet, so that leaving
    // at any of these points would bring it back.
    auto note = [&] {
        seen.push_back({step(), tipsText()});
        EXPECT_FALSE(shown()) << "stored only at the end, seen at step " << step();
    };
    note();  // 1

    tapEmpty();
    EXPECT_EQ(step(), 1) << "a touch off the item is swallowed";
    EXPECT_EQ(_data->getHp(), 5);
    // This touch is let through, so the scene itself makes the find, and the counter goes from 1
    // straight to 3.
    tapItem(1);
    EXPECT_FALSE(_data->isCurrentGoal(1)) << "found through the scene";
    note();  // 3
    tick(kRemoval);
    EXPECT_EQ(tutorial()->getChildByName(GameTutorial::kArrowName), nullptr);
    EXPECT_FALSE(tutorial()->getTips()->isVisible());
    // Even a tap on a valid goal is refused while the picture is on its way to the pinch step.
    tapItem(2);
    EXPECT_TRUE(_data->isCurrentGoal(2)) << "counter 3 swallows";
    // kRemoval has already passed since the find, so this tick completes kToPinch and no more.
    tick(kToPinch - kRemoval);
    EXPECT_EQ(tutorial()->getChildByName(GameTutorial::kClippingName), nullptr);
    note();  // 4
    EXPECT_EQ(spineFile(tutorial(), GameTutorial::kArrowName), "spine/tutorial/tutorial_2.json");
    EXPECT_TRUE(tutorial()->getTips()->isVisible());

    // The fingers go from 200 to 300 apart. Their lift ends the step, and the counter moves on
    // once the arrow has faded.
    twoFingers({150, 0});
    tick(kPinchFade);
    note();  // 5
    EXPECT_EQ(tutorial()->getChildByName(GameTutorial::kArrowName), nullptr);
    engine::Node* finger = content()->getChildByName(GameTutorial::kFingerName);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(spineFile(content(), GameTutorial::kFingerName), "spine/tutorial/finger_click.json");
    EXPECT_EQ(finger->getLocalZOrder(), 999);
    // The finger hangs on the picture and would grow with its zoom. Its own scale is the inverse,
    // so the product of the two is 1.
    EXPECT_FLOAT_EQ(finger->getScale() * content()->getScale(), 1) << "its size on screen";
    EXPECT_EQ(finger->getPosition(), itemNode(_scene, 2)->getPosition());

    tick(0.3f);
    tapItem(2);
    EXPECT_FALSE(_data->isCurrentGoal(2));
    tick(kRemoval);
    EXPECT_EQ(fingers(), 0);
    // The finger is gone after a sixth of a second, but the counter waits out the full 1.8 s that
    // follow the find.
    EXPECT_EQ(step(), 5);
    tick(kAfterTap - kRemoval);
    note();  // 6
    EXPECT_NE(tutorial()->getChildByName(GameTutorial::kArrowLeftName), nullptr);
    EXPECT_NE(tutorial()->getChildByName(GameTutorial::kArrowRightName), nullptr);
    // The demonstration is an action on the picture itself, found by its tag. The next touch must
    // stop it.
    EXPECT_NE(content()->getActionByTag(GameTutorial::kSwipeTag), nullptr);

    tapEmpty();
    note();  // 7
    EXPECT_EQ(content()->getActionByTag(GameTutorial::kSwipeTag), nullptr);
    tick(kRemoval);
    EXPECT_EQ(tutorial()->getChildByName(GameTutorial::kArrowLeftName), nullptr);
    EXPECT_EQ(tutorial()->getChildByName(GameTutorial::kArrowRightName), nullptr);

    // Taken before the last touch, because tutorial() returns null once the scene has let go of
    // it.
    GameTutorial* last = tutorial();
    tapEmpty();
    EXPECT_EQ(last->getStep(), 8);
    EXPECT_TRUE(last->hasEnded());
    EXPECT_TRUE(shown());

    // At 3 and 5 the text is still the one of the step before: the bubble gets a new text when the
    // next step appears.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, kavren::L_STR("TUTORIAL_FIND")},  {3, kavren::L_STR("TUTORIAL_FIND")},
        {4, kavren::L_STR("TUTORIAL_PINCH")}, {5, kavren::L_STR("TUTORIAL_PINCH")},
        {6, kavren::L_STR("TUTORIAL_SWIPE")}, {7, kavren::L_STR("TUTORIAL_LAST")},
    };
    // Has to stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].step, expected[i].first) << i;
        EXPECT_EQ(seen[i].tips, expected[i].second) << i;
    }
}

// Follows the end frame by frame: what the scene gets back at once, the dog's jump, and the late
// unloading of the texture.
TEST_F(GameTutorialTest, EndHandsTheSceneBackAndTheDogJumpsIntoTheFooter) {
    ASSERT_NE(begin(), nullptr);
    toLast();
    ASSERT_EQ(step(), 7);
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(GameTutorial::kTexture), nullptr);
    Daisy* dog = tutorial()->getTips()->getDog();
    ASSERT_NE(dog, nullptr);
    // Kept in screen coordinates, because the dog changes its parent at the end and its local
    // position with it.
    const Vec2 dogOnScreen = dog->getParent()->convertToWorldSpace(dog->getPosition());
    Daisy* footerDog = _scene->getFooter()->getDaisy();
    const Vec2 footerDogAt = footerDog->getParent()->convertToWorldSpace(footerDog->getPosition());
    // One second is within the last step's two, and it lets the idle clock grow so that its reset
    // can be seen.
    tick(1);
    const float idle = _scene->getHintIdleTime();
    EXPECT_GT(idle, 0);
    // Keeps the tutorial alive after it has removed itself, so that its missing parent can be
    // checked.
    engine::RefPtr<GameTutorial> t(tutorial());

    tapEmpty();
    // Read after the touch, so it is already a position in the scene, like the ones compared with
    // it during the jump.
    const Vec2 from = dog->getPosition();
    EXPECT_EQ(_scene->getTutorial(), nullptr) << "the scene forgets it at once";
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(_scene->getHintIdleTime(), 0);
    EXPECT_EQ(dog->getParent(), _scene) << "moved out of the bubble";
    EXPECT_EQ(_scene->convertToWorldSpace(dog->getPosition()), dogOnScreen) << "where it was on screen";
    EXPECT_EQ(jumps(), 1);
    EXPECT_EQ(dog->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack)->getAnimation()->getName(),
              "tutorial_fadeout");
    EXPECT_TRUE(shown());
    // Up 60 in the first sixth of a second, 57 aside in the first 7/30, then down into the footer.
    tick(1.0f / 6);
    EXPECT_NEAR(dog->getPositionY(), from.y + 60, 0.01f);
    EXPECT_GT(dog->getPositionX(), from.x);
    // One frame beyond a sixth of a second, which is when the tutorial has faded and leaves the
    // scene while the dog is still in the air.
    tick(kFrame);
    EXPECT_EQ(t->getParent(), nullptr) << "removed itself";
    // Fine frames up to the landing, where the fall is fastest.
    tick(0.6f - 1.0f / 6 - kFrame - 0.002f, 0.001f);
    // The jump is now at 0.598 s of its 0.6 s, so the dog must still be there.
    ASSERT_EQ(dogsOnScene().size(), 1u);
    EXPECT_LT(dog->getPosition().distance(_scene->convertToNodeSpace(footerDogAt)), 10) << "about to land";
    // The footer's own dog stays hidden until the landing, or two dogs would be seen at once.
    EXPECT_FALSE(footerDog->isVisible());
    tick(2 * kFrame);
    EXPECT_TRUE(dogsOnScene().empty()) << "gone once it lands";
    EXPECT_TRUE(footerDog->isVisible());
    // About 0.63 s after the end the texture is still loaded. The next tick goes past one second,
    // when it is dropped.
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(GameTutorial::kTexture), nullptr);
    tick(0.5f);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(GameTutorial::kTexture), nullptr)
        << "unloaded a second after the end";

    // The scene plays on as without a tutorial: a tap finds.
    tapItem(3);
    EXPECT_FALSE(_data->isCurrentGoal(3));
}

// The last step has a timer of two seconds. Whether it or a touch comes first, there must be
// exactly one end.
TEST_F(GameTutorialTest, LastStepEndsByTouchOrTimerWhicheverComesFirst) {
    struct Case {
        const char* name;
        float beforeTouch;  // < 0: no touch
    } cases[] = {
        {"a touch at once", 0},
        {"a touch just before the timer", 1.9f},
        {"the timer", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioEngine::clearCalls();
        // The previous case has stored the tutorial as shown, and the scene would start without
        // it.
        Settings::set(Settings::kTutorialShown, false);
        ASSERT_NE(begin(), nullptr);
        toLast();
        GameTutorial* t = tutorial();
        ASSERT_EQ(t->getStep(), 7);
        if (c.beforeTouch >= 0) {
            tick(c.beforeTouch);
            EXPECT_FALSE(t->hasEnded());
            tapEmpty();
            EXPECT_TRUE(t->hasEnded());
        } else {
            // One frame short of the two seconds; the next tick of two frames goes just past them.
            tick(2.0f - kFrame);
            EXPECT_FALSE(t->hasEnded());
            tick(2 * kFrame);
            EXPECT_TRUE(t->hasEnded());
        }
        // Read before the long tick. The tutorial is still fading here and removes itself soon
        // after.
        EXPECT_EQ(t->getStep(), 8);
        // Long enough for the timer to have fired in the touch cases too, so a second end would
        // add a second jump.
        tick(3);
        EXPECT_EQ(jumps(), 1) << "one end";
        EXPECT_EQ(_scene->getTutorial(), nullptr);
        EXPECT_TRUE(shown());
    }
}

TEST_F(GameTutorialTest, TheEndRunsOnceHoweverOftenItIsAskedFor) {
    ASSERT_NE(begin(), nullptr);
    toLast();
    GameTutorial* t = tutorial();
    tapEmpty();
    ASSERT_TRUE(t->hasEnded());
    EXPECT_EQ(_scene->getTutorial(), nullptr) << "the scene has taken over";
    // Less than the sixth of a second after which the tutorial is removed, so the calls below
    // reach one that has ended but still exists.
    tick(0.1f);  // still there, fading
    ASSERT_NE(t->getParent(), nullptr);
    // Has to be above 0, otherwise another reset of the clock would go unnoticed.
    const float idle = _scene->getHintIdleTime();
    ASSERT_GT(idle, 0);
    // The last step's timer or a second end while it fades: nothing more.
    t->showNextStep();
    t->endTutorial();
    EXPECT_EQ(t->getStep(), 8);
    EXPECT_EQ(_scene->getHintIdleTime(), idle) << "the scene's clock not reset again";
    // An ended tutorial takes no touches, although it is still in the scene.
    EXPECT_FALSE(t->onTouchBegin(touchOnEmptySpot().get())) << "touches go to the scene";
    tick(3);
    EXPECT_EQ(jumps(), 1);
    EXPECT_EQ(_scene->getTutorial(), nullptr);
}

TEST_F(GameTutorialTest, SwipeDemonstrationRunsToTheLastStepUnlessATouchSkipsIt) {
    ASSERT_NE(begin(), nullptr);
    toSwipe();
    ASSERT_EQ(step(), 6);
    EXPECT_FLOAT_EQ(content()->getScale(), _scene->getPicture()->getBaseScale()) << "zoom given back";
    tick(0.3f);
    EXPECT_LT(content()->getPosition().distance(_scene->getPicture()->getBasePosition()), 0.5f) << "position given back";
    const Vec2 rest = content()->getPosition();
    // With the 0.3 s before, this is 1.5 s into the step: the picture is at the far end of the
    // swipe, 300 to the left.
    tick(1.2f);
    EXPECT_NEAR(content()->getPositionX(), rest.x - 300, 0.5f);
    EXPECT_EQ(step(), 6);
    // The way back takes as long as the way out. The last step then appears by itself.
    tick(1.2f + kFrame);
    EXPECT_EQ(step(), 7) << "the demonstration's end shows the last step";
    EXPECT_NEAR(content()->getPositionX(), rest.x, 0.5f);
    // Nobody touches the screen here, so the last step's own timer ends the tutorial and stores it
    // as shown.
    tick(2.0f);
    EXPECT_TRUE(shown());

    // Skipped half way: the picture stays where the touch stopped it.
    Settings::set(Settings::kTutorialShown, false);
    ASSERT_NE(begin(), nullptr);
    toSwipe();
    // Half of the 1.2 s movement to the left, so the picture is away from its resting place when
    // the touch comes.
    tick(0.3f + 0.6f);
    const float x = content()->getPositionX();
    tapEmpty();
    EXPECT_EQ(step(), 7);
    // Shorter than the last step's two seconds, so the counter must still be 7 and the picture
    // where it was stopped.
    tick(1.5f);
    EXPECT_FLOAT_EQ(content()->getPositionX(), x);
    EXPECT_EQ(step(), 7) << "no second last step from the stopped demonstration";
}

// Each gesture at the pinch step, on a fresh level.
TEST_F(GameTutorialTest, PinchStepKeepsThePictureStillButForZoomAndAnyTouchEndEndsIt) {
    struct Case {
        const char* name;
        // Called after begin() and toPinch(), and it reads _scene through this, so it acts on the
        // scene of its own case.
        std::function<void()> gesture;
        bool zooms;
    } cases[] = {
        {"a one-finger drag",
         [this] { drag(emptySpot(_scene), emptySpot(_scene) + Vec2(200, 80)); }, false},
        {"a two-finger pan", [this] { twoFingers({100, 0}); }, false},
        {"a pinch", [this] { twoFingers({160, 0}); }, true},
        {"a single tap", [this] { tapEmpty(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(begin(), nullptr);
        toPinch();
        ASSERT_EQ(step(), 4);
        // The tutorial holds the picture in place during this step; the scene gives movement back
        // once the tap step is reached.
        ASSERT_FALSE(_scene->allowMovePicture());
        const Vec2 before = content()->getPosition();
        const float zoom = content()->getScale();
        c.gesture();
        // A zoom about the fingers also shifts the picture, so the position is compared just for
        // gestures that do not zoom.
        if (c.zooms)
            EXPECT_GT(content()->getScale(), zoom);
        else {
            EXPECT_FLOAT_EQ(content()->getScale(), zoom);
            EXPECT_EQ(content()->getPosition(), before);
        }
        EXPECT_EQ(_data->getHp(), 5) << "no wrong tap during the tutorial";
        // The end of the touch merely starts the fade of 13/30 s. The counter changes when that is
        // over.
        EXPECT_EQ(step(), 4) << "the arrow fades first";
        tick(kPinchFade);
        EXPECT_EQ(step(), 5);
        EXPECT_EQ(fingers(), 1);
        EXPECT_TRUE(_scene->allowMovePicture());
    }
}

TEST_F(GameTutorialTest, PinchEndsOnceHoweverOftenItIsEnded) {
    ASSERT_NE(begin(), nullptr);
    toPinch();
    // A zoom step ends the pinch with the fingers still down, their lift ends it again.
    twoFingers({160, 0}, false);
    engine::Node* arrow = tutorial()->getChildByName(GameTutorial::kArrowName);
    ASSERT_NE(arrow, nullptr);
    // Counted after the first end, so the running fade is included. Every later end must leave
    // this number as it is.
    const size_t fading = arrow->getNumberOfRunningActions();
    const Vec2 c = emptySpot(_scene);
    touchMove(c + Vec2(220, 0), 1);
    // Less than the 13/30 s of the fade, so the arrow still exists when its actions are counted
    // again.
    tick(0.2f);
    EXPECT_EQ(step(), 4);
    touchEnd(c + Vec2(220, 0), 1);
    touchEnd(c - Vec2(160, 0), 0);
    tutorial()->endPinch();
    EXPECT_EQ(arrow->getNumberOfRunningActions(), fading) << "later calls add no second fade";
    tick(kPinchFade);
    EXPECT_EQ(step(), 5);
    EXPECT_EQ(fingers(), 1);
    // Time enough for a second fade to finish. Had one been started, the counter would have gone
    // on from 5.
    tick(2 * kPinchFade);
    EXPECT_EQ(step(), 5) << "the tap step shown once, not followed by the swipe";
    EXPECT_EQ(tutorial()->getChildByName(GameTutorial::kArrowLeftName), nullptr);
}

TEST_F(GameTutorialTest, NextStartOfTheLevelShowsNoTutorial) {
    ASSERT_NE(begin(), nullptr);
    toLast();
    tapEmpty();
    // Lets jump and fade finish before the level is replaced.
    tick(2);
    ASSERT_TRUE(shown());
    _data = loadLevel(defaultItems(), defaultStages());
    GameScene* again = enter(_data.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTutorial(), nullptr);
    EXPECT_TRUE(again->getPauseButton()->isVisible());
    EXPECT_TRUE(again->getFooter()->getDaisy()->isVisible());
}

// The setting is written at the end and not on the way, so leaving at counter 6 starts over at 1.
TEST_F(GameTutorialTest, LeavingBeforeTheEndShowsTheWholeTutorialAgain) {
    ASSERT_NE(begin(), nullptr);
    toSwipe();
    _data = loadLevel(defaultItems(), defaultStages());
    _scene = enter(_data.get());
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_EQ(step(), 1);
}

TEST_F(GameTutorialTest, WithoutAnItemAtTheFirstStepNothingIsTaughtAndTheSceneStartsAsUsual) {
    _data = loadLevel(defaultItems(), defaultStages());
    // Goals not yet dealt: no tutorial item.
    auto bare = engine::adoptRef(new GameData(_puzzle.get()));
    // Loads the stage without dealing its goals, so the tutorial finds no item to point at when
    // the scene starts.
    bare->loadStage();
    _data = bare;
    _scene = enter(_data.get());
    ASSERT_NE(_scene, nullptr);
    EXPECT_EQ(_scene->getTutorial(), nullptr);
    // Stored as shown although nothing was taught, so later starts do not try again.
    EXPECT_TRUE(shown());
    EXPECT_TRUE(buttonsShown());
    EXPECT_TRUE(_scene->getFooter()->getDaisy()->isVisible());
    EXPECT_EQ(kavren::findChildById<engine::Node>(_scene, GameTutorial::kClippingName), nullptr);
    for (engine::Node* child : _scene->getRoot()->getChildren())
        EXPECT_EQ(dynamic_cast<GameTutorial*>(child), nullptr);
    EXPECT_EQ(jumps(), 0) << "no bubble, no jump";
}

// A later step whose item is gone runs the whole end sequence.
TEST_F(GameTutorialTest, MissingItemLaterEndsWithTheFullSequence) {
    // Finds the stage's other goals through the scene, as a stray path could.
    auto findAllGoals = [this] {
        // Takes the first open goal each time. The loop ends because onGoalFound() removes that
        // goal from the current ones.
        while (!_data->getCurrentGoals().empty())
            _scene->onGoalFound(itemNode(_scene, _data->getCurrentGoals().front().id));
    };
    struct Case {
        const char* name;
        scene_test::json stages;
        std::function<void()> act;
        // The counter stays where the missing item was noticed: such an end does not move it to 8
        // as the last step does.
        int endedAt;
    } cases[] = {
        {"the pinch step after the level's only goal", scene_test::json::array({scene_test::json::array({1})}),
         [this] {
             tapItem(1);
             // The only goal is already found, so when the pinch step is due there is no item for
             // it, and the tutorial ends with the counter still at 3.
             tick(kToPinch);
         },
         3},
        {"the tap step", defaultStages(),
         [this, findAllGoals] {
             toPinch();
             findAllGoals();
             tutorial()->endPinch();
             // The missing item is noticed when the fade is over and the tap step looks for its
             // target, hence an end at 4 and not at 5.
             tick(kPinchFade);
         },
         4},
        {"a touch at the find step", defaultStages(),
         [this, findAllGoals] {
             findAllGoals();
             // The touch ends the tutorial and is not swallowed, so the player's tap still counts
             // in the scene.
             EXPECT_FALSE(tutorial()->onTouchBegin(touchOnEmptySpot().get())) << "goes on to the scene";
         },
         1},
        {"a touch at the tap step", defaultStages(),
         [this, findAllGoals] {
             toTap();
             findAllGoals();
             EXPECT_FALSE(tutorial()->onTouchBegin(touchOnEmptySpot().get()));
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioEngine::clearCalls();
        // Each case ends the tutorial and thereby stores it as shown; without this reset the next
        // one would have none.
        Settings::set(Settings::kTutorialShown, false);
        ASSERT_NE(begin(c.stages), nullptr);
        GameTutorial* t = tutorial();
        ASSERT_NE(t, nullptr);
        // The raw pointer is used after the tutorial has left the scene, so something has to keep
        // the object alive.
        engine::RefPtr<GameTutorial> kept(t);
        c.act();
        EXPECT_TRUE(t->hasEnded());
        EXPECT_EQ(t->getStep(), c.endedAt);
        EXPECT_TRUE(buttonsShown());
        EXPECT_TRUE(shown());
        EXPECT_EQ(jumps(), 1) << "the dog jumps from the bubble";
        // The case at the tap step had a finger on the picture. The end has to remove it at once,
        // not with the fade.
        EXPECT_EQ(fingers(), 0);
        // One second covers both the fade of a sixth and the jump of 0.6 s, after which the
        // footer's dog is visible again.
        tick(1);
        EXPECT_EQ(_scene->getTutorial(), nullptr);
        EXPECT_EQ(t->getParent(), nullptr);
        EXPECT_TRUE(_scene->getFooter()->getDaisy()->isVisible());
    }
}

}  // namespace
