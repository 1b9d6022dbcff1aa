/*
 * Makes text nodes from JSON elements: the text is looked up as a string key, a label factory
 * creates the node, and optional keys then adjust it. Factories get a null first argument and
 * white as the colour, which createLabel replaces only when "textColor" is present. scaleToFit
 * stands apart from building: it works on a finished label and may be called on any label with a
 * box to keep to.
 */
#include "framework/layout/elements/TextElements.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "framework/base/GameLinks.h"
#include "framework/label/LabelFactory.h"
#include "framework/label/RichTextFactory.h"
#include "framework/layout/ValueReaders.h"
#include "framework/strings/StringTables.h"

namespace kavren {

namespace {

using engine::Color4B;
using engine::Label;

constexpr float kDefaultTextSize = 24;
constexpr float kDefaultRichTextSize = 12;
constexpr const char* kDefaultRichTextColor = "#ffffff";
constexpr float kFontSizeStep = 2;
const engine::Vec2 kDefaultShadowOffset{0, -2};

std::string localizedText(const nlohmann::json& element) { return L_STR(getString(element, "text")); }

// The order of the tests is the priority: "font" beats everything, then "system" (which still
// honours "bold"), then "bold", then "light". An element with both "bold" and "light" therefore
// comes out bold.
Label* makeChosenLabel(const nlohmann::json& element) {
    const std::string text = localizedText(element);
    const float size = getFloat(element, "textSize", kDefaultTextSize);
    const bool bold = getBool(element, "bold", false);
    if (isPresent(element, "font")) return makeTTF(nullptr, text, getString(element, "font"), size, Color4B::WHITE);
    if (getBool(element, "system", false))
        return bold ? makeBoldSystemLabel(nullptr, text, size, Color4B::WHITE)
                    : makeSystemLabel(nullptr, text, size, Color4B::WHITE);
    if (bold) return makeBoldLabel(nullptr, text, size, Color4B::WHITE);
    if (getBool(element, "light", false)) return makeLightLabel(nullptr, text, size, Color4B::WHITE);
    return makeLabel(nullptr, text, size, Color4B::WHITE);
}

// A width alone wraps; with "autoScale" the text keeps its one line and shrinks instead.
void applyBox(Label* label, const nlohmann::json& element) {
    if (!isPresent(element, "width") && !isPresent(element, "height")) return;
    const float width = getFloat(element, "width", 0);
    const float height = getFloat(element, "height", 0);
    // Shrinking needs a width to aim at, so "autoScale" with only a height falls through to
    // setDimensions. When it does apply, "height" is ignored.
    if (isPresent(element, "autoScale") && width != 0) {
        const float contentWidth = label->getContentSize().width;
        // Width 200 over a 250 wide text gives 0.8; over a 100 wide text it gives 2, which the
        // next line caps at 1 so that short text is never enlarged. An empty text has width 0 and
        // takes ratio 1, avoiding the division.
        const float ratio = contentWidth > 0 ? width / contentWidth : 1;
        label->setScale(ratio < 1 ? ratio : 1);
        return;
    }
    label->setDimensions(width, height);
}

// An unknown or empty name gives no value, and createLabel then leaves the label's alignment as
// its factory set it.
std::optional<engine::TextHAlignment> horizontalAlignment(std::string_view name) {
    if (name == "center") return engine::TextHAlignment::CENTER;
    if (name == "left") return engine::TextHAlignment::LEFT;
    if (name == "right") return engine::TextHAlignment::RIGHT;
    return std::nullopt;
}

}  // namespace

Label* createLabel(const nlohmann::json& element) {
    Label* label = makeChosenLabel(element);
    if (!label) return nullptr;
    // The box comes first, so "autoScale" measures the text before the outline and the other
    // styling below are applied.
    applyBox(label, element);
    if (isPresent(element, "textColor")) label->setTextColor(getColor(element, "textColor"));
    if (isPresent(element, "shadowColor")) {
        engine::Vec2 offset = getVec2(element, "shadowOffset");
        // A zero offset counts as absent, so a "shadowOffset" written as (0, 0) also becomes (0,
        // -2).
        if (offset == engine::Vec2::ZERO) offset = kDefaultShadowOffset;
        label->enableShadow(getColor(element, "shadowColor"), engine::Size(offset.x, offset.y), 0);
    }
    if (auto align = horizontalAlignment(getString(element, "textAlign"))) label->setHorizontalAlignment(*align);
    if (isPresent(element, "outlineColor"))
        label->enableOutline(getColor(element, "outlineColor"), getInt(element, "outlineSize", 1));
    return label;
}

Label* createBMFontLabel(const nlohmann::json& element) {
    return makeBMFontLabel(nullptr, localizedText(element), getString(element, "font"));
}

engine::RichText* createRichText(const nlohmann::json& element) {
    float size = getFloat(element, "fontSize", 0);
    if (size <= 0) size = kDefaultRichTextSize;
    std::string color = getString(element, "color");
    if (color.empty()) color = kDefaultRichTextColor;
    return makeRichText(nullptr, localizedText(element), getFontName(element), size, color);
}

std::string getFontName(const nlohmann::json& element) {
    std::string font = getString(element, "font");
    if (!font.empty()) return font;
    return getBool(element, "bold", false) ? defaultBoldFontName() : defaultFontName();
}

// Tries the remedies in order of preference: wrapping, then smaller font steps, then scaling the
// whole label. The height is left at 0 in setDimensions so that the content height can be measured
// against the box instead of being fixed by it.
void scaleToFit(Label* label, const engine::Size& box, float minFontSize) {
    if (!label) return;
    label->setDimensions(box.width, 0);
    auto fits = [&] {
        const engine::Size& size = label->getContentSize();
        return size.width <= box.width && size.height <= box.height;
    };
    for (float fontSize = getFontSize(label); !fits() && fontSize > minFontSize;) {
        // The last step is shortened to land on the minimum: from 15 with a minimum of 12 the
        // sizes are 13, then 12. A label that starts at or below the minimum never enters the
        // loop.
        const float smaller = std::max(fontSize - kFontSizeStep, minFontSize);
        setFontSize(label, smaller);
        if (getFontSize(label) == fontSize) break;  // a kind whose size does not change
        // Read back from the label, not copied from `smaller`, so the loop goes on from the size
        // the label really took.
        fontSize = getFontSize(label);
        if (label->getLabelType() == engine::LabelType::TTF) label->setLineHeight(fontSize);
    }
    if (fits()) return;
    const engine::Size& size = label->getContentSize();
    const float scaleX = size.width > 0 ? box.width / size.width : 1;
    const float scaleY = size.height > 0 ? box.height / size.height : 1;
    // At least one side exceeds the box here, so the smaller ratio is below 1 and brings both
    // sides inside. A 220 by 100 label in a 200 by 50 box gives about 0.91 and 0.5, and is scaled
    // by 0.5.
    label->setScale(std::min(scaleX, scaleY));
}

engine::Node* buildLabelElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return createLabel(element);
}

engine::Node* buildBMFontElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return createBMFontLabel(element);
}

engine::Node* buildRichTextElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return createRichText(element);
}

}  // namespace kavren
