/*
 * Sets the dismiss flag only after the base init succeeds; a released touch then tests it.
 */
#include "Classes/TouchDismissedDialog.h"

bool TouchDismissedDialog::init(float) {
    if (!kavren::DialogBase::init(0)) return false;
    _dismissOnTouchOutside = true;
    return true;
}

void TouchDismissedDialog::onTouchEnded(engine::Touch*, engine::Event*) {
    if (_dismissOnTouchOutside) dismiss();
}
