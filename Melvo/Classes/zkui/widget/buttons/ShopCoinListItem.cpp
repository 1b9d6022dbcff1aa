/*
 * Assembles a shop row in code: init fixes the size first, then adds background, icon, amount and
 * price button, each placed from that size. A part that cannot be made is left out and its pointer
 * stays null, while init still succeeds.
 */
#include "Melvo/Classes/zkui/widget/buttons/ShopCoinListItem.h"

#include "Melvo/Classes/zkui/widget/buttons/PriceButton.h"
#include "Melvo/Classes/zkui/widget/buttons/ShopBundles.h"
#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/elements/ImageElements.h"

namespace zkui {

namespace {
// Left edge at `x`, centred vertically in `height`.
void placeLeftCentred(engine::Node* node, float x, float height) {
    // The left anchor makes x the node's left edge, so an amount starts at 160 however many digits
    // it has.
    node->setAnchorPoint(engine::Vec2(0, 0.5f));
    node->setPosition(engine::Vec2(x, height / 2));
}
}  // namespace

bool ShopCoinListItem::init(const std::string& iconImage, const std::string& bundleId) {
    if (!Widget::init()) return false;
    // Must come before setBackground, which copies the current size to the sprite.
    setContentSize(engine::Size(700, 112));
    setBackground("shop/coin_sku_bg.png", engine::Rect(65, 55, 4, 3));
    const float height = _contentSize.height;

    _icon = kavren::makeSprite(this, iconImage);
    if (_icon) placeLeftCentred(_icon, 38, height);

    const std::vector<ShopItem> items = getShopBundleItems(bundleId);
    // The check matters because front() on an empty vector is undefined; an unknown bundle gives a
    // blank amount.
    const std::string amount = items.empty() ? std::string() : std::to_string(items.front().amount);
    _amount = kavren::makeBoldTTF(this, amount, 56, engine::Color4B(255, 255, 255, 255));
    if (_amount) {
        _amount->enableOutline(engine::Color4B(0, 0, 0, 153), 4);
        placeLeftCentred(_amount, 160, height);
    }

    _priceButton = kavren::make<PriceButton>(this);
    if (_priceButton) kavren::Align(_priceButton).rightMargin(12).centerY();
    return true;
}

void ShopCoinListItem::setBackground(const std::string& image, const engine::Rect& capInsets) {
    if (_background) {
        removeChild(_background);
        // Cleared before the new sprite is made, so a failed load leaves null rather than a
        // pointer to the removed child.
        _background = nullptr;
    }
    _background = kavren::makeScale9Sprite(image, capInsets);
    if (!_background) return;
    addChild(_background, -1);
    _background->setContentSize(_contentSize);
    _background->setPosition(engine::Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

}  // namespace zkui
