/*
 * Builds a message box in code rather than from a layout file. The base's init calls makeContent,
 * which sizes the box from the wrapped message; the Builder then adjusts the finished dialog and
 * adds it to the current scene. The title and button setters work on nodes that makeContent made,
 * so they have an effect only after init.
 */
#include "Melvo/Classes/zkui/dialog/ConfirmDialog.h"

#include <algorithm>

#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/strings/StringTables.h"

namespace zkui {
namespace {

const engine::Rect kCapInsets(29, 20, 2, 2);
const engine::Size kButtonSize(508, UnifiedButton::HEIGHT_BIG);
constexpr float kButtonBottomMargin = 50;
constexpr float kMessageRise = 90;
constexpr float kBoxRise = 60;

}  // namespace

ConfirmDialog::Builder::Builder(const std::string& message) {
    // A null dialog is tolerated from here on: the setters then do nothing and show returns null,
    // so a chain of calls needs no checks.
    _dialog = kavren::create<ConfirmDialog>(message);
}

ConfirmDialog::Builder& ConfirmDialog::Builder::setTitle(const std::string& title) {
    if (_dialog) _dialog->setTitle(title);
    return *this;
}

ConfirmDialog::Builder& ConfirmDialog::Builder::setButtonText(const std::string& text) {
    if (_dialog) _dialog->setButtonText(text);
    return *this;
}

ConfirmDialog::Builder& ConfirmDialog::Builder::setAutoCancel() {
    if (_dialog) _dialog->setAutoCancel();
    return *this;
}

ConfirmDialog::Builder& ConfirmDialog::Builder::setCallback(const std::function<void(int)>& callback) {
    if (_dialog) _dialog->setCallback(callback);
    return *this;
}

ConfirmDialog* ConfirmDialog::Builder::show() {
    engine::Scene* scene = kavren::getCurrentScene();
    if (!scene || !_dialog) return nullptr;
    // A second show finds the parent already set and returns the same dialog without adding it
    // again.
    if (!_dialog->getParent()) scene->addChild(_dialog.get(), kZOrder);
    return _dialog.get();
}

// A message 100 high would give 450, so the minimum of 482 wins; one 200 high gives 550. The two
// meet at a message height of 132.
float ConfirmDialog::boxHeightFor(float messageHeight) { return std::max(kMinBoxHeight, messageHeight + 350); }

bool ConfirmDialog::init(const std::string& message) {
    _message = message;
    return DialogBase::init(0);
}

void ConfirmDialog::makeContent() {
    engine::Node* box = kavren::makeScale9Sprite(kBoxFrame, kCapInsets);
    // Without the frame image a plain node stands in, so that the message and the button still
    // have a parent.
    if (!box) box = engine::Node::create();
    _content = box;

    _messageLabel = kavren::makeBoldLabel(box, _message, 38, kavren::toColor4B("#666666"));
    // Has to come before the height is read below: the text wraps at this width, and the box is
    // sized from the wrapped height.
    _messageLabel->setWidth(550);
    _messageLabel->setAlignment(engine::TextHAlignment::CENTER);
    _messageLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    _okButton = kavren::make<UnifiedButton>(box);
    _okButton->setColorStyle(UnifiedButton::kGreen);
    _okButton->setContentSize(kButtonSize);
    _okButton->setText(kavren::L_STR("MELVO_OK"));
    _okButton->enableOutline(kavren::toColor4B("#99000000"), 4);
    _okButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _okButton->setCallBack([this] {
        notifyCallback(0);
        dismiss();
    });

    const float height = boxHeightFor(_messageLabel->getContentSize().height);
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    box->setContentSize(engine::Size(kBoxWidth, height));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    box->setPosition(visible.width / 2, visible.height / 2 + kBoxRise);
    _messageLabel->setPosition(kBoxWidth / 2, height / 2 + kMessageRise);
    // The anchor is the button's middle, so this keeps its lower edge 50 above the box's bottom,
    // however tall the box is.
    _okButton->setPosition(kBoxWidth / 2, kButtonBottomMargin + kButtonSize.height / 2);
    setKeepDuringTransition();
}

void ConfirmDialog::setTitle(const std::string& title) {
    // Only the first title counts, since the box has already grown for it.
    if (!_content || _titleLabel) return;
    _titleLabel = kavren::makeBoldLabel(_content, title, 60, engine::Color4B(51, 51, 51, 255));
    _titleLabel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    const float width = _titleLabel->getContentSize().width;
    if (width > kTitleMaxWidth) _titleLabel->setScale(kTitleMaxWidth / width);
    engine::Size box = _content->getContentSize();
    // Children are placed from the bottom, so the message and button stay put and the new room
    // opens above them. A title 70 high turns a box of 482 into 542, with the title's top edge at
    // 506.
    box.height += _titleLabel->getContentSize().height - 10;
    _content->setContentSize(box);
    _titleLabel->setPosition(box.width / 2, box.height - 36);
}

void ConfirmDialog::setButtonText(const std::string& text) {
    if (_okButton) _okButton->setText(text);
}

}  // namespace zkui
