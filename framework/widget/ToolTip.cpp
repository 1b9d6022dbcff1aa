#include "framework/widget/ToolTip.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/elements/ImageElements.h"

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
    enableCascadeOpacityRecursively(this);
    setOpacity(0);
    showEnterAnimation(kStaySeconds);
    return true;
}

bool ToolTip::makeContent() {
    _background = makeScale9Sprite(_backgroundName, kCapInsets);
    if (!_background) return false;
    addChild(_background);
    _label = makeBoldLabel(_background, _text, kFontSize, engine::Color4B::WHITE);
    if (!_label) return false;
    _label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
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

void ToolTip::setMinHeight(float height) {
    if (!_background) return;
    const engine::Size& size = _background->getContentSize();
    if (size.height < height) _background->setContentSize(engine::Size(size.width, height));
    updateLayout();
}

void ToolTip::showEnterAnimation(float duration) {
    runAction(engine::Sequence::create(engine::FadeIn::create(kFadeSeconds), engine::DelayTime::create(duration),
                                       engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
}

void ToolTip::onExit() {
    if (_currentToolTip == this) _currentToolTip = nullptr;
    engine::ui::Widget::onExit();
}

}  // namespace kavren
