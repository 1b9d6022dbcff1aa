/*
 * Dresses a flat button in one fixed size, background and text style during init, and lets layouts
 * create it through buildElement.
 */
#include "Melvo/Classes/zkui/widget/buttons/PriceButton.h"

#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"

namespace zkui {

engine::Node* PriceButton::buildElement(kavren::NodeMaker&, engine::Node*, const nlohmann::json&) {
    return kavren::create<PriceButton>();
}

bool PriceButton::init() {
    if (!FlatButton::init(std::string())) return false;
    setContentSize(engine::Size(252, 86));
    // The insets leave a 12 x 6 centre to stretch, so the borders keep their shape.
    setBackground("shop/btn_price", engine::Rect(120, 40, 12, 6));
    setFont(kavren::defaultBoldTTFFontName(), 38);
    setClickTextColor(engine::Color4B(204, 204, 204, 255));
    enableOutline(engine::Color4B(0, 0, 0, 153), 4);
    return true;
}

}  // namespace zkui
