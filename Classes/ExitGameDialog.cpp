/*
 * Builds the quit question from its layout and turns the player's choice into a result or the end
 * of the app. Cancelling has two separate routes, the button's callback and the touch handler, and
 * each sends the result itself. The text placement is static because ExitLevelDialog uses it for
 * its own content.
 */
#include "Classes/ExitGameDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/Daisy.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "engine/base/Director.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"

bool ExitGameDialog::init(float delay) {
    _bgOpacity = kDimmerOpacity;
    return DialogBase::init(delay);
}

void ExitGameDialog::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // Only the touch that starts the dismissal reports; a dialog already leaving says nothing more.
    const bool wasDismissing = _dismissing;
    DialogBase::onTouchEnded(touch, event);
    // The flag is compared across the base call: false to true means this touch began the closing
    // and reports 0, while false to false (a touch that closes nothing) stays silent.
    if (!wasDismissing && _dismissing) notifyCallback(kResultCancel);
}

void ExitGameDialog::makeContent() {
    _dismissOnTouchOutside = true;  // the base's init cleared it
    _content = zkui::makeDialogLayout(kLayout, nlohmann::json::object());
    if (!_content) return;
    zkui::onButtonClick(_content, "btn_cancel", [this] {
        notifyCallback(kResultCancel);
        dismiss();
    });
    // Quitting sends no result and does not dismiss; the callback captures nothing from the
    // dialog.
    zkui::onButtonClick(_content, "btn_quit", [] { engine::Director::getInstance()->end(); });
    if (auto* daisy = kavren::findChildById<Daisy>(_content, "daisy")) daisy->play(Daisy::kAnimExitGame);
    placeText(_content, "btn_cancel");
}

void ExitGameDialog::placeText(engine::Node* content, const std::string& buttonId) {
    if (!content) return;
    kavren::placeBetween(kavren::findChildById(content, "text"), kavren::findChildById(content, buttonId),
                         kavren::findChildById(content, "title"), content->getContentSize().height);
}
