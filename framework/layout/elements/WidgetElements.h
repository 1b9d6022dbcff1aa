#pragma once
// Builders of the layout's UI widget types (see ElementTypes.h for the contract):
//   "Layout"    a UI layout; "orientation" "vertical", "horizantal" (the layout files' spelling)
//               or "relative" picks its type, anything else leaves it absolute;
//   "ListView"  a list view; "dir" "horizontal", "vertical" or "both", anything else (also
//               absent) no direction; "itemMargin" the margin between items;
//   "CheckBox"  a check box of the frames "bg" (background) and "cross" (check mark);
//   "EditBox"   an edit box of "size" over an empty nine-slice background; when present:
//               "inputMode" by name (ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL,
//               SINGLE_LINE; any other name, in any other case, builds nothing), "placeHolderText"
//               (a string-table key), "textSize", "placeHolderTextSize", "textColor",
//               "placeHolderTextColor", "maxLength"; the text and the placeholder in
//               getFontName's font (TextElements.h).
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace kavren {

class NodeMaker;

engine::Node* buildLayoutElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildListViewElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildCheckBoxElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildEditBoxElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

}  // namespace kavren
