#pragma once
// The coin shop: a modal dialog listing the goods of IapManager as cards, three to a row, with a
// close button. While it is open the current coin display is raised above it (see CoinHud),
// disabled and without its plus icon, so the balance stays visible and no second shop opens; the
// dialog gives the display back when it leaves the stage. Reports "shop_show" with its route.
// Shown with kavren::show<ShopDialog>(route). Main thread only.
#include <string>

#include "Classes/CoinHud.h"
#include "Classes/IapManager.h"
#include "Classes/IapRoute.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "framework/dialog/DialogBase.h"

// One good's card, 204 x 266: its background, a turning light, the coins with sparkles, the
// amount and the buy button "btn_buy".
class GoodsItem : public engine::ui::Widget {
public:
    static constexpr float kWidth = 204;
    static constexpr float kHeight = 266;
    static constexpr const char* kBuyButtonName = "btn_buy";
    static constexpr const char* kLight = "shop/img_light.png";
    static constexpr const char* kAdIcon = "shop/img_ad_s.png";
    static constexpr const char* kButtonBackground = "home/btn_home";
    static constexpr const char* kParticles = "particle/light_coins.plist";

    GoodsItem() = default;
    std::string getDescription() const override { return "GoodsItem"; }

protected:
    using engine::ui::Widget::init;

public:
    bool init(const GoodsData& data);
    const GoodsData& getData() const { return _data; }

private:
    void makeContent();
    // "buy_click", then the payment.
    void buy();

    GoodsData _data;
};

class ShopDialog : public kavren::DialogBase {
public:
    static constexpr uint8_t kDimmerOpacity = 216;
    static constexpr const char* kLayout = "layout/dialog/shop_dialog.xml";
    static constexpr const char* kCloseButtonName = "btn_close";
    static constexpr int kCardsPerRow = 3;
    static constexpr float kCardLeft = 32;
    static constexpr float kCardTop = 88;
    static constexpr float kCardStepX = 209;
    static constexpr float kCardStepY = 273;

    ShopDialog() = default;
    ~ShopDialog() override;
    std::string getDescription() const override { return "ShopDialog"; }

protected:
    using kavren::DialogBase::init;

public:
    bool init(kavren::exp::IapRoute route);
    void makeContent() override;
    // After the base's steps, gives the raised coin display back.
    void onExit() override;

    kavren::exp::IapRoute getRoute() const { return _route; }
    // The coin display raised while the dialog is open; null once given back or without one.
    CoinHud* getRaisedCoinHud() const { return _coinHud.get(); }

private:
    void giveBackCoinHud();

    kavren::exp::IapRoute _route = kavren::exp::kRouteUnknown;
    engine::RefPtr<CoinHud> _coinHud;
};
