/*
 * Builds one row of the language list from a button: a box icon as its image, the language's name
 * and a separator line. The row only shows its selected state; keeping one row marked is up to the
 * dialog.
 */
#include "Classes/LanguageItem.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "framework/label/LabelFactory.h"
#include "framework/strings/Language.h"

namespace {

constexpr float kIconOffsetX = 240;
constexpr float kNameLeft = 60;
constexpr float kNameSize = 36;
const engine::Color4B kNameColor(86, 93, 98, 255);
const engine::Color4B kSeparatorColor(189, 196, 202, 255);
constexpr float kSeparatorLeft = 30;
constexpr float kSeparatorWidth = 570;
constexpr float kSeparatorHeight = 2;

}  // namespace

bool LanguageItem::init(int language) {
    std::string name;
    // The name is looked up before anything is built, so an unknown language fails init cleanly
    // and the list leaves the row out.
    try {
        name = kavren::getLangName(language);
    } catch (const std::out_of_range&) {
        engine::log(engine::LogLevel::Warn, "language row: no name for language " + std::to_string(language));
        return false;
    }
    if (!FlatButton::init(std::string(kUnselectedIcon))) return false;
    _language = language;
    setIconOffset(engine::Vec2(kIconOffsetX, 0));
    setContentSize(engine::Size(kWidth, kHeight));
    if (engine::Label* label = kavren::makeBoldSystemLabel(this, name, kNameSize, kNameColor)) {
        label->setName(kNameLabel);
        // Anchored at the left middle, so names of different lengths all start at x 60.
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        label->setPosition(kNameLeft, kHeight / 2);
    }
    engine::LayerColor* separator = engine::LayerColor::create(kSeparatorColor, kSeparatorWidth, kSeparatorHeight);
    separator->setName(kSeparator);
    // Lies on the row's bottom edge and spans x 30 to 600.
    separator->setPosition(kSeparatorLeft, 0);
    addChild(separator);
    return true;
}

// Changes the flag and the icon together and touches no other row, so the caller must clear the
// old one.
void LanguageItem::selectBox(bool selected) {
    _boxSelected = selected;
    setIcon(selected ? kSelectedIcon : kUnselectedIcon);
}
