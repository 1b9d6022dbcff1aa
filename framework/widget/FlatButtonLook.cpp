/*
 * Switches the button between its normal, pressed and disabled looks, and sets its icon,
 * backgrounds and label. The setters keep names, colours and text in fields and replace child
 * nodes; the look methods read those fields to swap images, tint parts and move them from the
 * resting positions stored by the layout. While the button is selected, the pressed look takes the
 * place of the normal one. Text, colour and effects go through ensureLabel, which creates the
 * label on demand and replaces it when its font cannot draw the text.
 */
#include "framework/widget/FlatButton.h"

#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/strings/Nunito.h"
#include "framework/widget/FlatButtonParts.h"

namespace kavren {

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using flatbutton::kBackgroundZ;
using flatbutton::kContentZ;

namespace {

// A label the button makes for a size of 0 would otherwise not exist (a TrueType font needs a
// size above 0); it gets the size a layout "Label" gets without "textSize".
constexpr float kNewLabelFontSize = 24;

// Tells a finished file name from a base name that still gets suffixes such as "_nor.png". The
// match is case-sensitive.
bool endsInPng(const std::string& name) { return name.size() >= 3 && name.ends_with("png"); }

// The colour's alpha replaces the node's opacity rather than combining with it.
void applyTint(engine::Node* node, const Color4B& color) {
    node->setColor(engine::Color3B(color.r, color.g, color.b));
    node->setOpacity(color.a);
}

// Callers that put nothing in its place, such as removeBackground, depend on the reference reading
// as null once the child has left its parent.
template <class T>
void removeKept(engine::Node* parent, engine::ChildRef<T>& kept) {
    if (T* child = kept) parent->removeChild(child);
}

}  // namespace

// --- looks ---

void FlatButton::onPressStateChangedToNormal() {
    _pressed = false;
    // A selected button does not rest in the normal look. The pressed look also sets _pressed to
    // true again, so later layouts keep the offset.
    if (_selected) {
        onPressStateChangedToPressed();
        return;
    }
    // Undoes what the press did, which holds as long as fadeOnClick answers as it did then.
    if (fadeOnClick()) {
        setOpacity(255);
    } else {
        if (_icon) {
            if (!_clickIconName.empty()) setSpriteImage(_icon, _iconName);
            if (_clickIconColorSet) applyTint(_icon, _iconColor);
            _icon->setPosition(_iconRestPos);
        }
        if (_pressedBackground) {
            if (_normalBackground) _normalBackground->setVisible(true);
            _pressedBackground->setVisible(false);
        }
    }
    if (_clickMask) _clickMask->setVisible(false);
    showLabelLook(_textColor, _labelRestPos, _text, _outlineColor);
    if (_colorBackground) applyTint(_colorBackground, _bgColor);
    // On the way back from disabled, the normal image is still hidden, and without a pressed image
    // nothing above has shown it again.
    if (_disabledBackground) {
        _disabledBackground->setVisible(false);
        if (_normalBackground) _normalBackground->setVisible(true);
    }
}

// The label's part of a look: colour, place, text, outline colour and underline.
void FlatButton::showLabelLook(const engine::Color4B& color, const engine::Vec2& position, const std::string& text,
                               const engine::Color4B& outlineColor) {
    if (!_label) return;
    _label->setTextColor(color);
    _label->setPosition(position);
    _label->setString(text);
    // Guarded because enableOutline would give a plain label an outline it was never meant to
    // have.
    if (_label->getLabelEffectType() == engine::LabelEffect::OUTLINE) _label->enableOutline(outlineColor, _outlineWidth);
    // Comes last, since the line is measured from the label's new text and position.
    drawUnderLine(color);
}

void FlatButton::onPressStateChangedToPressed() {
    _pressed = true;
    if (fadeOnClick()) {
        setOpacity(kFadedOpacity);
    } else {
        if (_icon) {
            if (!_clickIconName.empty()) setSpriteImage(_icon, _clickIconName);
            if (_clickIconColorSet) applyTint(_icon, _clickIconColor);
            // From the resting place, so that a look shown twice does not move twice.
            _icon->setPosition(_iconRestPos + _clickInnerOffset);
        }
        if (_pressedBackground) {
            if (_normalBackground) _normalBackground->setVisible(false);
            _pressedBackground->setVisible(true);
        }
    }
    if (_clickMask) _clickMask->setVisible(true);
    // An empty pressed text means that the normal text stays.
    showLabelLook(_clickTextColor, _labelRestPos + _clickInnerOffset, _clickText.empty() ? _text : _clickText,
                  _clickOutlineColor);
    if (_colorBackground) applyTint(_colorBackground, _clickBgColor);
    if (_disabledBackground) {
        _disabledBackground->setVisible(false);
        if (_pressedBackground) _pressedBackground->setVisible(true);
    }
}

void FlatButton::onPressStateChangedToDisabled() {
    _pressed = false;
    // Without a disabled image the button keeps the look it has. Even with one, only the
    // backgrounds change, not the icon or label.
    if (!_disabledBackground) return;
    _disabledBackground->setVisible(true);
    if (_normalBackground) _normalBackground->setVisible(false);
    if (_pressedBackground) _pressedBackground->setVisible(false);
}

void FlatButton::setSelected(bool selected) {
    if (selected == _selected) return;
    // Stored before the look changes, because onPressStateChangedToNormal reads it and would
    // otherwise go straight back to the pressed look.
    _selected = selected;
    if (selected)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

bool FlatButton::fadeOnClick() {
    // With none of these parts to show a press, the whole button fades. Adding one of them ends
    // the fading, and the icon then moves by _clickInnerOffset instead.
    return !_pressedBackground && _clickIconName.empty() && !_colorBackground && !_clickMask;
}

// --- icon ---

void FlatButton::setIcon(const std::string& name, const std::string& pressedName) {
    removeKept(this, _icon);
    // An explicit pressed name leaves both names as given, and a png name has no pressed image.
    // Otherwise "shop" becomes "shop_nor.png" and "shop_click.png".
    if (!pressedName.empty()) {
        _iconName = name;
        _clickIconName = pressedName;
    } else if (endsInPng(name)) {
        _iconName = name;
        _clickIconName.clear();
    } else {
        _iconName = name + "_nor.png";
        _clickIconName = name + "_click.png";
    }
    // A selected button is showing its pressed look, so the new icon has to start with that image
    // and tint.
    const std::string& shown = _selected && !_clickIconName.empty() ? _clickIconName : _iconName;
    _icon = makeSprite(nullptr, shown);
    if (_icon) {
        if (_clickIconColorSet) applyTint(_icon, _selected ? _clickIconColor : _iconColor);
        addChild(_icon, kContentZ);
    }
    markDirty();
}

void FlatButton::setIconColor(const Color4B& color) {
    _iconColor = color;
    tintIcon(color);
}

// The icon takes this colour at the next pressed look. The flag also makes the normal look tint,
// so that _iconColor returns on release.
void FlatButton::setClickIconColor(const Color4B& color) {
    _clickIconColor = color;
    _clickIconColorSet = true;
}

void FlatButton::tintIcon(const Color4B& color) {
    if (_icon) applyTint(_icon, color);
}

// --- background ---

void FlatButton::removeImageBackgrounds() {
    removeKept(this, _normalBackground);
    removeKept(this, _pressedBackground);
    removeKept(this, _disabledBackground);
    // The names go with the sprites because ensureClickMask and runFlashAnim load their shapes by
    // name.
    _bgName.clear();
    _clickBgName.clear();
}

void FlatButton::setBackground(const std::string& name, const engine::Rect& capInsets) {
    removeImageBackgrounds();
    auto add = [&](const std::string& image, bool shown) -> engine::ui::Scale9Sprite* {
        engine::ui::Scale9Sprite* sprite = makeScale9Sprite(image, capInsets);
        if (!sprite) return nullptr;
        sprite->setVisible(shown);
        addChild(sprite, kBackgroundZ);
        return sprite;
    };
    // A png name gives one image for all states. A base name such as "blue" loads "blue_nor.png",
    // "blue_click.png" and "blue_disable.png", and only the first starts visible.
    if (endsInPng(name)) {
        _bgName = name;
        _normalBackground = add(name, true);
    } else {
        _bgName = name + "_nor.png";
        _clickBgName = name + "_click.png";
        _normalBackground = add(_bgName, true);
        _pressedBackground = add(_clickBgName, false);
        _disabledBackground = add(name + "_disable.png", false);
    }
    // An image background and a colour background do not coexist; setBackgroundColor likewise
    // removes the normal and pressed images.
    removeKept(this, _colorBackground);
    markDirty();
}

void FlatButton::setClickBackground(const std::string& name, const engine::Rect& capInsets) {
    // The name is kept because the click mask cuts its shape from this image once there is a
    // pressed background.
    _clickBgName = name;
    engine::ui::Scale9Sprite* sprite = makeScale9Sprite(name, capInsets);
    if (!sprite) return;
    sprite->setVisible(false);
    addChild(sprite, kBackgroundZ);
    _pressedBackground = sprite;
}

// The colour layer stays; only the images go.
void FlatButton::removeBackground() { removeImageBackgrounds(); }

void FlatButton::setBackgroundColor(const Color4B& normal, const Color4B& pressed) {
    removeKept(this, _normalBackground);
    removeKept(this, _pressedBackground);
    _bgName.clear();
    _clickBgName.clear();
    _bgColor = normal;
    _clickBgColor = pressed;
    // An existing layer is tinted again instead of adding a second one. Its size and place come
    // from doLayout.
    if (_colorBackground) {
        applyTint(_colorBackground, normal);
    } else {
        _colorBackground = engine::LayerColor::create(normal, _contentSize.width, _contentSize.height);
        addChild(_colorBackground, kBackgroundZ);
    }
    markDirty();
}

// The colours go to the sprites present now and are not stored, so call this after the backgrounds
// are set.
void FlatButton::setBackgroundImgColor(const engine::Color3B& normal, const engine::Color3B& pressed) {
    if (_normalBackground) _normalBackground->setColor(normal);
    if (_pressedBackground) _pressedBackground->setColor(pressed);
}

// --- label ---

float FlatButton::replacementFontSize(float size) const {
    // A size of 0 or below means "as before": the current label's size, or kNewLabelFontSize if
    // that is not above 0. It reads the old label, so callers ask before removing it.
    if (size > 0) return size;
    float old = getFontSize(_label);
    return old > 0 ? old : kNewLabelFontSize;
}

void FlatButton::adoptLabel(engine::Label* label) {
    _label = label;
    if (!label) return;
    // Icon and label are placed by their centres.
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addChild(label, kContentZ);
}

void FlatButton::removeLabel() { removeKept(this, _label); }

void FlatButton::ensureLabel(const std::string& text, float size) {
    markDirty();
    if (_label) {
        // A Nunito label cannot be reused for text that the font cannot draw, so makeLabel builds
        // another at the same size unless a new size is given. Other labels just take the new
        // string.
        bool nunitoCannotDraw = _label->getLabelType() == engine::LabelType::TTF &&
                                containIgnoreCase(_label->getTTFConfig().fontFilePath, "nunito") &&
                                !isDisplayableByNunito(text);
        if (!nunitoCannotDraw) {
            _label->setString(text);
            if (size > 0) setFontSize(size);
            return;
        }
        size = replacementFontSize(size);
        removeLabel();
    }
    adoptLabel(makeLabel(nullptr, text, replacementFontSize(size), Color4B::WHITE));
}

void FlatButton::setText(const std::string& text, int size) {
    ensureLabel(text, static_cast<float>(size));
    // Kept apart from the label, which may be showing _clickText; the normal look and setFont take
    // the text from here.
    _text = text;
}

void FlatButton::setFontSize(float size) {
    markDirty();
    if (!_label) {
        // The empty label holds the size, so a later setText with size 0 keeps it.
        adoptLabel(makeLabel(nullptr, "", size, Color4B::WHITE));
        return;
    }
    if (_label->getLabelType() == engine::LabelType::TTF)
        kavren::setFontSize(_label, size);
    else
        _label->setSystemFontSize(size);
}

void FlatButton::setFont(const std::string& font, float size) {
    size = replacementFontSize(size);
    // The label is a new object each time, so colour, outline and shadow set on the old one do not
    // carry over; set them after the font.
    removeLabel();
    // Here the text decides over the requested font, by the same test as in ensureLabel.
    if (containIgnoreCase(font, "nunito") && !isDisplayableByNunito(_text))
        adoptLabel(makeLabel(nullptr, _text, size, Color4B::WHITE));
    else
        adoptLabel(makeTTF(nullptr, _text, font, size, Color4B::WHITE));
    markDirty();
}

void FlatButton::setSystemFont(float size) {
    size = replacementFontSize(size);
    removeLabel();
    adoptLabel(makeSystemLabel(nullptr, _text, size, Color4B::WHITE));
    markDirty();
}

void FlatButton::setTextColor(const Color4B& color) {
    // Creates a label if there is none, so that the colour has something to act on; size 0 keeps
    // the current size.
    ensureLabel(_text, 0);
    if (_label) _label->setTextColor(color);
    _textColor = color;
    // Also resets the pressed colour, so a different one has to be set afterwards.
    _clickTextColor = color;
}

void FlatButton::enableOutline(const Color4B& color, int width) {
    ensureLabel(_text, 0);
    if (_label) _label->enableOutline(color, width);
    // Colours and width are stored because both looks apply the outline again; a separate pressed
    // colour must be set after this call.
    _outlineColor = color;
    _clickOutlineColor = color;
    _outlineWidth = width;
}

void FlatButton::enableShadow(const Color4B& color, const Size& offset) {
    ensureLabel(_text, 0);
    // The shadow lives only on the label: no field keeps it and the looks do not apply it again.
    if (_label) _label->enableShadow(color, offset, 0);
}

void FlatButton::enableBold() {
    ensureLabel(_text, 0);
    setBold(_label, true);
}

void FlatButton::enableLight() {
    ensureLabel(_text, 0);
    setLight(_label, true);
}

void FlatButton::enableAutoScale(float width) {
    // A width of 0 makes the button's own width the limit. In a row the limit covers icon, margin
    // and label together; stacked, it is for the label alone.
    _autoScaleWidth = width;
    _autoScale = true;
    markDirty();
}

}  // namespace kavren
