// The ad badge and the light sweep taken away by other code: the kit button forgets them and
// makes them again when asked.
#include <gtest/gtest.h>

#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Size;
using engine::Vec2;
using zkui::UnifiedButton;

class UnifiedButtonPartsTest : public engine::test::EngineTest {
protected:
    UnifiedButton* makeButton() {
        auto* button = kavren::make<UnifiedButton>(runScene());
        button->setContentSize(Size(300, 122));
        button->setPosition(Vec2(300, 400));
        return button;
    }
};

TEST_F(UnifiedButtonPartsTest, ARemovedBadgeIsForgottenAndShownAnewOnRequest) {
    UnifiedButton* button = makeButton();
    button->showAdLabel(true);
    engine::Sprite* first = button->getAdBadge();
    ASSERT_NE(first, nullptr);
    first->removeFromParent();
    EXPECT_EQ(button->getAdBadge(), nullptr);
    button->showAdLabel(false);  // nothing to hide
    tapNode(button);             // the looks run without the badge

    button->showAdLabel(true);
    engine::Sprite* second = button->getAdBadge();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getParent(), button);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(UnifiedButtonPartsTest, ARemovedSweepIsForgottenAndOnlyTheNewOneSweeps) {
    UnifiedButton* button = makeButton();
    button->runFlashLightAnimation();
    engine::RefPtr<engine::ClippingNode> old = button->getFlashLight();
    ASSERT_NE(old, nullptr);
    engine::RefPtr<engine::Node> oldLight = old->getChildren().at(0);
    old->removeFromParent();
    EXPECT_EQ(button->getFlashLight(), nullptr);

    button->runFlashLightAnimation();
    engine::ClippingNode* clip = button->getFlashLight();
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip, old.get());
    engine::Node* light = clip->getChildren().at(0);
    tick(1.1f);  // both pulses are over at 0.8 s: the new sweep is half way, the removed one stays put
    EXPECT_GT(light->getPosition().x, -200);
    EXPECT_EQ(oldLight->getPosition(), Vec2(-200, 0));
    EXPECT_EQ(light->getNumberOfRunningActions(), 1u);
}

}  // namespace
