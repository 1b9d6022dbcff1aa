#pragma once
// The shop-styled button: 252 x 86 on "shop/btn_price", the app's bold TrueType font at 38 with a
// dark outline. Its owner sets the text. Layout element "PriceButton" (reads no keys).
// Main thread only.
#include <nlohmann/json.hpp>

#include "framework/layout/ElementTypes.h"
#include "framework/widget/FlatButton.h"

namespace zkui {

class PriceButton : public kavren::FlatButton {
public:
    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

    PriceButton() = default;
    std::string getDescription() const override { return "PriceButton"; }
    bool init() override;
};

}  // namespace zkui
