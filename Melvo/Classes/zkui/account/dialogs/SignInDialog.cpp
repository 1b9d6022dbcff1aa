/*
 * Builds the sign-in choice from a table of provider looks and passes a tap on to the account
 * store. makeContent makes the buttons and the description first, with no parent, because the
 * layout takes its height as a build parameter and that height depends on their measured sizes.
 * Once the layout exists they are added and placed in it. A tap does not close the dialog: the
 * store's sign-in runs, and onAccountChanged dismisses when the account is no longer a guest.
 */
#include "Melvo/Classes/zkui/account/dialogs/SignInDialog.h"

#include <utility>

#include "Melvo/Classes/zkui/account/BaseAccountStore.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"

namespace zkui {
namespace {

const engine::Color4B kGrey(102, 102, 102, 255);
const engine::Rect kButtonCapInsets(48, 27, 2, 2);
constexpr float kButtonFontSize = 38;
constexpr float kButtonTextWidth = 450;
constexpr float kIconLeft = 30;
constexpr float kIconOffsetY = -15;
constexpr float kLabelLeft = 116;
constexpr float kLabelOffsetY = 40;
constexpr float kDescFontSize = 38;

// One provider's appearance and action. textColor counts only when ownTextColor is set, and
// backgroundColor only when tinted is set; rows with the flag off leave the colour empty. signIn
// is the store method a tap calls.
struct ProviderLook {
    int type;
    const char* id;
    const char* icon;
    const char* textKey;
    bool ownTextColor;
    engine::Color4B textColor;
    const char* background;
    bool tinted;
    engine::Color3B backgroundColor;
    engine::Color4B pressedTextColor;
    void (BaseAccountStore::*signIn)();
};

// Looked up by type, so the row order does not matter; the order in which buttons are made comes
// from makeContent, their places from buttonBottom.
constexpr ProviderLook kLooks[] = {
    {kAccountGoogle, "btn_google", "zkui/sign/icon_google", "SIGN_IN_GOOGLE", true, {102, 102, 102, 255}, "zkui/sign/btn_google",
     false, {}, {82, 82, 82, 255}, &BaseAccountStore::signInGoogle},
    {kAccountFacebook, "btn_facebook", "zkui/sign/icon_fb", "SIGN_IN_FACEBOOK", false, {}, "zkui/btn/bg_l", true, {23, 119, 241},
     {204, 204, 204, 255}, &BaseAccountStore::signInFaceBook},
    {kAccountApple, "btn_apple", "zkui/sign/icon_apple", "SIGN_IN_APPLE", false, {}, "zkui/btn/bg_l", true, {68, 68, 68},
     {204, 204, 204, 255}, &BaseAccountStore::signInApple},
};

const ProviderLook* lookOf(int type) {
    for (const ProviderLook& look : kLooks)
        if (look.type == type) return &look;
    return nullptr;
}

// Where a provider button's bottom edge stands; the order flips when Apple joins.
float buttonBottom(int type, bool withApple) {
    // Measured from the content's bottom, in rows 170 apart. Without Apple, Facebook stands at 80
    // and Google at 250; with Apple, Google takes 80, Facebook 250 and Apple 420 through the
    // default case.
    switch (type) {
        case kAccountGoogle: return withApple ? 80 : 250;
        case kAccountFacebook: return withApple ? 250 : 80;
        default: return 420;
    }
}

}  // namespace

float SignInDialog::layoutHeight(int buttonCount, float buttonHeight, float labelHeight) {
    // Two buttons 143 high under a description 100 high give 356 + 38 + 286 + 100 = 780; a third
    // adds 38 + 143 and makes it 961.
    return 356 + 38.0f * static_cast<float>(buttonCount - 1) + static_cast<float>(buttonCount) * buttonHeight +
           labelHeight;
}

nlohmann::json SignInDialog::layoutParams(int buttonCount, float buttonHeight, float labelHeight) {
    return {{"height", layoutNumber(layoutHeight(buttonCount, buttonHeight, labelHeight))}};
}

std::string SignInDialog::buttonId(int type) {
    const ProviderLook* look = lookOf(type);
    return look ? look->id : "";
}

kavren::FlatButton* SignInDialog::makeButton(int type) {
    const ProviderLook* look = lookOf(type);
    // An unknown type ends here, before a button is made; makeContent leaves null results out.
    if (!look) return nullptr;
    auto* button = kavren::make<kavren::FlatButton>(nullptr, std::string(look->icon));
    if (!button) return nullptr;
    button->setName(look->id);
    button->setBackground(look->background, kButtonCapInsets);
    if (look->tinted) button->setBackgroundImgColor(look->backgroundColor, look->backgroundColor);
    button->setContentSize(engine::Size(kButtonWidth, kButtonHeight));
    button->setText(kavren::L_STR(look->textKey), static_cast<int>(kButtonFontSize));
    button->enableBold();
    button->enableAutoScale(kButtonTextWidth);
    if (look->ownTextColor) button->setTextColor(look->textColor);
    button->setClickTextColor(look->pressedTextColor);

    // The offsets move the icon and label from the button's centre to fixed distances from its
    // leading edge.
    const bool rtl = kavren::isRightToLeftLanguage();
    const float side = rtl ? -1.0f : 1.0f;
    float iconWidth = button->getIcon() ? button->getIcon()->getContentSize().width : 0;
    // For an icon 60 wide the x offset is (60 - 585) / 2 + 30 = -232.5, which puts its left edge
    // 30 inside the button's left edge. The label gets 116 - 292.5 = -176.5 and is anchored at its
    // leading edge, so its text starts 116 in, whatever its length. Right-to-left languages mirror
    // both offsets and the label's anchor.
    button->setIconOffset(engine::Vec2(side * ((iconWidth - kButtonWidth) / 2 + kIconLeft), kIconOffsetY));
    button->setLabelOffset(engine::Vec2(side * (kLabelLeft - kButtonWidth / 2), kLabelOffsetY));
    if (engine::Label* label = button->getLabel())
        label->setAnchorPoint(engine::Vec2(rtl ? 1.0f : 0.0f, 0.5f));
    button->setClickInnerOffset(engine::Vec2(0, -6));

    // The member pointer is copied, so the callback holds neither the dialog nor the table row;
    // the store instance is looked up at each tap.
    auto signIn = look->signIn;
    button->setCallBack([signIn] { (BaseAccountStore::getInstance()->*signIn)(); });
    return button;
}

void SignInDialog::makeContent() {
    // Cleared before anything can fail, so that a layout that does not build leaves the getters
    // with an empty list and a null label.
    _buttons.clear();
    _descLabel = nullptr;
    std::vector<int> types = {kAccountGoogle, kAccountFacebook};
    const bool withApple = BaseAccountStore::getInstance()->isSignInAppleSupported();
    if (withApple) types.push_back(kAccountApple);
    std::vector<std::pair<int, kavren::FlatButton*>> made;
    for (int type : types)
        if (kavren::FlatButton* button = makeButton(type)) made.emplace_back(type, button);
    const int n = static_cast<int>(made.size());
    // The first button's height stands for them all, since makeButton gives each the same content
    // size.
    const float h = n > 0 ? made.front().second->getContentSize().height * made.front().second->getScaleY() : 0;

    engine::Label* label = kavren::makeLabel(nullptr, kavren::L_STR("SIGN_IN_DESC"), kDescFontSize, kGrey);
    float labelHeight = 0;
    if (label) {
        label->setName(kDescLabelId);
        label->setAlignment(engine::TextHAlignment::CENTER);
        // The width has to be set before the height is read: wrapped at 370, a longer translation
        // takes more lines and needs a taller layout.
        label->setWidth(kDescWidth);
        labelHeight = label->getContentSize().height * label->getScaleY();
    }

    _content = makeDialogLayout(kLayout, layoutParams(n, h, labelHeight));
    if (!_content) return;
    if (label) {
        _content->addChild(label);
        kavren::Align(label).centerX().topMargin(kDescTopMargin);
        _descLabel = label;
    }
    for (auto [type, button] : made) {
        _content->addChild(button);
        const float height = button->getContentSize().height * button->getScaleY();
        kavren::Align(button).centerX();
        // The position is that of the anchor point, so the anchor's share of the height is added:
        // bottom 80, height 143 and anchor 0.5 give 151.5.
        button->setPositionY(buttonBottom(type, withApple) + button->getAnchorPoint().y * height);
        _buttons.push_back(button);
    }
    onButtonClick(_content, "btn_close", [this] { dismiss(); });
}

void SignInDialog::onAccountChanged() {
    // A change that leaves the player a guest keeps the choice open for another try.
    if (!BaseAccountStore::getInstance()->isGuest()) dismiss();
}

}  // namespace zkui
