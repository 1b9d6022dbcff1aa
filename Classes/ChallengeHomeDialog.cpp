#include "Classes/ChallengeHomeDialog.h"

bool ChallengeHomeDialog::init(int source) {
    _source = source;
    // The base's init clears both flags.
    if (!DialogBase::init(0)) return false;
    _dismissOnTouchOutside = true;
    _dismissOnBackKey = true;
    return true;
}

void ChallengeHomeDialog::showExitAnimation() {
    notifyCallback(0);
    DialogBase::showExitAnimation();
}
