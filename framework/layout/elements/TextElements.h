#pragma once
// The layout's text types (see ElementTypes.h for the builders' contract) and the label fitting
// that screens use on long translations. Every "text" is a string-table key shown through L_STR.
//   "Label"     createLabel: the factory that "font", "system", "bold" and "light" pick, then
//               the box ("width", "height", "autoScale"), colour, shadow, alignment and outline;
//   "BMFont"    createBMFontLabel: the bitmap font "font", left aligned, no line width;
//   "RichText"  createRichText: markup in getFontName's font at "fontSize" (12 when 0 or less)
//               and "color" ("#ffffff" when empty).
// Missing text keys give empty text, missing colours white. Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/label/Label.h"
#include "engine/label/RichText.h"
#include "engine/scene/Node.h"

namespace kavren {

class NodeMaker;

// A new label added to no parent; null when its factory makes none (no other key applied then).
// "autoScale" counts by presence: with a non-zero "width" the label is scaled down to that width
// instead of wrapping at it.
engine::Label* createLabel(const nlohmann::json& element);
// Null when the bitmap font description is missing or unusable.
engine::Label* createBMFontLabel(const nlohmann::json& element);
// Null when the engine refuses the markup.
engine::RichText* createRichText(const nlohmann::json& element);
// "font" when non-empty, else the app's bold font when "bold" is true, else its regular font.
std::string getFontName(const nlohmann::json& element);

// Wraps `label` at the box width, steps its font size down by 2 (never below `minFontSize`;
// a TrueType label's line height follows) until it fits `box`, and scales it down uniformly
// when it still does not. A label whose font size cannot change (bitmap fonts) only scales.
void scaleToFit(engine::Label* label, const engine::Size& box, float minFontSize);

engine::Node* buildLabelElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildBMFontElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildRichTextElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

}  // namespace kavren
