#include "framework/widget/FlatButton.h"

#include <algorithm>
#include <cfloat>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Ascii.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/GameLinks.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/strings/Nunito.h"

namespace kavren {

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kContentZ = 1;
constexpr int kClickMaskZ = 999;
constexpr int kFlashLightZ = 1000;
constexpr float kClickMaskAlphaThreshold = 0.9f;
constexpr float kFlashAlphaThreshold = 0.5f;
constexpr float kFlashSecondsPerUnit = 0.0008f;
// A label the button makes for a size of 0 would otherwise not exist (a TrueType font needs a
// size above 0); it gets the size a layout "Label" gets without "textSize".
constexpr float kNewLabelFontSize = 24;

std::vector<int>& underlineConfig() {
    static std::vector<int> config{2, 0, 0, 0};
    return config;
}

int underlineValue(size_t index) {
    const auto& config = underlineConfig();
    return index < config.size() ? config[index] : 0;
}

bool endsInPng(const std::string& name) { return name.size() >= 3 && name.ends_with("png"); }

void applyTint(engine::Node* node, const Color4B& color) {
    node->setColor(engine::Color3B(color.r, color.g, color.b));
    node->setOpacity(color.a);
}


template <class T>
void removeKept(engine::Node* parent, T*& kept) {
    if (!kept) return;
    T* child = kept;
    kept = nullptr;
    parent->removeChild(child);
}

Size scaledSize(const engine::Node* node, float scaleX, float scaleY) {
    const Size& s = node->getContentSize();
    return {s.width * scaleX, s.height * scaleY};
}

}  // namespace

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

void FlatButton::setDefaultUnderlineConfig(std::vector<int> config) { underlineConfig() = std::move(config); }

const std::vector<int>& FlatButton::getDefaultUnderlineConfig() { return underlineConfig(); }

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

void FlatButton::removeChild(engine::Node* child, bool cleanup) {
    forgetChild(child);
    Widget::removeChild(child, cleanup);
}

void FlatButton::removeAllChildrenWithCleanup(bool cleanup) {
    for (engine::Node* child : getChildren()) forgetChild(child);
    Widget::removeAllChildrenWithCleanup(cleanup);
}

void FlatButton::forgetChild(engine::Node* child) {
    if (!child) return;
    auto forget = [child](auto*& kept) {
        if (kept == child) kept = nullptr;
    };
    forget(_normalBackground);
    forget(_pressedBackground);
    forget(_disabledBackground);
    forget(_colorBackground);
    forget(_icon);
    forget(_label);
    forget(_underline);
    forget(_clickMask);
}

// --- looks ---

void FlatButton::onPressStateChangedToNormal() {
    _pressed = false;
    if (_selected) {
        onPressStateChangedToPressed();
        return;
    }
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
    if (_label->getLabelEffectType() == engine::LabelEffect::OUTLINE) _label->enableOutline(outlineColor, _outlineWidth);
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
    if (!_disabledBackground) return;
    _disabledBackground->setVisible(true);
    if (_normalBackground) _normalBackground->setVisible(false);
    if (_pressedBackground) _pressedBackground->setVisible(false);
}

void FlatButton::setSelected(bool selected) {
    if (selected == _selected) return;
    _selected = selected;
    if (selected)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

bool FlatButton::fadeOnClick() {
    return !_pressedBackground && _clickIconName.empty() && !_colorBackground && !_clickMask;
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

// --- icon ---

void FlatButton::setIcon(const std::string& name, const std::string& pressedName) {
    removeKept(this, _icon);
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

void FlatButton::setClickIconColor(const Color4B& color) {
    _clickIconColor = color;
    _clickIconColorSet = true;
}

void FlatButton::tintIcon(const Color4B& color) {
    if (_icon) applyTint(_icon, color);
}

void FlatButton::setTextAlign(kTextAlign align) {
    if (align == _textAlign) return;
    _textAlign = align;
    markDirty();
}

// --- background ---

void FlatButton::removeImageBackgrounds() {
    removeKept(this, _normalBackground);
    removeKept(this, _pressedBackground);
    removeKept(this, _disabledBackground);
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
    removeKept(this, _colorBackground);
    markDirty();
}

void FlatButton::setClickBackground(const std::string& name, const engine::Rect& capInsets) {
    _clickBgName = name;
    engine::ui::Scale9Sprite* sprite = makeScale9Sprite(name, capInsets);
    if (!sprite) return;
    sprite->setVisible(false);
    addChild(sprite, kBackgroundZ);
    _pressedBackground = sprite;
}

void FlatButton::removeBackground() { removeImageBackgrounds(); }

void FlatButton::setBackgroundColor(const Color4B& normal, const Color4B& pressed) {
    removeKept(this, _normalBackground);
    removeKept(this, _pressedBackground);
    _bgName.clear();
    _clickBgName.clear();
    _bgColor = normal;
    _clickBgColor = pressed;
    if (_colorBackground) {
        applyTint(_colorBackground, normal);
    } else {
        _colorBackground = engine::LayerColor::create(normal, _contentSize.width, _contentSize.height);
        addChild(_colorBackground, kBackgroundZ);
    }
    markDirty();
}

void FlatButton::setBackgroundImgColor(const engine::Color3B& normal, const engine::Color3B& pressed) {
    if (_normalBackground) _normalBackground->setColor(normal);
    if (_pressedBackground) _pressedBackground->setColor(pressed);
}

// --- label ---

float FlatButton::replacementFontSize(float size) const {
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
    _text = text;
}

void FlatButton::setFontSize(float size) {
    markDirty();
    if (!_label) {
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
    removeLabel();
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
    ensureLabel(_text, 0);
    if (_label) _label->setTextColor(color);
    _textColor = color;
    _clickTextColor = color;
}

void FlatButton::enableOutline(const Color4B& color, int width) {
    ensureLabel(_text, 0);
    if (_label) _label->enableOutline(color, width);
    _outlineColor = color;
    _clickOutlineColor = color;
    _outlineWidth = width;
}

void FlatButton::enableShadow(const Color4B& color, const Size& offset) {
    ensureLabel(_text, 0);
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
    _autoScaleWidth = width;
    _autoScale = true;
    markDirty();
}

// --- underline and mask ---

void FlatButton::enableUnderline() {
    if (!_underline) {
        _underline = engine::DrawNode::create(engine::DrawNode::kDefaultLineWidth);
        addChild(_underline, kBackgroundZ);
    }
    markDirty();
}

void FlatButton::drawUnderLine(const Color4B& color) {
    if (!_underline || !_label) return;
    _underline->clear();
    _underline->setLineWidth(static_cast<float>(underlineValue(0)));
    const Vec2& p = _label->getPosition();
    Size s = scaledSize(_label, _label->getScaleX(), _label->getScaleY());
    float left = p.x - s.width / 2;
    float right = p.x + s.width / 2;
    if (_icon && (_underlineIncludeIcon || underlineValue(3) == 1)) {
        float half = _icon->getContentSize().width * _iconScale / 2;
        left = std::min(left, _icon->getPositionX() - half);
        right = std::max(right, _icon->getPositionX() + half);
    }
    if (int extend = underlineValue(2); extend != 0) {
        left -= static_cast<float>(extend);
        right += static_cast<float>(extend);
    }
    float d = _underlineOffsetY != 0 ? _underlineOffsetY : static_cast<float>(underlineValue(1));
    float y = p.y - s.height / 2 + d;
    _underline->drawLine(Vec2(left + _underlineOffsetX, y), Vec2(right + _underlineOffsetX, y),
                         engine::Color4F(color));
}

void FlatButton::enableBtnClickMask(const Color4B& color) {
    if (_clickMask) return;
    auto* layer = engine::LayerColor::create(color, _contentSize.width, _contentSize.height);
    layer->setName(kClickMaskLayerName);
    _clickMask = engine::ClippingNode::create(engine::Node::create());
    _clickMask->setAlphaThreshold(kClickMaskAlphaThreshold);
    _clickMask->setContentSize(_contentSize);
    _clickMask->addChild(layer);
    _clickMask->setVisible(false);
    addChild(_clickMask, kClickMaskZ);
    markDirty();
}

void FlatButton::fitClickMask(const Size& size) {
    if (!_clickMask) return;
    _clickMask->setContentSize(size);
    if (engine::Node* layer = _clickMask->getChildByName(kClickMaskLayerName)) layer->setContentSize(size);
}

void FlatButton::ensureClickMask() {
    if (!_clickMask) return;
    engine::Node* stencil = _clickMask->getStencil();
    if (!stencil) return;
    stencil->removeAllChildren();
    engine::ui::Scale9Sprite* background = _pressedBackground ? _pressedBackground : _normalBackground;
    const std::string& backgroundName = _pressedBackground ? _clickBgName : _bgName;
    if (background) {
        if (auto* shape = makeScale9Sprite(backgroundName, background->getCapInsets())) {
            copyNodePos(shape, background);
            stencil->addChild(shape);
        }
    }
    if (_icon) {
        if (auto* shape = makeSprite(nullptr, _iconName)) {
            shape->setScale(_iconScale);
            copyNodePos(shape, _icon);
            stencil->addChild(shape);
        }
    }
}

void FlatButton::forceLayout() {
    markDirty();
    doLayout();
}

// --- layout ---

Size FlatButton::getInstinctSize() {
    Size icon = _icon ? scaledSize(_icon, _iconScale, _iconScale) : Size::ZERO;
    Size label = _label ? scaledSize(_label, _label->getScaleX(), _label->getScaleY()) : Size::ZERO;
    float margin = _icon && _label ? _textMargin : 0;
    if (_textAlign != kTextAlignVertical)
        return {icon.width + label.width + margin, std::max(icon.height, label.height)};
    return {std::max(icon.width, label.width), icon.height + label.height + margin};
}

void FlatButton::doLayout() {
    if (!_layoutDirty || _layingOut) return;
    _layingOut = true;
    if (_textAlign == kTextAlignVertical)
        layoutVertically();
    else
        layoutHorizontally();
    if (_label && _underline) drawUnderLine(_label->getTextColor());

    Size inner(_contentSize.width - _padding.left - _padding.right,
               _contentSize.height - _padding.top - _padding.bottom);
    Vec2 centre(_padding.left + inner.width / 2, _padding.bottom + inner.height / 2);
    for (engine::ui::Scale9Sprite* background : {_normalBackground, _pressedBackground, _disabledBackground}) {
        if (!background) continue;
        background->setContentSize(inner);
        background->setPosition(centre);
    }
    if (_colorBackground) {
        _colorBackground->setContentSize(inner);
        _colorBackground->setPosition(_padding.left, _padding.bottom);
    }
    if (_clickMask) ensureClickMask();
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
    if (_autoScale && _label) autoScaleLabel(_label, autoScaleLimit(_autoScaleWidth, w));
    Size natural = getInstinctSize();
    if (!_sizeFixed) {
        Widget::setContentSize(natural);
        fitClickMask(natural);
        w = natural.width;
        h = natural.height;
    }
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

// --- animations ---

void FlatButton::enableAnimate() {
    using engine::ScaleTo;
    auto* pulse = engine::Sequence::create(
        {engine::DelayTime::create(0.5f), ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.15f, 0.95f),
         ScaleTo::create(0.03f, 1.0f), ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.15f, 0.95f),
         ScaleTo::create(0.03f, 1.0f), engine::DelayTime::create(1.5f)});
    runAction(engine::RepeatForever::create(pulse));
}

void FlatButton::runBeatAnim(float delay, int times) {
    using engine::ScaleTo;
    stopActionByTag(kBeatActionTag);
    if (times <= 0) return;
    const float s = getScale();
    auto* beat = engine::Sequence::create(
        {ScaleTo::create(0.16f, 1.2f * s), ScaleTo::create(0.16f, 0.98f * s), ScaleTo::create(0.08f, s),
         ScaleTo::create(0.16f, 1.18f * s), ScaleTo::create(0.16f, 0.98f * s), ScaleTo::create(0.08f, s),
         engine::DelayTime::create(delay)});
    auto* action = engine::Repeat::create(beat, static_cast<unsigned>(times));
    action->setTag(kBeatActionTag);
    runAction(action);
}

void FlatButton::runFlashAnim(const std::string& lightImage, float delay, int times) {
    engine::Sprite* stencil = nullptr;
    if (!_bgName.empty())
        stencil = makeScale9Sprite(_bgName, _normalBackground ? _normalBackground->getCapInsets() : engine::Rect::ZERO);
    else if (!_iconName.empty())
        stencil = makeSprite(nullptr, _iconName);
    if (!stencil) return;
    const Size size = getContentSize();
    stencil->setContentSize(size);
    bool empty = size.width == 0 && size.height == 0;
    Size half = empty ? engine::Director::getInstance()->getVisibleSize() : size;
    stencil->setPosition(half.width / 2, half.height / 2);

    if (auto* existing = dynamic_cast<engine::ClippingNode*>(getChildByName(kFlashLightName))) {
        existing->setStencil(stencil);
        return;
    }
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(kFlashAlphaThreshold);
    clip->setInverted(false);
    clip->setCascadeOpacityEnabled(true);
    clip->setName(kFlashLightName);
    addChild(clip, kFlashLightZ);

    engine::Sprite* light = makeSprite(clip, lightImage);
    if (!light || times <= 0) return;
    const float lightWidth = light->getContentSize().width;
    const float travel = 2 * lightWidth + size.width * getScaleX();
    const Vec2 start(-lightWidth, size.height / 2);
    light->setPosition(start);
    auto* sweep = engine::Sequence::create({engine::MoveBy::create(travel * kFlashSecondsPerUnit, Vec2(travel, 0)),
                                            engine::Place::create(start), engine::DelayTime::create(delay)});
    light->runAction(engine::Repeat::create(sweep, static_cast<unsigned>(times)));
}

}  // namespace kavren
