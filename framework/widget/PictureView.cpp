#include "framework/widget/PictureView.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/Listeners.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/Align.h"
#include "framework/widget/ShallowTouches.h"

namespace kavren {

namespace {
// Above everything the viewer holds.
constexpr int kShieldZOrder = 1000;
}  // namespace

bool PictureView::init(const std::string& image) {
    if (!Widget::init()) return false;
    const engine::Size visible = getVisibleSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visible.width, visible.height), -1);
    _picture = makeSprite(this, image);
    if (!_picture) return false;

    float w = _picture->getContentSize().width, h = _picture->getContentSize().height;
    if (w * h > visible.width * visible.height) {
        const float fit = std::min(visible.width / w, visible.height / h);
        w *= fit;
        h *= fit;
    }
    _picture->setContentSize({std::min(w, visible.width), std::min(h, visible.height)});
    setContentSize(visible);
    // The whole viewer fades when it closes, picture and black included.
    setCascadeOpacityEnabled(true);
    Align(_picture).centerX().centerY();
    Align(this).centerX().centerY();
    return true;
}

void PictureView::dismiss() {
    if (_dismissing) return;
    _dismissing = true;
    if (auto* shield = kavren::create<ShallowTouches>()) addChild(shield, kShieldZOrder);
    runAction(engine::Spawn::create(
        engine::Sequence::create(engine::FadeOut::create(kDismissDuration), engine::RemoveSelf::create()),
        engine::ScaleTo::create(kDismissDuration, 0)));
}

void PictureView::onEnter() {
    Widget::onEnter();
    registerTouchEvents(this)->setSwallowTouches(true);
    registerKeyboardEvents(this);
}

void PictureView::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Widget::onExit();
}

bool PictureView::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void PictureView::onTouchEnded(engine::Touch*, engine::Event*) { dismiss(); }

void PictureView::onKeyPressed(engine::KeyCode, engine::Event*) {}

void PictureView::onKeyReleased(engine::KeyCode code, engine::Event*) {
    if (isBackKey(code)) dismiss();
}

}  // namespace kavren
