// The coin display: its layout from the balance, following "coins" while on stage, the coin
// arrival, the raise shared with the shop, the tap into the shop and the layout row.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Classes/CoinHud.h"
#include "Classes/ShopDialog.h"
#include "Classes/Sounds.h"
#include "Classes/StageZindleDialog.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "engine/audio/AudioEngine.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "tests/support/EngineTest.h"

namespace {

// Counts the recorded calls whose path belongs to this effect, each match adding 1. The log grows
// until clearCalls, so a test that needs an exact number clears it first.
int played(Sounds::EffectType type) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == Sounds::effectPath(type);
    return n;
}

// "+N" labels the arrival added to the display.
std::vector<engine::Label*> collectLabels(CoinHud* hud) {
    // The balance label is a child of the display too, so it is left out by address and what
    // remains are the labels of the arrival.
    std::vector<engine::Label*> found;
    for (engine::Node* child : hud->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label != hud->getCountLabel())
            found.push_back(label);
    return found;
}

// Looks at the scene's direct children, where the shop is shown. Null after a dismissal tells the
// test that the closing has finished.
ShopDialog* shopIn(engine::Node* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* shop = dynamic_cast<ShopDialog*>(child)) return shop;
    return nullptr;
}

// Gives each test a coin store of its own behind the default data stores, so balances neither come
// from nor reach other tests.
class CoinHudTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to come before any display is made, because the display reads its balance from the
        // default store. The stores get a plain pointer and the fixture keeps the object.
        zkui::DataStores::getDefault()->setPropStore(&store);
        engine::AudioEngine::clearCalls();
        _scene = runScene();
    }
    void TearDown() override {
        // Displays listen to the store while on stage, so they are taken off first, with the store
        // still in place. Only then is the pointer cleared, before the member itself is destroyed.
        _scene->removeAllChildren();
        zkui::DataStores::getDefault()->setPropStore(nullptr);
        EngineTest::TearDown();
    }
    // Sets the balance outright, whereas add in the tests below changes it by an amount.
    void setCoins(int coins) { store.sync(zkui::kPropTypeCoin, coins); }
    // Creates a display and puts it on stage at the given z order, which is also the order it must
    // return to after a raise.
    CoinHud* addHud(int z = CoinHud::kZOrder) {
        auto* hud = kavren::create<CoinHud>();
        EXPECT_NE(hud, nullptr);
        if (!hud) return nullptr;
        _scene->addChild(hud, z);
        hud->setPositionX(200);
        return hud;
    }

    zkui::PropStore store;
    engine::Scene* _scene = nullptr;
};

TEST_F(CoinHudTest, LaysOutFromTheBalanceWithinItsBounds) {
    struct Case {
        int coins;
        // The balance decides the offset: 18 up to 10 coins and 22 from 11 on, as the cases on
        // both sides of the step show.
        float labelOffset;  // right of the display's centre
    };
    for (const Case& c : {Case{0, 18}, Case{10, 18}, Case{11, 22}, Case{2000000000, 22}}) {
        SCOPED_TRACE(c.coins);
        setCoins(c.coins);
        CoinHud* hud = addHud();
        ASSERT_NE(hud, nullptr);
        engine::Label* label = hud->getCountLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(c.coins));
        const float width = label->getContentSize().width;
        const engine::Size size = hud->getContentSize();
        EXPECT_FLOAT_EQ(size.height, 70);
        // The display grows with its label between two limits. A label 60 wide gives 148, one of
        // 20 stays at 120 and one of 100 stops at 182.
        EXPECT_FLOAT_EQ(size.width, std::clamp(width + 88, 120.0f, 182.0f));
        EXPECT_GE(size.width, 120);
        EXPECT_LE(size.width, 182);
        // The small extra allows for rounding in the product of width and scale.
        EXPECT_LE(width * label->getScale(), 100.01f);
        // A label wider than 100 is shrunk to exactly 100, so one of 125 gets the scale 0.8;
        // shorter ones keep their size and are not stretched.
        EXPECT_FLOAT_EQ(label->getScale(), width > 100 ? 100 / width : 1.0f);
        EXPECT_FLOAT_EQ(label->getPositionX(), size.width / 2 + c.labelOffset);
        EXPECT_FLOAT_EQ(label->getPositionY(), 39);
        engine::Sprite* icon = hud->getCoinIcon();
        ASSERT_NE(icon, nullptr);
        // The icon's left edge, worked out from its anchor, stays 14 from the border however wide
        // the display becomes.
        EXPECT_FLOAT_EQ(icon->getPositionX() - icon->getAnchorPoint().x * icon->getContentSize().width, 14);
        EXPECT_FLOAT_EQ(icon->getPositionY(), 39);
        hud->removeFromParent();
    }
    setCoins(2000000000);
    // Guards the table above: if the font made even the longest number fit into 100, the scaling
    // branch would never be tried.
    EXPECT_GT(kavren::create<CoinHud>()->getCountLabel()->getContentSize().width, 100) << "the long case must scale";
}

TEST_F(CoinHudTest, FollowsCoinsOnlyWhileOnStage) {
    setCoins(5);
    auto* hud = kavren::create<CoinHud>();
    ASSERT_NE(hud, nullptr);
    // Holds a reference of its own, since removeFromParent would otherwise release the display and
    // leave the last checks reading freed memory.
    engine::RefPtr<CoinHud> keep(hud);
    EXPECT_EQ(hud->getName(), "coin_hud");
    EXPECT_EQ(hud->getLocalZOrder(), 499);
    EXPECT_FALSE(hud->isListening());
    store.add(zkui::kPropTypeCoin, 20, zkui::kPropChangeWayTest);
    // The store is at 25 now, but a display off stage does not listen and still shows 5.
    EXPECT_EQ(hud->getCountLabel()->getString(), "5");

    _scene->addChild(hud, hud->getLocalZOrder());
    EXPECT_TRUE(hud->isListening());
    EXPECT_EQ(hud->getCountLabel()->getString(), "25") << "entering catches up with the balance";
    store.add(zkui::kPropTypeCoin, 100, zkui::kPropChangeWayTest);
    EXPECT_EQ(hud->getCountLabel()->getString(), "125");

    // Leaving the stage must end the listening as well; the next coin takes the store to 126 while
    // the label stays at 125.
    hud->removeFromParent();
    EXPECT_FALSE(hud->isListening());
    store.add(zkui::kPropTypeCoin, 1, zkui::kPropChangeWayTest);
    EXPECT_EQ(hud->getCountLabel()->getString(), "125");
}

// In these cases one pulse stands for up to five coins: 5 give one, 6 give two and 20 give four. A
// count of zero is no arrival at all, with no raise, label or sound.
TEST_F(CoinHudTest, ArrivalPulsesByCountAndShowsTheAmount) {
    struct Case {
        int count;
        int pulses;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{5, 1}, Case{6, 2}, Case{20, 4}}) {
        SCOPED_TRACE(c.count);
        engine::AudioEngine::clearCalls();
        CoinHud* hud = addHud();
        ASSERT_NE(hud, nullptr);
        hud->showCoinCollect(100, c.count, 0.87f);
        // The raise happens at once, before the delay, so the display is already in front when the
        // coins reach it.
        EXPECT_EQ(hud->getLocalZOrder(), c.count < 1 ? 499 : 600);
        std::vector<engine::Label*> labels = collectLabels(hud);
        ASSERT_EQ(labels.size(), c.count < 1 ? 0u : 1u);
        if (c.count >= 1) {
            engine::Label* plus = labels.front();
            EXPECT_EQ(plus->getString(), "+100");
            EXPECT_EQ(plus->getOpacity(), 0);
            EXPECT_FLOAT_EQ(plus->getPositionX(), hud->getContentSize().width / 2);
            EXPECT_FLOAT_EQ(plus->getPositionY(), -75);
        }
        tick(0.5f);
        // Half a second is still short of the 0.87 s delay passed above.
        EXPECT_EQ(played(Sounds::kSfxCoinShine), 0) << "pulses wait for the delay";
        tick(0.5f);
        if (c.count >= 1) {
            ASSERT_EQ(collectLabels(hud).size(), 1u);
            EXPECT_EQ(collectLabels(hud).front()->getOpacity(), 255);
            // At one second the label is fully visible and has risen by 15, from -75 to -60.
            EXPECT_FLOAT_EQ(collectLabels(hud).front()->getPositionY(), -60);
        }
        tick(2.0f);
        // Three seconds in all are enough for the longest case, so the number of sounds is final
        // and the display must be back in its resting state.
        EXPECT_EQ(played(Sounds::kSfxCoinShine), c.pulses);
        EXPECT_EQ(hud->getLocalZOrder(), 499);
        EXPECT_TRUE(collectLabels(hud).empty());
        EXPECT_FLOAT_EQ(hud->getCoinIcon()->getScale(), 1);
        hud->removeFromParent();
    }
}

TEST_F(CoinHudTest, FindsTheDisplayOfTheRunningScene) {
    EXPECT_EQ(CoinHud::getCurrent(), nullptr);
    EXPECT_EQ(zkui::CoinHudProtocol::findCurrent(), nullptr);
    engine::Node* holder = engine::Node::create();
    _scene->addChild(holder);
    // Placed below a holder and not on the scene itself, so the search has to go deeper than the
    // scene's direct children.
    auto* hud = kavren::make<CoinHud>(holder);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(CoinHud::getCurrent(), hud);
    // The cast matters: with several base classes the protocol part can have another address than
    // the display, and it is this part that the lookup returns.
    EXPECT_EQ(zkui::CoinHudProtocol::findCurrent(), static_cast<zkui::CoinHudProtocol*>(hud));
    EXPECT_EQ(hud->getCoinIconWorldPosition(), hud->convertToWorldSpace(engine::Vec2(36, 12)));
}

// The arrival and the shop each raise the display; whichever ends last puts it back.
TEST_F(CoinHudTest, RaisesAreCountedSoTheLastEndingRestores) {
    // Two resting orders are tried, because the display must return to the one it had and not to a
    // fixed number.
    for (int z : {499, 501}) {
        for (bool shopClosesFirst : {true, false}) {
            SCOPED_TRACE(std::to_string(z) + (shopClosesFirst ? " shop closes during the pulses" : " pulses end first"));
            CoinHud* hud = addHud(z);
            ASSERT_NE(hud, nullptr);
            // Twenty coins give four pulses, long enough for the shop to open and close while they
            // run.
            hud->showCoinCollect(100, 20, 0.87f);
            auto* shop = kavren::show<ShopDialog>(kavren::exp::kRouteUnknown);
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(hud->getLocalZOrder(), 600);
            // One raise from the arrival and one from the shop. The order goes back when this
            // count reaches zero, so neither can drop the display while the other still needs it.
            EXPECT_EQ(hud->getRaiseCount(), 2);
            if (shopClosesFirst) {
                shop->dismiss();
                // Gives the shop time to finish closing, yet ends before the pulses do.
                tick(0.6f);
                ASSERT_EQ(shopIn(_scene), nullptr);
                EXPECT_EQ(hud->getLocalZOrder(), 600) << "the pulses still run";
                // The raise is still held by the pulses, but the display must already take taps
                // again, as that depends on the shop and not on the count.
                EXPECT_TRUE(hud->isEnabled());
                tick(2.0f);
            } else {
                // Outlasts the delay and all four pulses, which leaves the shop's raise as the
                // last one.
                tick(2.5f);
                EXPECT_EQ(hud->getLocalZOrder(), 600) << "the shop is still open";
                shop->dismiss();
                tick(0.6f);
                ASSERT_EQ(shopIn(_scene), nullptr);
            }
            EXPECT_EQ(hud->getRaiseCount(), 0);
            EXPECT_EQ(hud->getLocalZOrder(), z);
            // The count is already zero here and must not drop below it, or the next raise would
            // only bring it back to zero.
            hud->lower();
            EXPECT_EQ(hud->getLocalZOrder(), z) << "an unmatched lowering changes nothing";
            hud->removeFromParent();
        }
    }
}

TEST_F(CoinHudTest, StageClearDialogShowsTheGameDisplayOnTheScene) {
    // Opened without game data or animation; the test needs nothing from the dialog but its
    // display.
    auto* dialog = kavren::show<StageZindleDialog>(static_cast<GameData*>(nullptr),
                                                   static_cast<kavren::SpineAnimation*>(nullptr));
    ASSERT_NE(dialog, nullptr);
    auto* hud = dynamic_cast<CoinHud*>(dialog->getCoinHud());
    ASSERT_NE(hud, nullptr);
    // The display hangs on the scene next to the dialog, not inside it, so its z order is weighed
    // against the dialog's own.
    EXPECT_EQ(hud->getParent(), _scene);
    EXPECT_EQ(hud->getLocalZOrder(), 501);
    EXPECT_EQ(hud->getRoute(), kavren::exp::kRouteUnknown);
    EXPECT_EQ(CoinHud::getCurrent(), hud);
    hud->showCoinCollect(10, 1, 0);
    EXPECT_EQ(hud->getLocalZOrder(), 600);
    tick(1.0f);
    // Back to 501, the order this dialog gave it, and not to the 499 a display has by default.
    EXPECT_EQ(hud->getLocalZOrder(), 501);
}

// The tag alone must do: the layout names no size, position or id, so name and balance have to
// come from the display's own setup. The coins are set first, as the label is checked without any
// later change.
TEST_F(CoinHudTest, LayoutRowBuildsTheDisplay) {
    setCoins(42);
    engine::Node* root = kavren::makeNodeWithXmlData(
        _scene, "<Container size=\"750,200\"><CoinHud/></Container>", nlohmann::json::object());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildren().size(), 1u);
    auto* hud = dynamic_cast<CoinHud*>(root->getChildren().front());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getName(), "coin_hud");
    EXPECT_EQ(hud->getCountLabel()->getString(), "42");
    EXPECT_EQ(CoinHud::getCurrent(), hud);
}

}  // namespace
