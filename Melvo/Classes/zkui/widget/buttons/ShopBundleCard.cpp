/*
 * Builds the card's nodes from a layout, writes the bundle's amounts into them by id, and passes
 * the card's own press state on to the price button.
 */
#include "Melvo/Classes/zkui/widget/buttons/ShopBundleCard.h"

#include "Melvo/Classes/zkui/widget/buttons/PriceButton.h"
#include "Melvo/Classes/zkui/widget/buttons/ShopBundles.h"
#include "engine/label/Label.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"

namespace zkui {

bool ShopBundleCard::init(const std::string& layoutFile, const std::string& bundleId, const nlohmann::json& params) {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    // Without the cascade, the dimming in the press handlers would not reach the layout's nodes.
    setCascadeOpacityEnabled(true);
    engine::Node* root = kavren::makeNodeWithXml(this, layoutFile, params);
    if (!root) return false;
    setContentSize(root->getContentSize());
    root->setPosition(engine::Vec2(_contentSize.width / 2, _contentSize.height / 2));
    // An item with no matching label is skipped, so a layout may show only part of a bundle.
    for (const ShopItem& item : getShopBundleItems(bundleId))
        if (auto* text = kavren::findChildById<engine::Label>(root, item.prop)) text->setString(formatShopItemAmount(item));
    // Stays null when the layout has no such button, hence the checks in both press handlers.
    _priceButton = kavren::findChildById<PriceButton>(root, "btn_price");
    return true;
}

void ShopBundleCard::onPressStateChangedToNormal() {
    if (_priceButton) _priceButton->setHighlighted(false);
    setOpacity(255);
}

void ShopBundleCard::onPressStateChangedToPressed() {
    if (_priceButton) _priceButton->setHighlighted(true);
    setOpacity(kPressedOpacity);
}

}  // namespace zkui
