/*
 * Checks an invisible shield node that takes touches, and by default the back keys, before the
 * nodes drawn below it get them. Each test adds a counting probe to the scene first and the shield
 * after it, since siblings of equal z are drawn in the order they were added and the topmost
 * listener is served first. Taps and keys are then sent, and the probe's counters tell what came
 * through.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/widget/ShallowTouches.h"
#include "tests/framework/overlays/OverlayProbe.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

using kavren::ShallowTouches;

class ShallowTouchesTest : public EngineTest {};

TEST_F(ShallowTouchesTest, TakesEveryTouchWhereverItLandsAndReportsItsEnd) {
    auto* scene = runScene();
    auto* below = OverlayProbe::create(scene);
    auto* shield = kavren::make<ShallowTouches>(scene);
    ASSERT_NE(shield, nullptr);
    int ended = 0;
    shield->setTouchEndCallback([&] { ++ended; });

    // The shield has no size: the far corners count as much as its own origin.
    const Vec2 points[] = {{0, 0}, {375, 800}, {749, 1624}, {-50, 3000}};
    for (const Vec2& p : points) tap(p);
    EXPECT_EQ(ended, 4);
    EXPECT_EQ(below->touchesBegan, 0);

    // Moves and cancels of a taken touch reach nobody else either.
    touchBegin({10, 10});
    // A cancel is not an end: the callback count stays at the 4 taps made above.
    touchMove({300, 300});
    touchCancel({300, 300});
    EXPECT_EQ(below->touchesBegan, 0);
    EXPECT_EQ(ended, 4);
}

TEST_F(ShallowTouchesTest, StopsOnlyNodesDrawnBelowIt) {
    auto* scene = runScene();
    auto* below = OverlayProbe::create(scene);
    kavren::make<ShallowTouches>(scene);
    auto* above = OverlayProbe::create(scene);
    // The upper probe counts the touch but does not claim it, so the touch travels on and the 0 of
    // the lower probe is due to the shield alone.
    above->claimTouches = false;
    tap({100, 100});
    EXPECT_EQ(above->touchesBegan, 1);
    EXPECT_EQ(below->touchesBegan, 0);

    // A shield at z 1000 inside a dialog is served before the dialog itself.
    auto* dialog = OverlayProbe::create(scene);
    // Made without a parent so that it can be added with a z of its own on the next line.
    auto* inner = kavren::make<ShallowTouches>(nullptr);
    dialog->addChild(inner, 1000);
    tap({100, 100});
    // A child with a positive z is drawn over its parent and so is offered the touch before it.
    EXPECT_EQ(dialog->touchesBegan, 0);
}

// One key sent past a shield. The field passes says whether the probe below should see it, with
// swallowBackKey as the shield's setting.
struct KeyCase {
    int code;
    bool swallowBackKey;
    bool passes;
    friend std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
        return out << "key " << c.code << (c.swallowBackKey ? " swallowing" : " passing");
    }
};

class ShallowTouchesKeyTest : public ShallowTouchesTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ShallowTouchesKeyTest, StopsTheBackKeysUnlessToldOtherwise) {
    const KeyCase& c = GetParam();
    auto* scene = runScene();
    auto* below = OverlayProbe::create(scene);
    auto* shield = kavren::make<ShallowTouches>(scene);
    shield->setSwallowBackKey(c.swallowBackKey);
    keyPress(c.code);
    keyRelease(c.code);
    // Press and release must share one fate, as a node that saw only one of them would be left
    // with half a key stroke.
    int expected = c.passes ? 1 : 0;
    EXPECT_EQ(below->keysPressed, expected);
    EXPECT_EQ(below->keysReleased, expected);
}

// Codes 6 and 7 are stopped while swallowing is on and pass when it is off. Codes 9, 10 and 11
// pass even while it is on.
INSTANTIATE_TEST_SUITE_P(Keys, ShallowTouchesKeyTest,
                         ::testing::Values(KeyCase{6, true, false}, KeyCase{7, true, false}, KeyCase{9, true, true},
                                           KeyCase{10, true, true}, KeyCase{11, true, true},
                                           KeyCase{6, false, true}, KeyCase{7, false, true}));

TEST_F(ShallowTouchesTest, ListensOnlyWhileInTheRunningScene) {
    auto* scene = runScene();
    auto* below = OverlayProbe::create(scene);
    auto* holder = Node::create();  // not in the scene yet
    // The shield has a parent, but that parent is in no scene, so both the tap and the key reach
    // the probe.
    auto* shield = kavren::make<ShallowTouches>(holder);
    tap({50, 50});
    keyBack();
    EXPECT_EQ(below->touchesBegan, 1);
    EXPECT_EQ(below->keysReleased, 1);

    // Adding the holder brings the shield into the scene with it, and from here the counts stay at
    // 1.
    scene->addChild(holder);
    tap({50, 50});
    keyBack();
    EXPECT_EQ(below->touchesBegan, 1);
    EXPECT_EQ(below->keysReleased, 1);

    // Taken out and put back: the listeners go and come again, once each.
    RefPtr<ShallowTouches> keep(shield);
    // Passing false takes the node out without the cleanup meant for good-bye, as it is to be put
    // back. The reference above keeps it alive while it has no parent.
    shield->removeFromParentAndCleanup(false);
    tap({50, 50});
    EXPECT_EQ(below->touchesBegan, 2);
    holder->addChild(shield);
    int ended = 0;
    shield->setTouchEndCallback([&] { ++ended; });
    tap({50, 50});
    EXPECT_EQ(below->touchesBegan, 2);
    // One tap gives one call. A listener left over from the first stay would have made it two.
    EXPECT_EQ(ended, 1);
}

// The callback removes the shield while its own touch is being handled, which may drop the scene's
// reference to it, so the shield must cope with being removed at that point.
TEST_F(ShallowTouchesTest, ACallbackMayRemoveTheShield) {
    auto* scene = runScene();
    auto* below = OverlayProbe::create(scene);
    auto* shield = kavren::make<ShallowTouches>(scene);
    shield->setTouchEndCallback([shield] { shield->removeFromParent(); });
    tap({200, 200});
    tick(0);
    // Only the probe is left on the scene.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    tap({200, 200});
    // The first tap was taken by the shield and the second reached the probe, which makes 1.
    EXPECT_EQ(below->touchesBegan, 1);
}

TEST_F(ShallowTouchesTest, TheLayoutElementMakesAShield) {
    auto* scene = runScene();
    auto* below = OverlayProbe::create(scene);
    auto* root = kavren::makeNodeWithXmlData(scene, R"(<Container><ShallowTouches id="shield"/></Container>)",
                                             nlohmann::json::object());
    ASSERT_NE(root, nullptr);
    // The typed lookup is non-null only if the element got its id and was built as the shield
    // class.
    EXPECT_NE(kavren::findChildById<ShallowTouches>(root, "shield"), nullptr);
    tap({300, 300});
    EXPECT_EQ(below->touchesBegan, 0);
}

}  // namespace
}  // namespace engine::test
