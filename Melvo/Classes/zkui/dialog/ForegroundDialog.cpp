/*
 * Ties the foreground listener to the dialog's time in a scene, because its lambda holds a plain
 * pointer to the dialog.
 */
#include "Melvo/Classes/zkui/dialog/ForegroundDialog.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"

namespace zkui {

void ForegroundDialog::onEnter() {
    DialogBase::onEnter();
    // Keeps a single listener should onEnter run again without an onExit between.
    if (_foregroundListener) return;
    _foregroundListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kForegroundEvent, [this](engine::EventCustom*) { onComeToForeground(); });
}

void ForegroundDialog::onExit() {
    if (_foregroundListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_foregroundListener);
        _foregroundListener = nullptr;
    }
    DialogBase::onExit();
}

}  // namespace zkui
