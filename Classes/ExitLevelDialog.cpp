/*
 * Builds the leave-the-level question and reports the answer as a result; acting on it is left to
 * whoever receives the callback. The exit button comes from the layout while the close button is
 * made in code, and a touch outside counts as the close button does.
 */
#include "Classes/ExitLevelDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/ExitGameDialog.h"
#include "Classes/Daisy.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/widget/FlatButton.h"

bool ExitLevelDialog::init(float delay) {
    _bgOpacity = kDimmerOpacity;
    return DialogBase::init(delay);
}

void ExitLevelDialog::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // Only the touch that starts the dismissal reports; a dialog already leaving says nothing more.
    const bool wasDismissing = _dismissing;
    DialogBase::onTouchEnded(touch, event);
    // Reports only when the base call has just switched the flag on, so a touch that leaves the
    // dialog open sends nothing.
    if (!wasDismissing && _dismissing) notifyCallback(kResultStay);
}

void ExitLevelDialog::makeContent() {
    _dismissOnTouchOutside = true;  // the base's init cleared it
    _content = zkui::makeDialogLayout(kLayout, nlohmann::json::object());
    if (!_content) return;
    zkui::onButtonClick(_content, "btn_exit", [this] {
        notifyCallback(kResultLeave);
        dismiss();
    });
    // The button has no caption, only pictures. It gets its name here so that it can be found by
    // id like the nodes of the layout.
    if (auto* close = kavren::make<kavren::FlatButton>(_content, std::string())) {
        close->setName(kCloseId);
        close->setBackground(kCloseImages);
        close->setContentSize(engine::Size(kCloseSize, kCloseSize));
        const engine::Size size = _content->getContentSize();
        // Mirrors the button for right-to-left languages: on content 600 wide, x is 552 normally
        // and 48 when mirrored.
        const float x = kavren::isRightToLeftLanguage() ? kCloseInset : size.width - kCloseInset;
        close->setPosition(x, size.height - kCloseInset);
        close->setCallBack([this] {
            notifyCallback(kResultStay);
            dismiss();
        });
    }
    if (auto* daisy = kavren::findChildById<Daisy>(_content, "daisy")) daisy->play(Daisy::kAnimPopupExitLevel);
    ExitGameDialog::placeText(_content, "btn_exit");
}
