#pragma once
// The coin display: the balance of the prop "coins" on a pill with the coin icon (and a plus icon
// on it), followed while on stage; it plays the arrival of flying coins (pulses and "+N") and,
// when tapped, opens the coin shop with its route on the current scene.
// Raising: the flying coins and an open shop lift the display above dialogs (z 600). Every
// `raise()` is matched by one `lower()`; the first raise saves the display's own z order and
// the last lowering restores it, so the owners may end in any order.
// Made by the layout type "CoinHud" or kavren::create<CoinHud>(); the creator sets the route.
// Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/IapRoute.h"
#include "Melvo/Classes/zkui/data/PropChangeListener.h"
#include "Melvo/Classes/zkui/reward/CoinHudProtocol.h"
#include "engine/scene/ChildRef.h"
#include "framework/widget/FlatButton.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace kavren {
class NodeMaker;
}

namespace zkui {
class PropStore;
}

class CoinHud : public kavren::FlatButton, public zkui::PropChangeListener, public zkui::CoinHudProtocol {
public:
    static constexpr const char* NAME = zkui::kCoinHudName;
    static constexpr int kZOrder = 499;
    static constexpr int kRaisedZOrder = 600;
    static constexpr const char* kBackground = "common/hud_coin_bg.png";
    static constexpr const char* kCoinIcon = "zkui/coin/hud_nor.png";
    static constexpr const char* kAddIcon = "shop/coins_add_nor.png";
    static constexpr float kHeight = 70;
    static constexpr float kMinWidth = 120;
    static constexpr float kMaxWidth = 182;
    static constexpr float kMaxLabelWidth = 100;
    static constexpr float kCollectLabelShowDelay = 0.63f;
    static constexpr int kPulseActionTag = 1;

    CoinHud() = default;
    ~CoinHud() override;
    std::string getDescription() const override { return "CoinHud"; }

    // The first node named "coin_hud" in the running scene's tree that is a CoinHud; null
    // without a running scene or such a node.
    static CoinHud* getCurrent();
    // Layout builder of the type "CoinHud" (no keys of its own).
    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

    bool init() override;

    // --- own virtual operations ---
    // The world position of the display's local point (36, 12).
    engine::Vec2 getCoinIconWorldPosition() override;
    // `count` coins carrying `amount` arrive after `delay`: ceil(count x 0.2) pulses of the icon
    // (raised meanwhile) and, at once, a "+amount" label rising and fading. Nothing for count < 1.
    void showCoinCollect(int amount, int count, float delay) override;
    // Lays the display out from the current balance (the arguments are ignored).
    void onPropChanged(const std::string& prop, const std::string& way) override;

    void setIconAddVisible(bool visible);
    int getRoute() const { return _route; }
    void setRoute(int route) { _route = route; }

    // Lifts the display to z 600 (see the header comment).
    void raise();
    // Ends one raise; the last restores the saved z order. Without a raise it does nothing.
    void lower();
    int getRaiseCount() const { return _raiseCount; }

    // Listens to "coins" while on stage.
    void onEnter() override;
    void onExit() override;

    engine::Sprite* getCoinIcon() const { return _coinIcon; }
    engine::Sprite* getAddIcon() const { return _addIcon; }
    engine::Label* getCountLabel() const { return _countLabel; }
    bool isListening() const { return _store != nullptr; }

private:
    // Opens the shop on the current scene (running, or incoming during a transition).
    void openShop();
    void showCollectLabel(int amount);

    engine::ChildRef<engine::Sprite> _coinIcon;
    engine::ChildRef<engine::Sprite> _addIcon;
    engine::ChildRef<engine::Label> _countLabel;
    int _route = kavren::exp::kRouteUnknown;
    float _iconScale = 1;
    int _raiseCount = 0;
    int _savedZOrder = kZOrder;
    // The store listened to while on stage.
    zkui::PropStore* _store = nullptr;
};
