/*
 * Lays out the update notice in two stages: makeContent loads the layout and remembers where it
 * stood, and updateLayout sizes the box and places its parts from the top and bottom edges.
 * getButton makes buttons on demand and finds them again by tag. updateLayout can be repeated
 * after a text or _buttonCount changes, because it works out each position afresh.
 */
#include "Melvo/Classes/zkui/dialog/UpdateDialog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/widget/FlatButton.h"

namespace zkui {
namespace {

// The size as seen by the parent; the content size alone leaves out the node's own scale.
engine::Size scaledSize(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

// The node centred on x with its top edge at `top` (parent units).
void placeTop(engine::Node* node, float x, float top) {
    const engine::Size size = scaledSize(node);
    const engine::Vec2 anchor = node->getAnchorPoint();
    // Allows for whatever anchor the node has: anchor (0, 0), size 200 x 50, x 300 and top 400
    // give the position (200, 350).
    node->setPosition(x + (anchor.x - 0.5f) * size.width, top - (1 - anchor.y) * size.height);
}

// The node centred on x with its bottom edge at `bottom`.
void placeBottom(engine::Node* node, float x, float bottom) {
    const engine::Size size = scaledSize(node);
    const engine::Vec2 anchor = node->getAnchorPoint();
    node->setPosition(x + (anchor.x - 0.5f) * size.width, bottom + anchor.y * size.height);
}

}  // namespace

void UpdateDialog::makeContent() {
    _bgOpacity = kDimmerOpacity;  // read by the enter animation that follows
    _content = makeDialogLayout(kLayout, nlohmann::json::object());
    // updateLayout raises the box from this fixed point; starting from the current position would
    // shift it further on each call.
    if (_content) _contentHome = _content->getPosition();
}

engine::Label* UpdateDialog::getTitleLabel() { return kavren::findChildById<engine::Label>(_content, "label_title"); }

engine::Label* UpdateDialog::getMessageLabel() { return kavren::findChildById<engine::Label>(_content, "label_msg"); }

kavren::FlatButton* UpdateDialog::getButton(int index) {
    if (!_content || index < 0) return nullptr;
    // The tag serves as the key, so repeated calls return the same button instead of stacking new
    // ones.
    if (auto* made = dynamic_cast<kavren::FlatButton*>(_content->getChildByTag(index))) return made;
    kavren::FlatButton* button = nullptr;
    if (index < 2) {
        auto* unified = kavren::make<UnifiedButton>(nullptr);
        if (!unified) return nullptr;
        unified->setColorStyle(index == 0 ? UnifiedButton::kGreen : UnifiedButton::kBlue);
        unified->setContentSize(engine::Size(kButtonWidth, UnifiedButton::HEIGHT_BIG));
        unified->enableOutline(engine::Color4B(0, 0, 0, 153), 4);
        button = unified;
    } else {
        button = kavren::make<kavren::FlatButton>(nullptr);
        if (!button) return nullptr;
        button->setText("", static_cast<int>(kLinkFontSize));
        button->enableUnderline();
        button->setContentSize(engine::Size(kLinkWidth, kLinkHeight));
    }
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setTag(index);
    button->setName(kButtonIdPrefix + std::to_string(index));
    _content->addChild(button);
    return button;
}

void UpdateDialog::updateLayout() {
    if (!_content) return;
    engine::Label* title = getTitleLabel();
    engine::Label* message = getMessageLabel();
    auto* logo = kavren::findChildById<engine::Sprite>(_content, "logo");
    if (message) message->setWidth(kMessageWidth);

    // With a message 200 high and no logo, one button gives 298 + 128 + 200 = 626; two or three
    // give 466 + 128 + 200 = 794.
    float height = (_buttonCount <= 1 ? kOneButtonBase : kTwoButtonBase) + kBottomMargin;
    if (message) height += scaledSize(message).height;
    if (logo) height += scaledSize(logo).height + kLogoGap;
    engine::Size box = _content->getContentSize();
    box.height = height;
    _content->setContentSize(box);
    const float middle = box.width / 2;

    if (title) {
        // Back to full size first, so that a title shrunk for a longer text can grow again. The
        // final scale must be set before placeTop, which reads it.
        title->setScale(1);
        const float width = title->getContentSize().width;
        if (width > kTitleMaxWidth) title->setScale(kTitleMaxWidth / width);
        placeTop(title, middle, height - kTitleTop);
    }
    float messageTop = height - kBodyTop;
    if (logo) {
        // The logo takes the body's top and pushes the message down by its height + 30, the same
        // amount it added to the box.
        placeTop(logo, middle, messageTop);
        messageTop -= scaledSize(logo).height + kLogoGap;
    }
    if (message) placeTop(message, middle, messageTop);

    // getButton makes the ones still missing. Three buttons get their lower edges at 244, 50 and
    // -144.
    for (int i = 0; i < _buttonCount; ++i) {
        if (kavren::FlatButton* button = getButton(i))
            placeBottom(button, middle, _buttonCount == 1 ? kOneButtonBottom : kFirstButtonBottom - kButtonStep * i);
    }
    // One button lowers the box by 50, two leave it at home and three raise it by 50.
    _content->setPosition(_contentHome.x, _contentHome.y + (_buttonCount - 2) * kRisePerButton);
}

}  // namespace zkui
