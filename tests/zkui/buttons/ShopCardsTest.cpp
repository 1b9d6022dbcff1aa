/*
 * Exercises the shop's bundle card and coin list item against a stubbed bundle source, so the
 * amounts on screen are known in advance. The fixture installs that source before each test; a
 * widget is then made on the running scene, and the tests read back its texts, sizes, positions
 * and price button. The press test goes through simulated touches in world coordinates. The amount
 * format has its own table test, which needs no scene.
 */
#include <string>

#include <gtest/gtest.h>

#include "Melvo/Classes/zkui/widget/buttons/PriceButton.h"
#include "Melvo/Classes/zkui/widget/buttons/ShopBundleCard.h"
#include "Melvo/Classes/zkui/widget/buttons/ShopBundles.h"
#include "Melvo/Classes/zkui/widget/buttons/ShopCoinListItem.h"
#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::test::EngineTest;

class ShopCardsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The source has to be in place before a widget is made, as the tests read the texts
        // straight after kavren::make. "starter" holds 1200 coins and 3 hints; another id gets an
        // empty list, which is how the tests reach the bundle that has no items.
        zkui::setShopBundleSource([](const std::string& id) -> std::vector<zkui::ShopItem> {
            if (id == "starter") return {{"coins", 1200}, {"hints", 3}};
            return {};
        });
    }
};

TEST(ShopItemAmountTest, CoinsReadAsTheNumberOtherPropsWithAnX) {
    struct Case {
        zkui::ShopItem item;
        const char* text;
    };
    // The row with 0 coins shows that nothing left still reads "0" and not an empty text.
    const Case cases[] = {{{"coins", 1200}, "1200"}, {{"hints", 3}, "x3"}, {{"coins", 0}, "0"}, {{"hammer", 10}, "x10"}};
    for (const Case& c : cases) EXPECT_EQ(zkui::formatShopItemAmount(c.item), c.text);
}

TEST_F(ShopCardsTest, BundleCardFillsItsLayoutAndFindsThePriceButton) {
    auto* card = kavren::make<zkui::ShopBundleCard>(runScene(), "shop/layout/bundle_card.xml", "starter",
                                                    nlohmann::json::object());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getContentSize(), Size(320, 420));
    engine::Node* root = kavren::findChildById(card, "bundle_card");
    ASSERT_NE(root, nullptr);
    // Half of 320 by 420: the layout's root sits in the middle of the card.
    EXPECT_EQ(root->getPosition(), Vec2(160, 210));
    EXPECT_EQ(kavren::findChildById<engine::Label>(card, "coins")->getString(), "1200");
    EXPECT_EQ(kavren::findChildById<engine::Label>(card, "hints")->getString(), "x3");
    ASSERT_NE(card->getPriceButton(), nullptr);
    EXPECT_EQ(card->getPriceButton(), kavren::findChildById<zkui::PriceButton>(card, "btn_price"));
}

TEST_F(ShopCardsTest, PressingTheCardHighlightsThePriceAndDimsTheCard) {
    auto* card = kavren::make<zkui::ShopBundleCard>(runScene(), "shop/layout/bundle_card.xml", "starter",
                                                    nlohmann::json::object());
    ASSERT_NE(card, nullptr);
    // With its lower left corner at (100, 100) the card reaches to (420, 520), so the touch at
    // (260, 450) lands inside it, at (160, 350) from that corner.
    card->setAnchorPoint(Vec2::ZERO);
    card->setPosition(Vec2(100, 100));
    touchBegin(Vec2(260, 450));
    EXPECT_TRUE(card->getPriceButton()->isHighlighted());
    EXPECT_EQ(card->getOpacity(), zkui::ShopBundleCard::kPressedOpacity);
    touchEnd(Vec2(260, 450));
    // The release has to undo both effects of the press, the highlight and the opacity.
    EXPECT_FALSE(card->getPriceButton()->isHighlighted());
    EXPECT_EQ(card->getOpacity(), 255);
}

TEST_F(ShopCardsTest, BundleCardWithoutItsLayoutFails) {
    EXPECT_EQ(kavren::make<zkui::ShopBundleCard>(runScene(), "shop/layout/missing.xml", "starter",
                                                 nlohmann::json::object()),
              nullptr);
}

TEST_F(ShopCardsTest, UnknownBundleLeavesTheLayoutTexts) {
    auto* card = kavren::make<zkui::ShopBundleCard>(runScene(), "shop/layout/bundle_card.xml", "nothing",
                                                    nlohmann::json::object());
    ASSERT_NE(card, nullptr);
    // The card is still made when the bundle is empty; only the amount stays as the layout left
    // it.
    EXPECT_EQ(kavren::findChildById<engine::Label>(card, "coins")->getString(), "");
}

TEST_F(ShopCardsTest, CoinListItemLaysOutIconAmountAndPrice) {
    auto* item = kavren::make<zkui::ShopCoinListItem>(runScene(), "shop/icon_coins.png", "starter");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(700, 112));
    ASSERT_NE(item->getBackground(), nullptr);
    EXPECT_EQ(item->getBackground()->getContentSize(), Size(700, 112));
    EXPECT_EQ(item->getBackground()->getPosition(), Vec2(350, 56));
    ASSERT_NE(item->getIcon(), nullptr);
    // Edges and middles are compared instead of positions, so the checks hold whatever the anchor
    // points are. The price button ends 12 before the right edge (700 - 12 = 688), and 56 is half
    // the height of 112.
    EXPECT_FLOAT_EQ(item->getIcon()->getBoundingBox().getMinX(), 38);
    EXPECT_FLOAT_EQ(item->getIcon()->getBoundingBox().getMidY(), 56);
    ASSERT_NE(item->getAmountLabel(), nullptr);
    EXPECT_EQ(item->getAmountLabel()->getString(), "1200");
    EXPECT_FLOAT_EQ(item->getAmountLabel()->getBoundingBox().getMinX(), 160);
    ASSERT_NE(item->getPriceButton(), nullptr);
    EXPECT_FLOAT_EQ(item->getPriceButton()->getBoundingBox().getMaxX(), 688);
    EXPECT_FLOAT_EQ(item->getPriceButton()->getBoundingBox().getMidY(), 56);
}

TEST_F(ShopCardsTest, CoinListItemBackgroundIsReplacedNotStacked) {
    auto* item = kavren::make<zkui::ShopCoinListItem>(runScene(), "shop/icon_coins.png", "none");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getAmountLabel()->getString(), "");
    engine::Node* first = item->getBackground();
    // Counted while the first background is in place. The same count afterwards means that the old
    // one left when the new one came.
    const size_t children = item->getChildrenCount();
    item->setBackground("shop/bundle_bg.png", engine::Rect(40, 40, 10, 10));
    EXPECT_NE(item->getBackground(), first);
    EXPECT_EQ(item->getChildrenCount(), children);
    EXPECT_EQ(item->getBackground()->getContentSize(), Size(700, 112));
}

}  // namespace
