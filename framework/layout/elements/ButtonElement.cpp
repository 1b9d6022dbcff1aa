/*
 * Turns the keys of a JSON element into calls on a FlatButton. buildButtonElement creates the
 * button and hands it to setFlatButtonProps, which walks through the keys in a fixed order; where
 * two keys touch the same property, that order or an else branch decides. An absent key makes no
 * call, so the function can also be applied to a button that already has its looks. Separately, a
 * static initialiser installs the click mask hook that the layout builder calls.
 */
#include "framework/layout/elements/ButtonElement.h"

#include <string>

#include "engine/sprite/Sprite.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/layout/LayoutLinks.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/strings/LocalizedVariants.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"

namespace kavren {

namespace {

// A key whose value is null still counts as present.
bool has(const nlohmann::json& element, const char* key) { return element.is_object() && element.contains(key); }

// Drops the alpha, since the image tint takes only three channels.
engine::Color3B rgb(const engine::Color4B& c) { return {c.r, c.g, c.b}; }

// A missing offset and an explicit (0, 0) look the same here, and both become (0, -2); (3, 0) is
// kept as it is.
engine::Size shadowOffset(const nlohmann::json& element) {
    engine::Vec2 offset = getVec2(element, "shadowOffset");
    if (offset.x == 0 && offset.y == 0) return {0, -2};
    return {offset.x, offset.y};
}

// Size 0 is passed in each case; the real size comes from "textSize", which is read after the
// font.
void applyFont(FlatButton* button, const std::string& font) {
    if (font == "system")
        button->setSystemFont(0);
    else if (font == "ttf")
        button->setFont(defaultTTFFontName(), 0);
    else
        button->setFont(font, 0);
}

// The layout builder knows buttons only through this link, so it stands without them.
const bool kClickMaskLinkInstalled = [] {
    // The constant exists to have this assignment run during static initialisation, so
    // layoutLinks() must be usable that early. A node that is not a FlatButton is passed over
    // without effect.
    layoutLinks().enableClickMask = [](engine::Node* node) {
        if (auto* button = dynamic_cast<FlatButton*>(node))
            button->enableBtnClickMask(engine::Color4B(0, 0, 0, kButtonMaskAlpha));
    };
    return true;
}();

}  // namespace

void NodeMaker::setFlatButtonProps(FlatButton* button, const nlohmann::json& element) {
    if (!button || !element.is_object()) return;
    if (std::string icon = getString(element, "icon"); !icon.empty()) {
        // The icon has to be set before it can be flipped, and getIcon is checked because there
        // may still be no sprite afterwards. An empty "icon" counts as absent.
        button->setIcon(getLocalizedImage(icon), std::string());
        if (isRightToLeftLanguage() && getBool(element, "iconFlipRTL", false) && button->getIcon())
            button->getIcon()->setFlippedX(true);
    }
    if (has(element, "iconColor")) button->setIconColor(getColor(element, "iconColor"));
    if (has(element, "clickIconColor")) button->setClickIconColor(getColor(element, "clickIconColor"));
    if (has(element, "font")) applyFont(button, getString(element, "font"));
    // The text is a key for the string table, not the words shown. "textSize" is used once, either
    // along with the text or alone.
    if (has(element, "text"))
        button->setText(L_STR(getString(element, "text")), getInt(element, "textSize", 0));
    else if (has(element, "textSize"))
        button->setFontSize(static_cast<float>(getInt(element, "textSize", 0)));
    if (has(element, "textColor")) button->setTextColor(getColor(element, "textColor"));
    if (has(element, "clickTextColor")) button->setClickTextColor(getColor(element, "clickTextColor"));
    if (has(element, "clickInnerOffset")) button->setClickInnerOffset(getVec2(element, "clickInnerOffset"));
    // Any other value, or none, leaves the alignment untouched.
    if (getString(element, "textAlign") == "horizontal") button->setTextAlign(FlatButton::kTextAlignHorizontal);
    if (has(element, "textMargin")) button->setTextMargin(getFloat(element, "textMargin", 0));
    // The size is read as a float and cut to a whole number, so 2.7 becomes 2.
    if (has(element, "outlineColor"))
        button->enableOutline(getColor(element, "outlineColor"),
                              static_cast<int>(getFloat(element, "outlineSize", -1)));
    if (has(element, "clickTextOutlineColor"))
        button->setClickTextOutlineColor(getColor(element, "clickTextOutlineColor"));
    if (has(element, "shadowColor")) button->enableShadow(getColor(element, "shadowColor"), shadowOffset(element));
    // Bold wins when both keys are true.
    if (getBool(element, "bold", false))
        button->enableBold();
    else if (getBool(element, "light", false))
        button->enableLight();
    if (getBool(element, "underline", false)) button->enableUnderline();
    // Two spellings of one setting: with 3 in the first and 5 in the second, the offset ends as 5.
    for (const char* key : {"underlineOffset", "underlineOffsetY"})
        if (has(element, key)) button->setUnderlineOffsetY(getFloat(element, key, 0));
    if (has(element, "underlineOffsetX")) button->setUnderlineOffsetX(getFloat(element, "underlineOffsetX", 0));
    if (has(element, "iconOffset")) button->setIconOffset(getVec2(element, "iconOffset"));
    if (has(element, "iconScale")) button->setIconScale(getFloat(element, "iconScale", 1));
    if (has(element, "textOffset")) button->setLabelOffset(getVec2(element, "textOffset"));
    if (std::string bg = getString(element, "bg"); !bg.empty()) button->setBackground(bg, getRect(element, "bgRect"));
    // "bgColor" shuts out the image tint: with both keys present, "bgImgColor" is not read.
    // Without a click colour the pressed state gets the normal one, so pressing does not change
    // the colour.
    if (has(element, "bgColor")) {
        engine::Color4B normal = getColor(element, "bgColor");
        button->setBackgroundColor(normal, has(element, "bgClickColor") ? getColor(element, "bgClickColor") : normal);
    } else if (has(element, "bgImgColor")) {
        engine::Color4B normal = getColor(element, "bgImgColor");
        engine::Color4B pressed = has(element, "bgImgClickColor") ? getColor(element, "bgImgClickColor") : normal;
        button->setBackgroundImgColor(rgb(normal), rgb(pressed));
    }
    // The value is not looked at, so even false turns scaling on. The limit is the element's
    // "width", or 0 without one.
    if (has(element, "autoScale")) button->enableAutoScale(getFloat(element, "width", 0));
}

engine::Node* buildButtonElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    auto* button = make<FlatButton>(nullptr);
    // A null button needs no check here: setFlatButtonProps returns at once and the null goes on
    // to the caller.
    NodeMaker::setFlatButtonProps(button, element);
    return button;
}

}  // namespace kavren
