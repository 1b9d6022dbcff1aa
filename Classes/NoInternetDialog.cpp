/*
 * Builds the text first, because the layout's height is worked out from it, then places the text
 * in the finished layout.
 */
#include "Classes/NoInternetDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/Stats.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "engine/label/Label.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/strings/StringTables.h"

void NoInternetDialog::makeContent() {
    _bgOpacity = kDimmerOpacity;  // read by the enter animation that follows
    engine::Label* text =
        kavren::makeLabel(nullptr, kavren::L_STR(kTextKey), kTextSize, engine::Color4B(102, 102, 102, 255));
    if (text) {
        text->setName(kTextId);
        text->setAlignment(engine::TextHAlignment::CENTER);
        text->setMaxLineWidth(kTextWidth);
    }
    // Measured after the wrap width is set, so it counts the wrapped lines: a text 100 high gives
    // a layout of 730.
    const float textHeight = text ? text->getContentSize().height : 0;
    _content = zkui::makeDialogLayout(kLayout, {{"height", zkui::layoutNumber(textHeight + kExtraHeight)}});
    if (!_content) return;
    if (text) {
        _content->addChild(text);
        kavren::Align(text).centerX();
        // Puts the text's lower edge at 281 whatever its anchor: with 0.5 and a height of 100, y
        // is 331.
        text->setPositionY(kTextBottom + text->getAnchorPoint().y * textHeight);
    }
    zkui::onButtonClick(_content, "btn_ok", [this] { dismiss(); });
    Stats::onEvent(kShowEvent);
}
