/*
 * Puts a short message over the running scene and lets it expire without further calls. The show
 * function creates the toast and adds it; init builds box and label, sizes the box from the
 * finished label, then starts the timed action that ends in removal.
 */
#include "framework/widget/Toast.h"

#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/widget/OverlayParts.h"

namespace kavren {

namespace {
const engine::Rect kCapInsets(12, 12, 8, 12);
const engine::Size kBoxMargin(120, 40);
}  // namespace

Toast* Toast::show(const std::string& text, const engine::Vec2& offset) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto* toast = kavren::create<Toast>(text, offset);
    if (toast) scene->addChild(toast, kZOrder);
    return toast;
}

bool Toast::init(const std::string& text, const engine::Vec2& offset) {
    if (!engine::Node::init()) return false;
    TextBox box = makeTextBox(this, kBackgroundImage, kCapInsets, &makeLabel, text, kFontSize);
    _background = box.background;
    _label = box.label;
    if (!box.ok()) return false;
    // The wrap must come before the size is read below, because wrapping changes the height the
    // box has to enclose. The test includes the label's scale.
    if (_label->getContentSize().width * _label->getScaleX() > kMaxTextWidth) _label->setDimensions(kMaxTextWidth, 0);

    const engine::Size& textSize = _label->getContentSize();
    // The margin covers both sides together: a 200 x 40 label gives a 320 x 80 box.
    _background->setContentSize(engine::Size(textSize.width + kBoxMargin.width, textSize.height + kBoxMargin.height));
    engine::Size visible = getVisibleSize();
    _background->setPosition(offset.x + visible.width / 2, offset.y + visible.height / 4);
    _label->setPosition(getCenter(_background));

    setCascadeOpacityEnabled(true);
    _background->setCascadeOpacityEnabled(true);
    // With opacity cascading through toast and box, fading this one node fades the picture and
    // text too; starting at 0 lets the fade-in begin unseen.
    setOpacity(0);
    runAction(makeShowThenLeave(kFadeSeconds, kStaySeconds));
    return true;
}

}  // namespace kavren
