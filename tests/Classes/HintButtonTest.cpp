// The hint button: its price tag follows the coin balance while it is on stage, its tag image
// follows the press, and each flash adds a glow and a sweep that leave after three rounds.
#include <string>

#include "Classes/GameProps.h"
#include "Classes/HintButton.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "engine/sprite/ClippingNode.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vec2;

// Each test starts with a running scene and the default prop store, both made in SetUp. Buttons go
// into that scene, and coin changes go through the store the button reads, so no test has to tell
// the button about a new balance.
class HintButtonTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
        _props = setUpDefaultPropStore();
    }
    // Reaches the wanted balance by adding the difference, so it is an ordinary change that
    // listeners hear: going from 150 to 10 adds -140.
    void setCoins(int coins) { _props->add(zkui::kPropTypeCoin, coins - _props->get(zkui::kPropTypeCoin), "test"); }
    HintButton* makeButton() {
        HintButton* button = kavren::make<HintButton>(_scene);
        // A failed creation is passed back as null, so that the caller's assertion can report it.
        if (button) button->setPosition(600, 200);
        return button;
    }
    static std::string tagText(const HintButton* b) { return b->getPriceLabel()->getString(); }

    engine::Scene* _scene = nullptr;
    zkui::PropStore* _props = nullptr;
};

TEST_F(HintButtonTest, TheTagShowsThePriceWithACoinOrAdForTooFewCoins) {
    struct Case {
        int coins;
        const char* text;
        bool coin;
    };
    // The price is 100 and a balance equal to it is enough: 100 still shows the coin, 99 already
    // shows the ad text.
    const Case cases[] = {{250, "100", true}, {100, "100", true}, {99, "AD", false}, {0, "AD", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("coins " + std::to_string(c.coins));
        setCoins(c.coins);
        HintButton* button = makeButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPriceTag()->getLocalZOrder(), 30);
        EXPECT_EQ(tagText(button), c.text);
        EXPECT_EQ(button->getCoinIcon()->isVisible(), c.coin);
        const float labelWidth = button->getPriceLabel()->getContentSize().width;
        // With the coin the tag grows with its label, by 58 on top of the text width; the ad tag
        // has the fixed width 80. The height is 40 in both forms.
        EXPECT_EQ(button->getPriceTag()->getContentSize(), engine::Size(c.coin ? labelWidth + 58 : 80, 40));
        button->removeFromParent();
    }
}

TEST_F(HintButtonTest, CoinsDroppingBelowThePriceSwitchTheTagAtOnceAndBack) {
    setCoins(100);
    HintButton* button = makeButton();
    // 100 - 1 = 99 is one coin short, and the tag must change within this call, as no tick
    // follows. Adding 1 brings it back to 100. With 400 more the balance is 500, yet the text
    // stays "100": it is the price, not the balance.
    _props->add(zkui::kPropTypeCoin, -1, zkui::kPropChangeWayUseInGame);
    EXPECT_EQ(tagText(button), "AD");
    EXPECT_FALSE(button->getCoinIcon()->isVisible());
    EXPECT_EQ(button->getPriceTag()->getContentSize(), engine::Size(80, 40));
    _props->add(zkui::kPropTypeCoin, 1, zkui::kPropChangeWayFree);
    EXPECT_EQ(tagText(button), "100");
    EXPECT_TRUE(button->getCoinIcon()->isVisible());
    _props->add(zkui::kPropTypeCoin, 400, zkui::kPropChangeWayRV);
    EXPECT_EQ(tagText(button), "100");
}

TEST_F(HintButtonTest, OffStageTheButtonNoLongerFollowsTheCoins) {
    setCoins(150);
    // This reference keeps the button alive after it leaves the scene; without it the removal
    // could destroy the button and the next checks would read freed memory.
    engine::RefPtr<HintButton> button(makeButton());
    button->removeFromParent();
    setCoins(10);
    // The balance is 10 by now, so the old text proves that the change did not reach the button.
    EXPECT_EQ(tagText(button.get()), "100");
    _scene->addChild(button.get());
    // A fresh change after the return to the scene shows that the button listens again.
    setCoins(20);
    EXPECT_EQ(tagText(button.get()), "AD");
    button->removeFromParent();
    button = nullptr;
    setCoins(300);  // a destroyed button is not told
}

TEST_F(HintButtonTest, PressingSwapsTheTagImageKeepingItsSizeAndReleaseRestoresIt) {
    setCoins(500);
    HintButton* button = makeButton();
    const engine::Size size = button->getPriceTag()->getContentSize();
    // Touches are given in world coordinates, so the button's own centre is converted first.
    const Vec2 centre = button->convertToWorldSpace(kavren::getCenter(button));
    touchBegin(centre);
    // Searching for the path, instead of comparing the whole name, accepts a resource name with
    // more text around it.
    EXPECT_NE(button->getPriceTag()->getResourceName().find("game/hint_count_click.png"), std::string::npos);
    EXPECT_EQ(button->getPriceTag()->getContentSize(), size);
    touchEnd(centre);
    EXPECT_NE(button->getPriceTag()->getResourceName().find("game/hint_count_nor.png"), std::string::npos);
    EXPECT_EQ(button->getPriceTag()->getContentSize(), size);
}

TEST_F(HintButtonTest, AFlashGlowsAndSweepsThreeTimesThenRemovesItsSprites) {
    HintButton* button = makeButton();
    // The button has children of its own, so the sprites of a flash are counted relative to this
    // number.
    const size_t before = button->getChildrenCount();
    button->runFlashAnimation();
    ASSERT_EQ(button->getChildrenCount(), before + 2);
    engine::Sprite* glow = nullptr;
    engine::ClippingNode* clip = nullptr;
    // The two new children are told apart from the button's own by image name for the glow and by
    // node type for the sweep.
    for (engine::Node* child : button->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getResourceName() == "game/img_hint_light.png")
            glow = sprite;
        if (auto* c = dynamic_cast<engine::ClippingNode*>(child)) clip = c;
    }
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(glow->getLocalZOrder(), 100);
    EXPECT_EQ(glow->getOpacity(), 0);
    EXPECT_EQ(clip->getLocalZOrder(), 1);
    // The stencil uses the button's own image, which keeps the moving light inside the button's
    // shape.
    auto* stencil = dynamic_cast<engine::Sprite*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->getResourceName(), "game/hint_nor.png");
    ASSERT_EQ(clip->getChildrenCount(), 1u);
    engine::Node* light = clip->getChildren().at(0);
    const float width = light->getContentSize().width;
    const float cx = button->getContentSize().width / 2;
    // The light starts one full width left of the centre.
    EXPECT_FLOAT_EQ(light->getPositionX(), cx - width);

    tick(0.3f);
    EXPECT_EQ(glow->getOpacity(), 255);
    EXPECT_GT(glow->getScale(), 0.8f);
    tick(0.75f);
    EXPECT_EQ(glow->getOpacity(), 0);
    EXPECT_NEAR(glow->getScale(), 1.4f, 1e-3);
    // The sweep has reached its end at 1.17 + 0.67 = 1.84 s. As 0.3 + 0.75 = 1.05 s have passed,
    // this tick of 0.84 s stops 0.05 s after that point.
    tick(1.17f + 0.67f - 1.05f + 0.05f);
    EXPECT_NEAR(light->getPositionX(), cx + width + button->getContentSize().width, 1);

    // A second flash overlaps the first with sprites of its own.
    button->runFlashAnimation();
    EXPECT_EQ(button->getChildrenCount(), before + 4);
    // The first flash is now 1.89 + 4.5 = 6.39 s old and gone, while the second, 4.5 s old, still
    // has its two sprites. The next 2.5 s end that one too.
    tick(4.5f);
    EXPECT_EQ(button->getChildrenCount(), before + 2);
    tick(2.5f);
    EXPECT_EQ(button->getChildrenCount(), before);
}

}  // namespace
