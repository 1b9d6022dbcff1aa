/*
 * Asks twice before deleting the account, using one dialog class whose process value selects the
 * texts and what the yes button does. The first confirmation opens a second dialog and closes
 * itself; the last one hands the deletion to the account store. The labels are built before the
 * layout, because the layout's height is computed from theirs.
 */
#include "Melvo/Classes/zkui/account/dialogs/DeleteAccountDialog.h"

#include "Melvo/Classes/zkui/account/BaseAccountStore.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInResultDialog.h"
#include "engine/label/Label.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/strings/StringTables.h"

namespace zkui {
namespace {

constexpr float kExtraHeight = 509;
constexpr float kTitleFontSize = 36;
constexpr float kTextFontSize = 32;
const engine::Color4B kTitleColor(51, 51, 51, 255);
const engine::Color4B kTextColor(102, 102, 102, 255);

// Uses the height as drawn, with the scale applied; a label that could not be made counts as 0.
float scaledHeight(const engine::Node* node) {
    return node ? node->getContentSize().height * node->getScaleY() : 0;
}

}  // namespace

// The height grows with the wrapped texts: a title of 40 and a text of 120 give 40 + 120 + 509 =
// 669.
nlohmann::json DeleteAccountDialog::layoutParams(float titleHeight, float textHeight) {
    return {{"height", layoutNumber(titleHeight + textHeight + kExtraHeight)},
            {"yes_title", kavren::L_STR("MELVO_YES")}};
}

bool DeleteAccountDialog::init(int process) {
    // Other values are refused here because the text getters and handleProcess treat everything
    // but the first confirmation as the last, which deletes.
    if (process != kFirstConfirm && process != kLastConfirm) return false;
    _process = process;
    return DialogBase::init(0);
}

std::string DeleteAccountDialog::getDeleteTitle() const {
    return kavren::L_STR(_process == kFirstConfirm ? "MELVO_DELETE_ACCOUNT_DESC1" : "MELVO_DELETE_ACCOUNT_DESC3");
}

std::string DeleteAccountDialog::getDeleteContext() const {
    return kavren::L_STR(_process == kFirstConfirm ? "MELVO_DELETE_ACCOUNT_DESC2" : "MELVO_DELETE_ACCOUNT_DESC4");
}

void DeleteAccountDialog::makeContent() {
    _title = kavren::makeBoldLabel(nullptr, getDeleteTitle(), kTitleFontSize, kTitleColor);
    if (_title) {
        _title->setName(kTitleLabelId);
        // The width is set before measuring, since wrapping decides how tall the label becomes.
        _title->setWidth(kTextWidth);
    }
    _text = kavren::makeLabel(nullptr, getDeleteContext(), kTextFontSize, kTextColor);
    if (_text) {
        _text->setName(kTextLabelId);
        _text->setWidth(kTextWidth);
    }
    const float titleHeight = scaledHeight(_title);
    _content = makeDialogLayout(kLayout, layoutParams(titleHeight, scaledHeight(_text)));
    if (!_content) {
        // The labels have no parent yet, so the fields are emptied instead of naming labels
        // outside the dialog.
        _title = _text = nullptr;
        return;
    }
    if (_title) {
        _content->addChild(_title);
        kavren::Align(_title).centerX().topMargin(kTitleTopMargin);
    }
    if (_text) {
        _content->addChild(_text);
        // Placed below the measured title, so a title that wraps to more lines pushes the text
        // down.
        kavren::Align(_text).centerX().topMargin(kTitleTopMargin + kTitleTextGap + titleHeight);
    }
    // Set here: the base init clears it before making the content.
    _dismissOnTouchOutside = true;
    onButtonClick(_content, "btn_yes", [this] { handleProcess(); });
    onButtonClick(_content, "btn_cancel", [this] { dismiss(); });
}

void DeleteAccountDialog::handleProcess() {
    if (_process == kFirstConfirm) {
        kavren::show<DeleteAccountDialog>(static_cast<int>(kLastConfirm));
        dismiss();
        return;
    }
    // No capture of the dialog: the answer may come after it is gone.
    BaseAccountStore::getInstance()->deleteAccount([](bool ok) {
        if (!ok) kavren::show<SignInResultDialog>(static_cast<int>(SignInResultDialog::kFailure));
    });
}

}  // namespace zkui
