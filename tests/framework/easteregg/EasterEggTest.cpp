// The easter egg: the widened hit box, the run of taps without a time limit, what resets it, the
// dialog it opens and its report, and the arming once per life of the watched node.
#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "framework/base/KavrenConstants.h"
#include "framework/easteregg/EasterEggDialog.h"
#include "framework/easteregg/EasterEggTrigger.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/widget/FlatButton.h"
#include "tests/framework/easteregg/EasterEggFixture.h"

namespace easteregg_test {
namespace {

using kavren::EasterEggDetector;
using kavren::EasterEggDialog;
using kavren::EasterEggTrigger;

// The tests arm a trigger on a node in the scene, send it simulated taps, and read the outcome
// from the detector's count, the dialogs present on the scene and the number of reported events.
// The detector is reached through the static current() and its threshold is static too, so there
// is one armed state to look at, whichever node armed it.
class EasterEggTest : public HiddenTapsTest {
protected:
    // Time passes after every tap, the last one included. Nine taps at the default pause take 0.45
    // s, and a dialog opened by the last tap has already lived one pause on return.
    void tapTimes(const engine::Vec2& at, int times, float pause = 0.05f) {
        for (int i = 0; i < times; ++i) {
            tap(at);
            tick(pause);
        }
    }
    // Counts what is on the scene now. A dialog that is closing still counts until it is removed,
    // so tests let time pass before they expect 0.
    size_t dialogs() const { return onScene<EasterEggDialog>().size(); }
};

TEST_F(EasterEggTest, TheHitBoxIsWidenedToAtLeast100By80AboutTheCentre) {
    struct Case {
        const char* name;
        engine::Size size;
        engine::Vec2 offset;  // from the node's centre
        bool inside;
    };
    // Each dimension is widened on its own. Half of 100 x 80 is 50 and 40, and the edge itself
    // belongs to the box: x 50 hits, 51 misses. A 300 x 20 node keeps its half width of 150, so
    // 149 hits and 151 misses.
    const Case cases[] = {
        {"centre", {40, 20}, {0, 0}, true},
        {"widened right edge", {40, 20}, {50, 0}, true},
        {"past the widened right", {40, 20}, {51, 0}, false},
        {"widened left edge", {40, 20}, {-50, 0}, true},
        {"widened top edge", {40, 20}, {0, 40}, true},
        {"past the widened top", {40, 20}, {0, 41}, false},
        {"past the widened bottom", {40, 20}, {0, -41}, false},
        {"wide node keeps its width", {300, 20}, {149, 0}, true},
        {"past the wide node", {300, 20}, {151, 0}, false},
        {"tall node keeps its height", {40, 200}, {0, -99}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = target(c.size, engine::Vec2(300, 600));
        EXPECT_EQ(kavren::hitsWidenedBox(node, engine::Vec2(300, 600) + c.offset), c.inside);
        // The next case puts its node at the same point, so this one is taken away first.
        node->removeFromParent();
    }
}

TEST_F(EasterEggTest, TheBoxFollowsTheNodeInTheWorld) {
    auto* holder = engine::Node::create();
    holder->setPosition(100, 200);
    _scene->addChild(holder);
    auto* label = engine::Node::create();
    label->setContentSize(engine::Size(40, 20));
    label->setPosition(10, 10);  // anchor (0, 0): centre at (130, 220) in the world
    holder->addChild(label);
    // One unit inside the half extents of 50 and 40 about the world centre: (179, 259).
    EXPECT_TRUE(kavren::hitsWidenedBox(label, engine::Vec2(130 + 49, 220 + 39)));
    // Here (30, 20) is the label's centre in its holder's coordinates. The point (79, 59) would
    // hit if the holder's position were ignored, but the world box starts at (80, 180).
    EXPECT_FALSE(kavren::hitsWidenedBox(label, engine::Vec2(30 + 49, 20 + 39)));
}

TEST_F(EasterEggTest, TenTapsOpenTheDialogAndReportIt) {
    engine::Node* node = target();
    EasterEggTrigger::startTrigger(node, 10);
    tapTimes(node->getPosition(), 9);
    EXPECT_EQ(dialogs(), 0u);
    EXPECT_EQ(EasterEggDetector::current()->getCount(), 9);
    tap(node->getPosition() + engine::Vec2(45, -35));  // the tenth, inside the widened box
    EXPECT_EQ(dialogs(), 1u);
    EXPECT_EQ(eventCount("Easter_egg_shown"), 1u);
    // The count is back at 0 as soon as the dialog opens, with no time passed in between.
    EXPECT_EQ(EasterEggDetector::current()->getCount(), 0);
    EXPECT_EQ(onScene<EasterEggDialog>()[0]->getLocalZOrder(), kavren::kDialogZOrder);
}

TEST_F(EasterEggTest, ATouchBesideStartsTheCountAgain) {
    engine::Node* node = target();
    EasterEggTrigger::startTrigger(node, 10);
    tapTimes(node->getPosition(), 9);
    // 60 above the centre is beyond the widened half height of 40.
    tap(node->getPosition() + engine::Vec2(0, 60));  // beside the label
    EXPECT_EQ(EasterEggDetector::current()->getCount(), 0);
    // Had the first nine taps been kept, the first of these would be the tenth and open the
    // dialog.
    tapTimes(node->getPosition(), 9);
    EXPECT_EQ(dialogs(), 0u);
    tap(node->getPosition());
    EXPECT_EQ(dialogs(), 1u);
}

TEST_F(EasterEggTest, LongPausesBetweenTapsDoNotMatter) {
    engine::Node* node = target();
    EasterEggTrigger::startTrigger(node, 10);
    // The taps are 30 s apart, 270 s from first to last. Another 30 s pass after the tenth, so the
    // dialog also has to stay open by itself.
    tapTimes(node->getPosition(), 10, 30.0f);
    EXPECT_EQ(dialogs(), 1u);
}

TEST_F(EasterEggTest, TheThresholdIsTheTriggers) {
    engine::Node* node = target();
    EasterEggTrigger::startTrigger(node, 3);
    // startTrigger writes the static threshold, which is why it can be read without a detector
    // instance.
    EXPECT_EQ(EasterEggDetector::threshold, 3);
    tapTimes(node->getPosition(), 3);
    EXPECT_EQ(dialogs(), 1u);
}

TEST_F(EasterEggTest, TheTapsStillReachWhatLiesBelow) {
    std::vector<std::string> heard;
    listenBelow(heard);
    engine::Node* node = target();
    EasterEggTrigger::startTrigger(node, 10);
    tap(node->getPosition());
    EXPECT_EQ(EasterEggDetector::current()->getCount(), 1);
    // The detector counts the tap without swallowing it: the listener below gets both the start
    // and the end of the touch.
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(EasterEggTest, ArmedOncePerLifeOfTheNode) {
    engine::Node* first = target();
    EasterEggTrigger::startTrigger(first, 10);
    EasterEggDetector* armed = EasterEggDetector::current();
    ASSERT_NE(armed, nullptr);
    EXPECT_EQ(armed->getTarget(), first);
    // These four taps give the detector a count that must not carry over to the one armed later.
    tapTimes(first->getPosition(), 4);

    engine::Node* other = target(engine::Size(40, 20), engine::Vec2(300, 300));
    EasterEggTrigger::startTrigger(other, 2);  // already armed: nothing
    EXPECT_EQ(EasterEggDetector::current(), armed);
    // The ignored call must not leave its threshold of 2 behind either.
    EXPECT_EQ(EasterEggDetector::threshold, 10);

    // The detector lives as long as the node it watches. Removing the node clears current(), which
    // is what makes a new arming possible.
    first->removeFromParent();
    EXPECT_EQ(EasterEggDetector::current(), nullptr);
    // The refused call for this node was not kept for later, so its taps count for nothing until
    // startTrigger is called again.
    tapTimes(other->getPosition(), 10);
    EXPECT_EQ(dialogs(), 0u);

    EasterEggTrigger::startTrigger(other, 10);
    ASSERT_NE(EasterEggDetector::current(), nullptr);
    EXPECT_EQ(EasterEggDetector::current()->getCount(), 0);
    tapTimes(other->getPosition(), 10);
    EXPECT_EQ(dialogs(), 1u);
}

TEST_F(EasterEggTest, TheCountStartsAgainAfterEachDialog) {
    engine::Node* node = target();
    EasterEggTrigger::startTrigger(node, 10);
    tapTimes(node->getPosition(), 10);
    ASSERT_EQ(dialogs(), 1u);
    auto* dialog = onScene<EasterEggDialog>()[0];
    tick(1);
    tapNode(kavren::findChildById(dialog->getContent(), EasterEggDialog::kBackId));
    // The dialog leaves the scene some time after BACK is tapped, not at once.
    tick(2);
    ASSERT_EQ(dialogs(), 0u);
    // The tap on BACK must not count either. If it did, the ninth tap here would be the tenth and
    // open the dialog.
    tapTimes(node->getPosition(), 9);
    EXPECT_EQ(dialogs(), 0u);
    tapTimes(node->getPosition(), 1);
    EXPECT_EQ(dialogs(), 1u);
    EXPECT_EQ(eventCount("Easter_egg_shown"), 2u);
}

TEST_F(EasterEggTest, TheDialogShowsTheLogoTheWordAndTheQuotation) {
    auto* dialog = kavren::show<EasterEggDialog>();
    ASSERT_NE(dialog, nullptr);
    tick(1);
    engine::Node* box = dialog->getContent();
    const engine::Size visible = kavren::getVisibleSize();
    EXPECT_EQ(box->getContentSize(), engine::Size(550, 480));
    const engine::Rect frame = box->getBoundingBox();
    EXPECT_NEAR(frame.getMinX(), visible.width / 2 - 275, 0.01);
    // A centred box 480 high would start 240 below the middle of the screen. This one starts 150
    // below it, so the box sits 90 above centre.
    EXPECT_NEAR(frame.getMinY(), visible.height / 2 - 150, 0.01);
    auto* layer = dynamic_cast<engine::LayerColor*>(box);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor(), engine::Color3B(255, 255, 255));

    struct Text {
        const char* id;
        std::string text;
        float size;
        engine::Color3B colour;
        // Distance from the middle of the 480 high box, at y 240: the logo is at 365, the product
        // at 288 and the poem at 215.
        float aboveCentre;
    };
    const Text texts[] = {
        {"logo", kavren::kEasterEggLogo, 64, {70, 70, 71}, 125},
        {"product", "PRODUCT", 32, {70, 70, 71}, 48},
        {"poem", kavren::kEasterEggPoem, 20, {153, 164, 172}, -25},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.id);
        auto* label = kavren::findChildById<engine::Label>(box, t.id);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), t.text);
        EXPECT_FLOAT_EQ(kavren::getFontSize(label), t.size);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(t.colour.r, t.colour.g, t.colour.b, 255));
        EXPECT_NEAR(label->getPositionX(), 275, 0.01);
        EXPECT_NEAR(label->getPositionY(), 240 + t.aboveCentre, 0.01);
        // With the anchor in the middle, the positions checked above are those of the label's
        // centre.
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
    auto* poem = kavren::findChildById<engine::Label>(box, "poem");
    EXPECT_EQ(poem->getHorizontalAlignment(), engine::TextHAlignment::CENTER);

    auto* back = kavren::findChildById<kavren::FlatButton>(box, EasterEggDialog::kBackId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getText(), "BACK");
    EXPECT_EQ(back->getContentSize(), engine::Size(140, 60));
    // Measured from the bottom of the box, unlike the texts: 95 is 145 below its middle.
    EXPECT_NEAR(back->getPositionY(), 95, 0.01);
    EXPECT_NEAR(back->getPositionX(), 275, 0.01);
    EXPECT_EQ(back->getTextColor(), engine::Color4B(51, 51, 51, 255));
    EXPECT_NE(back->getUnderline(), nullptr);
    EXPECT_FLOAT_EQ(kavren::getFontSize(back->getLabel()), 40);
}

TEST_F(EasterEggTest, OnlyBackClosesTheDialog) {
    auto* dialog = kavren::show<EasterEggDialog>();
    tick(1);
    // Neither a touch near the screen's corner nor the back key may start the dismissal.
    tap(engine::Vec2(5, 5));
    keyBack();
    tick(1);
    EXPECT_EQ(dialogs(), 1u);
    EXPECT_FALSE(dialog->isDismissing());
    tapNode(kavren::findChildById(dialog->getContent(), EasterEggDialog::kBackId));
    // Dismissal starts with the tap itself, while removal from the scene needs the time that
    // follows.
    EXPECT_TRUE(dialog->isDismissing());
    tick(2);
    EXPECT_EQ(dialogs(), 0u);
}

}  // namespace
}  // namespace easteregg_test
