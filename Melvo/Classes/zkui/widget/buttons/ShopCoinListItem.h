#pragma once
// A 700 x 112 row of the coin shop: a nine-slice background, the bundle's icon on the left, the
// amount of its first item in large bold type, and a PriceButton on the right. The owner sets the
// price text. Made with kavren::make<ShopCoinListItem>(parent, iconImage, bundleId).
// Main thread only.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine

namespace zkui {

class PriceButton;

class ShopCoinListItem : public engine::ui::Widget {
public:
    ShopCoinListItem() = default;
    std::string getDescription() const override { return "ShopCoinListItem"; }

    virtual bool init(const std::string& iconImage, const std::string& bundleId);
    using engine::ui::Widget::init;

    // Replaces the background by a nine-slice sprite of `image` sized to the item and centred.
    void setBackground(const std::string& image, const engine::Rect& capInsets);

    engine::ui::Scale9Sprite* getBackground() const { return _background; }
    engine::Sprite* getIcon() const { return _icon; }
    engine::Label* getAmountLabel() const { return _amount; }
    PriceButton* getPriceButton() const { return _priceButton; }

private:
    engine::ui::Scale9Sprite* _background = nullptr;
    engine::Sprite* _icon = nullptr;
    engine::Label* _amount = nullptr;
    PriceButton* _priceButton = nullptr;
};

}  // namespace zkui
