#include "Classes/SpecialPlayDialog.h"

void SpecialPlayDialog::onExit() { kavren::DialogBase::onExit(); }

bool SpecialPlayDialog::init(float delay) {
    _bgOpacity = 255;
    _delay = delay;
    return kavren::DialogBase::init(delay);
}

void SpecialPlayDialog::makeContent() {}

void SpecialPlayDialog::placeText() {}
