// The coin shop: its statistics and route, the coin display above it while open, the cards, and
// the free good paid after the video through the flying coins.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Classes/AdManager.h"
#include "Classes/CoinHud.h"
#include "Classes/IapManager.h"
#include "Classes/ShopDialog.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "bridge/MelvoAds.h"
#include "engine/label/Label.h"
#include "engine/platform/JavaCalls.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/widget/FlatButton.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

using kavren::exp::IapRoute;

// Parameters of the events named `name`, in the order sentTo gives them. An event sent without
// parameters still adds a null entry, so the size of the result counts events and not parameter
// sets.
std::vector<nlohmann::json> sent(const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& event : stats_test::sentTo("firebase"))
        if (event.name == name) found.push_back(event.params.value_or(nlohmann::json()));
    return found;
}

// First argument of the recorded showAd calls, in call order. A call without arguments, or with
// another type in first place, throws here instead of being skipped, so a changed signature fails
// the test.
std::vector<int> adsShown() {
    std::vector<int> placements;
    for (const engine::JavaCall& call : engine::JavaCalls::getCalls(melvo::kMelvoAdsClass, "showAd"))
        placements.push_back(std::get<int32_t>(call.args.at(0)));
    return placements;
}

// Looks at direct children alone and returns the first shop it meets. Null is how the tests
// recognise that no shop is open.
ShopDialog* shopIn(engine::Node* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* shop = dynamic_cast<ShopDialog*>(child)) return shop;
    return nullptr;
}

class ShopDialogTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        zkui::DataStores::getDefault()->setPropStore(&store);
        store.sync(zkui::kPropTypeCoin, 200);
        // Whatever this access records, if it is the first, is wiped by the two clears below, so a
        // test counts just its own calls and events.
        IapManager::shared();
        engine::JavaCalls::clearCalls();
        stats_test::clearSent();
        _scene = runScene();
    }
    void TearDown() override {
        _scene->removeAllChildren();
        // The shared DataStores holds a plain pointer to a member of this fixture. It has to be
        // reset before the fixture is destroyed, or it would dangle into the next test.
        zkui::DataStores::getDefault()->setPropStore(nullptr);
        EngineTest::TearDown();
    }
    CoinHud* addHud(int route) {
        auto* hud = kavren::make<CoinHud>(_scene);
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // noted here, null is returned, and the callers assert on the pointer themselves.
        EXPECT_NE(hud, nullptr);
        if (!hud) return nullptr;
        hud->setRoute(route);
        hud->setPositionX(200);
        return hud;
    }

    zkui::PropStore store;
    engine::Scene* _scene = nullptr;
};

TEST_F(ShopDialogTest, RouteNames) {
    EXPECT_EQ(IapManager::getRouteStr(kavren::exp::kRouteUnknown), "Unknown");
    EXPECT_EQ(IapManager::getRouteStr(kavren::exp::kRouteHomeShop), "HomeShop");
    EXPECT_EQ(IapManager::getRouteStr(kavren::exp::kRouteHomeCoinHud), "HomeCoinHud");
    EXPECT_EQ(IapManager::getRouteStr(kavren::exp::kRouteDoneCoinHud), "DoneCoinHud");
    // Numbers without a named route, on either side of the range, give an empty string and not
    // "Unknown", which belongs to kRouteUnknown.
    EXPECT_EQ(IapManager::getRouteStr(static_cast<IapRoute>(4)), "");
    EXPECT_EQ(IapManager::getRouteStr(static_cast<IapRoute>(-1)), "");
}

TEST_F(ShopDialogTest, TappingTheDisplayOpensTheShopWithItsRoute) {
    for (IapRoute route : {kavren::exp::kRouteUnknown, kavren::exp::kRouteHomeCoinHud, kavren::exp::kRouteDoneCoinHud}) {
        SCOPED_TRACE(route);
        // Events from the round before are dropped, so the exact count of one shop_show below
        // belongs to this route alone.
        stats_test::clearSent();
        CoinHud* hud = addHud(route);
        ASSERT_NE(hud, nullptr);
        tapNode(hud);
        ShopDialog* shop = shopIn(_scene);
        ASSERT_NE(shop, nullptr);
        // 500 lies between the two heights of the display: 600 while it is raised and 499 once it
        // is given back.
        EXPECT_EQ(shop->getLocalZOrder(), 500);
        EXPECT_EQ(shop->getRoute(), route);
        EXPECT_EQ(shop->getBgOpacity(), 216);
        EXPECT_EQ(IapManager::shared()->getCurrentRoute(), route);
        const auto shows = sent("shop_show");
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0].value("route", ""), IapManager::getRouteStr(route));
        tapNode(hud);
        EXPECT_EQ(sent("shop_show").size(), 1u) << "the raised display is disabled: no second shop";
        // The shop has to be gone before the next round, because shopIn returns the first one it
        // finds and would hand back this one with the old route.
        shop->removeFromParent();
        hud->removeFromParent();
    }
    // The home scene's shop button opens it directly.
    stats_test::clearSent();
    ASSERT_NE(kavren::show<ShopDialog>(kavren::exp::kRouteHomeShop), nullptr);
    ASSERT_EQ(sent("shop_show").size(), 1u);
    EXPECT_EQ(sent("shop_show")[0].value("route", ""), "HomeShop");
}

TEST_F(ShopDialogTest, DisplayStaysAboveWhileOpenAndIsGivenBackOnClose) {
    CoinHud* hud = addHud(kavren::exp::kRouteHomeCoinHud);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->getAddIcon(), nullptr);
    auto* shop = kavren::show<ShopDialog>(kavren::exp::kRouteHomeCoinHud);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getRaisedCoinHud(), hud);
    EXPECT_EQ(hud->getLocalZOrder(), 600);
    // Raised above the shop, the display could still be tapped, so it is disabled, and its add
    // icon is hidden to match.
    EXPECT_FALSE(hud->isEnabled());
    EXPECT_FALSE(hud->getAddIcon()->isVisible());

    tick(0.5f);
    kavren::test::tapId(shop, ShopDialog::kCloseButtonName);
    // The state is checked a second after the tap, once closing has run its course, not in the
    // frame of the tap.
    tick(1.0f);
    EXPECT_EQ(shopIn(_scene), nullptr);
    EXPECT_EQ(hud->getLocalZOrder(), 499);
    EXPECT_TRUE(hud->isEnabled());
    EXPECT_TRUE(hud->getAddIcon()->isVisible());
    tapNode(hud);
    EXPECT_NE(shopIn(_scene), nullptr) << "enabled again";
}

TEST_F(ShopDialogTest, OpensWithoutADisplay) {
    auto* shop = kavren::show<ShopDialog>(kavren::exp::kRouteHomeShop);
    ASSERT_NE(shop, nullptr);
    // With no display in the scene there is nothing to raise or give back, and the shop must open
    // with its content complete all the same.
    EXPECT_EQ(shop->getRaisedCoinHud(), nullptr);
    EXPECT_NE(kavren::findChildById(shop->getContent(), ShopDialog::kCloseButtonName), nullptr);
}

TEST_F(ShopDialogTest, CardsStandByIndex) {
    const auto goods = IapManager::shared()->getGoodsData();
    ASSERT_EQ(goods.size(), 1u);
    EXPECT_EQ(goods[0].kind, 0);
    EXPECT_EQ(goods[0].id, "mirkolane.coin.ad.100");
    EXPECT_EQ(goods[0].background, "shop/img_bg_blue.png");
    EXPECT_EQ(goods[0].image, "shop/img_coins_1.png");
    EXPECT_EQ(goods[0].amount, 100);
    EXPECT_TRUE(IapManager::shared()->isGetByWatchVideo("mirkolane.coin.ad.100"));
    // This id begins with the whole of the valid one, so comparing by prefix would wrongly accept
    // it.
    EXPECT_FALSE(IapManager::shared()->isGetByWatchVideo("mirkolane.coin.ad.1000"));

    auto* shop = kavren::show<ShopDialog>(kavren::exp::kRouteHomeShop);
    ASSERT_NE(shop, nullptr);
    engine::Node* content = shop->getContent();
    std::vector<GoodsItem*> cards;
    // The content has other children, such as the close button. The cards are picked out by type
    // and keep their child order, which the loop below pairs with the goods by index.
    for (engine::Node* child : content->getChildren())
        if (auto* card = dynamic_cast<GoodsItem*>(child)) cards.push_back(card);
    ASSERT_EQ(cards.size(), goods.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        GoodsItem* card = cards[i];
        EXPECT_EQ(card->getData().id, goods[i].id);
        EXPECT_EQ(card->getContentSize(), engine::Size(204, 266));
        // A node's position is that of its anchor and y grows upwards, so both edges are worked
        // out from it. With an anchor of (0.5, 0.5), left is x - 102 and top is the content height
        // - y - 133.
        const float left = card->getPositionX() - card->getAnchorPoint().x * 204;
        const float top = content->getContentSize().height - card->getPositionY() - (1 - card->getAnchorPoint().y) * 266;
        // Three cards to a row: the step of 209 is the card's 204 plus a gap of 5, and 273 is 266
        // plus 7. The single good stands at (32, 88); index 4 would stand at (241, 361).
        EXPECT_FLOAT_EQ(left, 32 + 209 * static_cast<float>(i % 3));
        EXPECT_FLOAT_EQ(top, 88 + 273 * static_cast<float>(i / 3));
        auto* buy = kavren::findChildById<kavren::FlatButton>(card, GoodsItem::kBuyButtonName);
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->getText(), "FREE");
        EXPECT_EQ(buy->getIconName(), GoodsItem::kAdIcon);
        EXPECT_EQ(buy->getContentSize(), engine::Size(172, 70));
    }
}

TEST_F(ShopDialogTest, FreeCardPaysAHundredCoinsAfterTheVideo) {
    CoinHud* hud = addHud(kavren::exp::kRouteDoneCoinHud);
    ASSERT_NE(hud, nullptr);
    auto* shop = kavren::show<ShopDialog>(kavren::exp::kRouteDoneCoinHud);
    ASSERT_NE(shop, nullptr);
    tick(0.5f);
    auto* buy = kavren::findChildById<kavren::FlatButton>(shop->getContent(), GoodsItem::kBuyButtonName);
    ASSERT_NE(buy, nullptr);
    tapNode(buy);

    const auto clicks = sent("buy_click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].value("product", ""), "mirkolane.coin.ad.100");
    EXPECT_EQ(clicks[0].value("route", ""), "DoneCoinHud");
    EXPECT_EQ(clicks[0].value("currency", ""), "USD");
    ASSERT_TRUE(clicks[0].contains("value"));
    // The type is checked apart from the amount, because an integer 0 would also pass the
    // comparison with 0.0 below.
    EXPECT_TRUE(clicks[0]["value"].is_number_float());
    EXPECT_EQ(clicks[0]["value"].get<double>(), 0.0);
    // Comparing the whole list also proves that one tap asks for one video, at placement 16.
    EXPECT_EQ(adsShown(), std::vector<int>{16});
    EXPECT_EQ(store.get(zkui::kPropTypeCoin), 200) << "nothing before the video ends";

    // The video ends rewarded after the shop was closed: the coins fly to the display all the same.
    shop->dismiss();
    tick(1.0f);
    ASSERT_EQ(shopIn(_scene), nullptr);
    // Completed has to come before closed: the closed call alone pays nothing, as the next test
    // shows.
    AdManager::shared()->onRewardAdCompleted();
    AdManager::shared()->onRewardAdClosed();
    EXPECT_EQ(store.get(zkui::kPropTypeCoin), 200) << "credited as the coins fly";
    tick(1.0f);
    // 200 at the start plus the good's 100. The label is checked as well, because it must follow
    // the store.
    EXPECT_EQ(store.get(zkui::kPropTypeCoin), 300);
    EXPECT_EQ(hud->getCountLabel()->getString(), "300");
    const auto gets = sent("coins_get");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].value("way", ""), "rv");
    tick(3.0f);
    EXPECT_EQ(hud->getLocalZOrder(), 499);
    // The shop raised this display too, so a count of 0 shows that no raise is left over from the
    // shop or from the coins.
    EXPECT_EQ(hud->getRaiseCount(), 0);
}

TEST_F(ShopDialogTest, UnrewardedVideoAndOtherPlacementsPayNothing) {
    // An id the manager does not know must not reach the ad call at all.
    IapManager::shared()->pay("mirkolane.coin.ad.1000");
    EXPECT_TRUE(adsShown().empty());
    IapManager::shared()->pay(IapManager::kCoinsForVideoId);
    AdManager::shared()->onRewardAdClosed();
    // A reward for placement 9 is not the one this good asks for, which is 16, so it must not be
    // taken for the awaited payment.
    IapManager::shared()->onRewardReceived(9);
    // Longer than the one second in which the rewarded case is credited, so a late payment would
    // be caught as well.
    tick(2.0f);
    EXPECT_EQ(store.get(zkui::kPropTypeCoin), 200);
}

}  // namespace
