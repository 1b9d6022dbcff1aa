#include "Classes/MiniEventGuideDialog.h"

bool MiniEventGuideDialog::init(int source, float delay) {
    _source = source;
    // The base's init clears both flags.
    if (!DialogBase::init(delay)) return false;
    _dismissOnTouchOutside = true;
    _dismissOnBackKey = true;
    return true;
}
