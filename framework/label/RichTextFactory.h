#pragma once
// Rich text from a small tag markup. A text may hold runs in named styles, "<R>red</R>": each
// style's tags are expanded into the engine rich text's font (and outline) tags, styles in
// ascending name order, so a style whose expansion holds a later style's tag is expanded again by
// it. Tags of unknown names stay as they are and reach the engine's parser. Every rich text made
// here links in kRichTextLinkColor, wraps per word at the width its caller sets (it does not
// adapt its size to its content), is centred horizontally, and is added to `parent` when that is
// not null (else returned unparented and autoreleased). Null when the engine refuses the markup.
// Main thread only.
#include <map>
#include <string>

#include "engine/label/RichText.h"
#include "engine/scene/Node.h"

namespace kavren {

inline constexpr const char* kRichTextLinkColor = "#437aee";

// The look of one run; an empty text or a size of 0 or less leaves that part unset.
struct RichTextStyle {
    std::string font;          // font file or system font name
    float size = 0;            // points
    std::string color;         // "#RRGGBB"
    float outlineSize = 0;
    std::string outlineColor;  // empty: no outline
};

// By style name, in ascending name order.
using RichTextStyles = std::map<std::string, RichTextStyle>;

// One colour: "<font color='colour'>" + text + "</font>", in `font` at `size`.
engine::RichText* makeRichText(engine::Node* parent, const std::string& text, const std::string& font, float size,
                               const std::string& color);
// Defaults from the default style's font, size and colour (its outline is not used).
engine::RichText* makeRichText(engine::Node* parent, const std::string& text, const RichTextStyle& defaultStyle,
                               const RichTextStyles& styles);
// Caller-given defaults (engine::RichText's KEY_* keys).
engine::RichText* makeRichText(engine::Node* parent, const std::string& text,
                               const engine::RichText::Defaults& defaults, const RichTextStyles& styles);

// --- the text handed to the engine (pure) ---
// The text with every style's tags expanded: "<font face='f' size='36.000000' color='c'>" with
// only the set attributes, then "<outline color='o' size='2.000000'>" when the outline colour is
// set; closed by "</outline></font>" (sizes in "%f").
std::string expandRichTextStyles(const std::string& text, const RichTextStyles& styles);
// The defaults of a default style: its set font size, face and colour, and the link colour.
engine::RichText::Defaults richTextDefaults(const RichTextStyle& defaultStyle);

// Replaces in place every occurrence of `from` by `to`, left to right; the search goes on after
// each inserted `to`, so what was inserted is never matched again. An empty `from` changes nothing.
void replaceAll(std::string& str, const std::string& from, const std::string& to);

}  // namespace kavren
