#include "framework/widget/FlatButton.h"

#include "engine/base/Ascii.h"
#include "framework/base/GameLinks.h"

namespace kavren {

using engine::Size;

const engine::Rect FlatButton::DEFAULT_BG_INSET{20, 40, 8, 8};

bool containIgnoreCase(const std::string& text, const std::string& part) {
    return engine::containsIgnoringCase(text, part);
}

void copyNodePos(engine::Node* target, const engine::Node* source) {
    if (!target || !source) return;
    target->setAnchorPoint(source->getAnchorPoint());
    target->setContentSize(source->getContentSize());
    target->setPosition(source->getPosition());
}

FlatButton::~FlatButton() = default;

bool FlatButton::init(const std::string& icon) {
    if (!Widget::init()) return false;
    if (!icon.empty()) setIcon(icon, std::string());
    setCascadeOpacityEnabled(true);
    setTouchEnabled(true);
    return true;
}

// --- node and widget overrides ---

void FlatButton::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (size.width != 0 || size.height != 0) _sizeFixed = true;
    fitClickMask(size);
    markDirty();
}

const Size& FlatButton::getContentSize() const {
    // Measuring is what makes a lazy layout due; the layout itself reads the member.
    if (_layoutDirty && !_layingOut) const_cast<FlatButton*>(this)->doLayout();
    return _contentSize;
}

void FlatButton::visit() {
    if (!_visible) return;
    if (_layoutDirty) doLayout();
    Widget::visit();
}

// --- click ---

void FlatButton::setCallBack(const std::function<void()>& callback) {
    _callback = callback;
    addClickEventListener([this](engine::Ref*) { onClick(); });
}

void FlatButton::onClick() {
    if (_clicksMuted) return;
    playEffect(EffectSound::Click);
    // A copy: the callback may install another one.
    if (auto callback = _callback) callback();
    muteExtraClicks();
}

void FlatButton::muteExtraClicks() {
    _clicksMuted = true;
    scheduleOnce([this](float) { _clicksMuted = false; }, kClickMuteSeconds, kUnmuteClickKey);
}

}  // namespace kavren
