/*
 * Passes hearts and restarts on to the play data, doing nothing without it, and simply closes to
 * continue after a retry.
 */
#include "Classes/SpecialFailDialog.h"

SpecialFailDialog::~SpecialFailDialog() = default;

bool SpecialFailDialog::init(SpecialGameData* data) {
    _data = data;
    return initDialog();
}

void SpecialFailDialog::setPlayHearts(int hearts) {
    if (_data) _data->setHearts(hearts);
}

void SpecialFailDialog::restartPlay() {
    if (_data) _data->retry();
}

void SpecialFailDialog::continueAfterRetry() { dismiss(); }
