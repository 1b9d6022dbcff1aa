#include "framework/widget/LoadingLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/label/Label.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/widget/ShallowTouches.h"

namespace kavren::exp {

namespace {

std::string& contentLayoutPath() {
    static std::string path = "melvo/layout/loading_layer.xml";
    return path;
}

// Tag of the layer's own fade to the dim, stopped by a dismissal so the two fades never fight.
constexpr int kDimFadeInTag = 9997;

}  // namespace

void LoadingLayer::show(float delay) { show(std::string(), delay); }

void LoadingLayer::show(const std::string& text, float delay) {
    engine::Scene* target = getCurrentScene();
    if (!target || target->getChildByName(kNodeName)) return;
    auto* layer = make<LoadingLayer>(target, text, delay);
    if (!layer) return;
    layer->setName(kNodeName);
    layer->setLocalZOrder(kZOrder);
}

void LoadingLayer::dismiss() {
    engine::Scene* target = getCurrentScene();
    if (!target) return;
    if (auto* layer = dynamic_cast<LoadingLayer*>(target->getChildByName(kNodeName))) layer->dismissSelf();
}

void LoadingLayer::setContentLayout(const std::string& path) { contentLayoutPath() = path; }

const std::string& LoadingLayer::getContentLayout() { return contentLayoutPath(); }

bool LoadingLayer::init(const std::string& text, float delay) {
    if (!initWithColor(engine::Color4B(0, 0, 0, kDimOpacity))) return false;
    make<ShallowTouches>(this);

    _content = makeNodeWithXml(this, contentLayoutPath(), nlohmann::json::object());
    if (_content) {
        if (auto* label = findChildById<engine::Label>(_content.get(), kDescLabelId)) label->setString(text);
        // Hidden, spinner included, until the delayed fade-in.
        enableCascadeOpacityRecursively(_content.get());
        _content->setOpacity(0);
        auto* fadeIn = engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(kFadeSeconds));
        fadeIn->setTag(kContentFadeInTag);
        _content->runAction(fadeIn);
    }

    setOpacity(0);
    auto* dim = engine::FadeTo::create(kFadeSeconds, kDimOpacity);
    dim->setTag(kDimFadeInTag);
    runAction(dim);
    return true;
}

void LoadingLayer::dismissSelf() {
    if (_dismissing) return;
    _dismissing = true;
    // Free the scene's slot now: a show during the fade-out must not find this leaving overlay.
    if (getName() == kNodeName) setName(std::string());
    if (_content) _content->stopActionByTag(kContentFadeInTag);
    stopActionByTag(kDimFadeInTag);
    setCascadeOpacityEnabled(true);
    runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
}

}  // namespace kavren::exp
