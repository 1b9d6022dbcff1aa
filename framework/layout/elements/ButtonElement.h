#pragma once
// The layout's "Button" type (see ElementTypes.h for the contract): a kavren::FlatButton with the
// button keys of NodeMaker::setFlatButtonProps, applied in this order, each only when present:
//   "icon" (localised image; "iconFlipRTL" flips it in right-to-left languages), "iconColor",
//   "clickIconColor", "font" ("system", "ttf" or a font file), "text" (a string-table key, size
//   "textSize"; without "text", "textSize" alone sets the font size), "textColor",
//   "clickTextColor", "clickInnerOffset", "textAlign" ("horizontal" puts the icon beside the
//   label), "textMargin", "outlineColor" with "outlineSize" (-1 when absent),
//   "clickTextOutlineColor", "shadowColor" with "shadowOffset" ((0, -2) for none or zero), "bold"
//   or else "light", "underline", "underlineOffset" then "underlineOffsetY", "underlineOffsetX",
//   "iconOffset", "iconScale", "textOffset", "bg" with the cap insets "bgRect", "bgColor" with
//   "bgClickColor" (or else "bgImgColor" with "bgImgClickColor" tinting the images), and
//   "autoScale" (by presence) to the width "width".
// The builder's "mask" key reaches FlatButton::enableBtnClickMask through the layout links,
// installed when this file's code is loaded.
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace kavren {

class NodeMaker;

// The colour the "mask" key gives the click mask.
inline constexpr unsigned char kButtonMaskAlpha = 32;

engine::Node* buildButtonElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

}  // namespace kavren
