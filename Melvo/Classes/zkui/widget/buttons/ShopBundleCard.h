#pragma once
// A shop card built from a layout file: each text node whose id is one of the bundle's prop names
// shows that item's amount, and the PriceButton "btn_price" becomes the card's price button. The
// whole card is the touch target: pressing it highlights the price button and dims the card.
// Made with kavren::make<ShopBundleCard>(parent, layoutFile, bundleId, params); init fails when
// the layout does not build. Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/Widget.h"

namespace zkui {

class PriceButton;

class ShopBundleCard : public engine::ui::Widget {
public:
    static constexpr uint8_t kPressedOpacity = 204;

    ShopBundleCard() = default;
    std::string getDescription() const override { return "ShopBundleCard"; }

    virtual bool init(const std::string& layoutFile, const std::string& bundleId, const nlohmann::json& params);
    using engine::ui::Widget::init;

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

    PriceButton* getPriceButton() const { return _priceButton; }

private:
    PriceButton* _priceButton = nullptr;
};

}  // namespace zkui
