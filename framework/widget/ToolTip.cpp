/*
 * Shows one timed tip at a time, tracked by a static pointer that show sets and that onExit or the
 * destructor clears. Creation runs through init: makeContent builds and sizes the parts,
 * updateLayout places them, and the enter animation fades the tip in and later removes it. The
 * pointer does not own the tip.
 */
#include "framework/widget/ToolTip.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/widget/OverlayParts.h"

namespace kavren {

namespace {
const engine::Rect kCapInsets(48, 48, 2, 2);
const engine::Size kBoxMargin(50, 20);
}  // namespace

ToolTip* ToolTip::show(const std::string& background, const std::string& text, const engine::Vec2& position,
                       const engine::Vec2& offset, engine::Node* parent) {
    if (_currentToolTip) return _currentToolTip;
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (!parent) return nullptr;
    auto* tip = make<ToolTip>(parent, background, text, offset);
    if (!tip) return nullptr;
    tip->setPosition(position);
    // Recorded only once the tip exists, so a failed creation leaves the slot free for the next
    // call.
    _currentToolTip = tip;
    return tip;
}

ToolTip::~ToolTip() {
    // A tip whose parent never entered the scene never gets onExit.
    if (_currentToolTip == this) _currentToolTip = nullptr;
}

bool ToolTip::init(const std::string& background, const std::string& text, const engine::Vec2& offset) {
    if (!engine::ui::Widget::init()) return false;
    _textOffset = offset;
    _backgroundName = background;
    _text = text;
    if (!makeContent()) return false;
    updateLayout();
    // Has to follow makeContent, since the background and label must already be children for the
    // fade to reach them.
    enableCascadeOpacityRecursively(this);
    setOpacity(0);
    showEnterAnimation(kStaySeconds);
    return true;
}

bool ToolTip::makeContent() {
    TextBox box = makeTextBox(this, _backgroundName, kCapInsets, &makeBoldLabel, _text, kFontSize);
    _background = box.background;
    _label = box.label;
    if (!box.ok()) return false;
    // The width is fixed before the label is measured, so the size read below is that of the
    // wrapped text.
    _label->setDimensions(kTextWidth, 0);

    const engine::Size& text = _label->getContentSize();
    const engine::Size& image = _background->getContentSize();
    engine::Size size(std::max(text.width, image.width) + kBoxMargin.width,
                      std::min(text.height, image.height) + kBoxMargin.height);
    _background->setContentSize(size);
    setContentSize(size);
    return true;
}

void ToolTip::updateLayout() {
    if (_background) Align(_background).centerX().centerY();
    if (_label) Align(_label).centerX(_textOffset.x).centerY(_textOffset.y);
}

// Grows the background and never shrinks it. The tip's own content size stays as makeContent set
// it, so a taller background reaches equally far above and below the tip's centre.
void ToolTip::setMinHeight(float height) {
    if (!_background) return;
    const engine::Size& size = _background->getContentSize();
    if (size.height < height) _background->setContentSize(engine::Size(size.width, height));
    updateLayout();
}

void ToolTip::showEnterAnimation(float duration) {
    runAction(makeShowThenLeave(kFadeSeconds, duration));
}

void ToolTip::onExit() {
    // The comparison matters for a tip created without show: it is not the current one and must
    // not clear another tip's slot.
    if (_currentToolTip == this) _currentToolTip = nullptr;
    engine::ui::Widget::onExit();
}

}  // namespace kavren
