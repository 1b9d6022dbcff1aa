/*
 * Builds a notice whose frame is sized to its text. makeContent lays out the rich text first,
 * because the measured height goes into the layout, then places the text inside and wires the
 * accept button. Link taps arrive through onTouchEnded, which passes the point to the text, whose
 * onOpenUrl handler filters the address.
 */
#include "Classes/PrivacyDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/AppConfig.h"
#include "Classes/Settings.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "bridge/Melvo.h"
#include "engine/label/RichText.h"
#include "framework/base/KavrenConstants.h"
#include "framework/label/RichTextFactory.h"
#include "framework/layout/Align.h"
#include "framework/strings/CheckedFormat.h"

std::string PrivacyDialog::privacyText() {
    return kavren::formatLocalised(kTextKey, {std::string(kavren::kPrivacyUrl), std::string(kavren::kTermsUrl)},
                                   kavren::FormatUse::Exactly);
}

bool PrivacyDialog::init() {
    _bgOpacity = kDimmerOpacity;
    return DialogBase::init(0);
}

void PrivacyDialog::makeContent() {
    engine::RichText::Defaults defaults = {
        {engine::RichText::KEY_FONT_SIZE, kTextSize},
        {engine::RichText::KEY_FONT_FACE, defaultFontName()},
        {engine::RichText::KEY_FONT_COLOR_STRING, kTextColor},
        {engine::RichText::KEY_ANCHOR_FONT_COLOR_STRING, kLinkColor},
        {engine::RichText::KEY_VERTICAL_SPACE, 0},
    };
    engine::RichText* text = kavren::makeRichText(nullptr, privacyText(), defaults, {});
    if (text) {
        text->setName(kTextId);
        text->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        text->setContentSize(engine::Size(kTextWidth, 0));
        // Laid out now, so that the height read below is that of the text wrapped at kTextWidth.
        text->formatText();
        // Only the two pages this text is filled with: a translation's own links open nothing.
        text->onOpenUrl = [](const std::string& url) {
            if (url == kavren::kPrivacyUrl || url == kavren::kTermsUrl) melvo::openLink(url);
        };
    }
    // Without a text the height is 0 and the dialog still opens, 416 high, with its accept button.
    const float textHeight = text ? text->getContentSize().height : 0;
    _content = zkui::makeDialogLayout(kLayout, {{"height", zkui::layoutNumber(textHeight + kExtraHeight)}});
    if (!_content) return;
    if (text) {
        _content->addChild(text);
        _text = text;
        kavren::Align(text).centerX();
        const float top = _content->getContentSize().height - kTextTopGap;
        // Puts the text's top edge at top for whatever anchor it has: with content 916 high, text
        // 500 high and anchor y 0.5, top is 792 and y is 792 - 250 = 542.
        text->setPositionY(top - (1 - text->getAnchorPoint().y) * textHeight);
    }
    zkui::onButtonClick(_content, "btn_accept", [this] {
        Settings::set(Settings::kAcceptPrivacy, true);
        dismiss();
    });
}

void PrivacyDialog::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    DialogBase::onTouchEnded(touch, event);
    // Tested after the base class has handled the touch, so a dialog that is closing opens no
    // link.
    if (touch && _text && isVisible() && !_dismissing)
        _text->openLinkAt(_text->convertToNodeSpace(touch->getLocation()));
}
