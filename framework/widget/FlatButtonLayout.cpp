/*
 * Sizes and places the button's icon, label and backgrounds, with icon and label side by side or
 * stacked. Changes mark the button dirty, and doLayout does the work only when that mark is set.
 * Either direction first shrinks the label if asked, then measures the content, resizes a button
 * without a fixed size to match, and moves an edge position across icon and label. The resting
 * positions stored on the way are the ones the normal and pressed looks start from.
 */
#include "framework/widget/FlatButton.h"

#include <algorithm>
#include <cfloat>

#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/layout/NodeMaker.h"
#include "framework/widget/FlatButtonParts.h"

namespace kavren {

using engine::Size;
using engine::Vec2;
using flatbutton::scaledSize;

void FlatButton::setTextAlign(kTextAlign align) {
    if (align == _textAlign) return;
    _textAlign = align;
    markDirty();
}

void FlatButton::forceLayout() {
    markDirty();
    doLayout();
}

// --- layout ---

Size FlatButton::getInstinctSize() {
    Size icon = _icon ? scaledSize(_icon, _iconScale, _iconScale) : Size::ZERO;
    Size label = _label ? scaledSize(_label, _label->getScaleX(), _label->getScaleY()) : Size::ZERO;
    // The margin counts only between two parts, and padding is left out. A 40x40 icon, a 100x20
    // label and a margin of 10 give 150x40 in a row and 100x70 stacked.
    float margin = _icon && _label ? _textMargin : 0;
    if (_textAlign != kTextAlignVertical)
        return {icon.width + label.width + margin, std::max(icon.height, label.height)};
    return {std::max(icon.width, label.width), icon.height + label.height + margin};
}

void FlatButton::doLayout() {
    // The second test stops re-entry, should resizing the button during a layout ask for another
    // one.
    if (!_layoutDirty || _layingOut) return;
    _layingOut = true;
    if (_textAlign == kTextAlignVertical)
        layoutVertically();
    else
        layoutHorizontally();
    if (_label && _underline) drawUnderLine(_label->getTextColor());

    // Read only now, because placing the parts may have changed _contentSize. A 200x80 button with
    // padding 10 left, 20 right and 5 above and below gives 170x70 centred at (95, 40).
    Size inner(_contentSize.width - _padding.left - _padding.right,
               _contentSize.height - _padding.top - _padding.bottom);
    Vec2 centre(_padding.left + inner.width / 2, _padding.bottom + inner.height / 2);
    for (engine::ui::Scale9Sprite* background :
         {_normalBackground.get(), _pressedBackground.get(), _disabledBackground.get()}) {
        if (!background) continue;
        background->setContentSize(inner);
        background->setPosition(centre);
    }
    if (_colorBackground) {
        _colorBackground->setContentSize(inner);
        _colorBackground->setPosition(_padding.left, _padding.bottom);
    }
    if (_clickMask) ensureClickMask();
    // The parts were just put at rest, so a held button needs its offset again. A fading button
    // keeps its icon still, as in the pressed look.
    if (_pressed) {
        if (_icon && !fadeOnClick()) _icon->setPosition(_icon->getPosition() + _clickInnerOffset);
        if (_label) _label->setPosition(_label->getPosition() + _clickInnerOffset);
    }
    _layoutDirty = false;
    _layingOut = false;
}

namespace {

// Shrinks the label (never grows it) to fit `limit`.
void autoScaleLabel(engine::Label* label, float limit) {
    // Uses the unscaled width, so repeated layouts do not shrink the label further: 200 wide with
    // a limit of 150 gives 0.75 each time.
    float width = label->getContentSize().width;
    if (width > limit) label->setScale(limit / width);
}

float autoScaleLimit(float autoScaleWidth, float buttonWidth) {
    return autoScaleWidth > FLT_EPSILON ? autoScaleWidth : buttonWidth;
}

}  // namespace

void FlatButton::layoutVertically() {
    float w = _contentSize.width;
    float h = _contentSize.height;
    // Must come before measuring, since getInstinctSize reads the label's scale.
    if (_autoScale && _label) autoScaleLabel(_label, autoScaleLimit(_autoScaleWidth, w));
    Size natural = getInstinctSize();
    if (!_sizeFixed) {
        Widget::setContentSize(natural);
        fitClickMask(natural);
        w = natural.width;
        h = natural.height;
    }
    // The top edge of the centred stack, moving down. With h 100, no padding or offsets, a 40-high
    // icon, a margin of 10 and a 20-high label, it starts at 85; the icon centres at 65 and the
    // label at 25.
    float y = _padding.bottom + (h - _padding.top - _padding.bottom) / 2 + natural.height / 2;
    if (_icon) {
        float iconHeight = _icon->getContentSize().height * _iconScale;
        _iconRestPos = Vec2(w / 2, y - iconHeight / 2) + _iconOffset;
        if (_iconScale > 0) _icon->setScale(_iconScale);
        _icon->setPosition(_iconRestPos);
        y -= iconHeight;
    }
    if (_label) {
        y -= _textMargin;
        float labelHeight = _label->getContentSize().height * _label->getScaleY();
        _labelRestPos = Vec2(w / 2, y - labelHeight / 2) + _labelOffset;
        _label->setPosition(_labelRestPos);
    }
}

void FlatButton::layoutHorizontally() {
    float w = _contentSize.width;
    float h = _contentSize.height;
    float iconWidth = _icon ? _icon->getContentSize().width * _iconScale : 0;
    if (_autoScale && _label) {
        float limit = autoScaleLimit(_autoScaleWidth, w);
        // The limit covers the whole row: 200 with a 40-wide icon and a margin of 10 leaves 150
        // for the label.
        if (_icon) limit -= iconWidth + _textMargin;
        autoScaleLabel(_label, limit);
    }
    Size natural = getInstinctSize();
    if (!_sizeFixed) {
        Widget::setContentSize(natural);
        fitClickMask(natural);
        w = natural.width;
        h = natural.height;
    }
    // The left edge of the next part, advanced by both lambdas, so their call order is the order
    // on screen. With w 200, icon 40, margin 10, label 100 and no padding or offsets it starts at
    // 25: icon at 45 and label at 125, or right to left, label at 75 and icon at 155.
    float x = _padding.left + (w - _padding.left - _padding.right) / 2 - natural.width / 2;
    const float cy = h / 2;
    // Right to left: the label comes first and offsets mirror horizontally.
    const bool rtl = isRightToLeftLanguage();
    auto offset = [rtl](const Vec2& o) { return rtl ? Vec2(-o.x, o.y) : o; };
    auto placeIcon = [&] {
        if (!_icon) return;
        _iconRestPos = Vec2(x + iconWidth / 2, cy) + offset(_iconOffset);
        if (_iconScale > 0) _icon->setScale(_iconScale);
        _icon->setPosition(_iconRestPos);
        x += iconWidth + _textMargin;
    };
    auto placeLabel = [&] {
        if (!_label) return;
        float labelWidth = _label->getContentSize().width * _label->getScaleX();
        _labelRestPos = Vec2(x + labelWidth / 2, cy) + offset(_labelOffset);
        _label->setPosition(_labelRestPos);
        x += labelWidth + _textMargin;
    };
    if (rtl) {
        placeLabel();
        placeIcon();
    } else {
        placeIcon();
        placeLabel();
    }
}

}  // namespace kavren
