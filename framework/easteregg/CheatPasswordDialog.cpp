/*
 * Builds a box with a password field and two buttons, and turns the cheating preference on when
 * CheatTool accepts the text. The base calls makeContent during init and adds the box as its
 * content. From then on CANCEL only dismisses, while SAVE goes through save, which stores the flag
 * before it dismisses and shows a toast.
 */
#include "framework/easteregg/CheatPasswordDialog.h"

#include "engine/label/Label.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/EditBox.h"
#include "framework/base/Kavren.h"
#include "framework/easteregg/CheatTool.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/TextField.h"
#include "framework/widget/Toast.h"

namespace kavren {
namespace {

const engine::Color4B kTextColour(51, 51, 51, 255);
const engine::Color4B kButtonColour(21, 101, 192, 255);
const engine::Color4B kButtonPressedColour(30, 136, 229, 255);
const engine::Size kButtonSize(200, 88);
const engine::Size kFieldSize(600, 60);
constexpr float kMargin = 32;
constexpr float kLabelTop = 60;
constexpr float kButtonSide = 65;
constexpr float kButtonBottom = 64;

FlatButton* makeButton(engine::Node* box, const char* id, const char* text) {
    auto* button = make<FlatButton>(box);
    if (!button) return nullptr;
    button->setName(id);
    button->setBackgroundColor(kButtonColour, kButtonPressedColour);
    button->setText(text, 32);
    button->setContentSize(kButtonSize);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return button;
}

}  // namespace

void CheatPasswordDialog::makeContent() {
    const engine::Size boxSize(kBoxWidth, kBoxHeight);
    engine::Node* box = createBg(boxSize);
    if (!box) {
        // The plain node takes the same size and a centre anchor, so the positions below and the
        // base's animations work alike without the image.
        box = engine::Node::create();
        box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        box->setContentSize(boxSize);
    }
    _content = box;
    const engine::Size visible = getVisibleSize();
    box->setPosition(visible.width / 2, visible.height / 2 + kBoxRise);

    engine::Label* label = makeLabel(box, "Password:", 28, kTextColour);
    // The field hangs below the label's measured height; without a label it moves up into the
    // label's place.
    float fieldTop = kBoxHeight - kLabelTop;
    if (label) {
        label->setAnchorPoint(engine::Vec2(0, 1));
        label->setPosition(kMargin, kBoxHeight - kLabelTop);
        fieldTop -= label->getContentSize().height;
    }
    _field = make<TextField>(box, kFieldSize, 28.0f);
    if (_field) {
        _field->setName(kFieldId);
        _field->setInputFlag(engine::ui::EditBox::InputFlag::PASSWORD);
        _field->setPosition(kMargin + kFieldSize.width / 2, fieldTop - kFieldSize.height / 2);
    }

    // Both centres lie at y 108 (64 + 88 / 2) and 165 in from their side (65 + 200 / 2), so the
    // buttons overlap if kBoxWidth falls below 530.
    const float buttonY = kButtonBottom + kButtonSize.height / 2;
    if (FlatButton* cancel = makeButton(box, kCancelId, "CANCEL")) {
        cancel->setPosition(kButtonSide + kButtonSize.width / 2, buttonY);
        cancel->setCallBack([this] { dismiss(); });
    }
    if (FlatButton* saveButton = makeButton(box, kSaveId, "SAVE")) {
        saveButton->setPosition(kBoxWidth - kButtonSide - kButtonSize.width / 2, buttonY);
        saveButton->setCallBack([this] { save(); });
    }
}

void CheatPasswordDialog::save() {
    // A rejected code leaves the dialog open without a message and the stored flag unchanged; a
    // field that could not be made ends the same way.
    if (!_field || !CheatTool::isAccessCode(_field->getString())) return;
    engine::PreferenceStore::getInstance()->setBoolForKey(CheatTool::kCheatingKey, true);
    dismiss();
    Toast::show(kRestartToast);
}

}  // namespace kavren
