/*
 * Builds scenes, colour layers and gradient layers in two steps: a factory allocates the object,
 * then hands it and the result of its init method to autoreleasedIf. The LayerColor initialisers
 * lead into the overload that takes a width and height, where the fields are really set, and the
 * gradient joins the same chain after storing its own values.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* s = new Scene();
    return autoreleasedIf(s, s->init());
}

bool Scene::init() {
    // The size is read once, here; nothing in this class adjusts it afterwards.
    setContentSize(Director::getInstance()->getVisibleSize());
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

LayerColor* LayerColor::create() {
    auto* l = new LayerColor();
    return autoreleasedIf(l, l->init());
}
LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    return autoreleasedIf(l, l->initWithColor(color));
}
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    return autoreleasedIf(l, l->initWithColor(color, width, height));
}

// Alpha 0 makes the default layer fully transparent until a colour or opacity is set.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size s = Director::getInstance()->getVisibleSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The fill's opacity is not passed down, so a half-transparent layer can carry fully opaque
    // children.
    setCascadeOpacityEnabled(false);
    // Real and displayed values are set together, so getFillColor(), which reads the displayed
    // pair, is right from the start.
    _realColor = _displayedColor = Color3B(color.r, color.g, color.b);
    _realOpacity = _displayedOpacity = color.a;
    setContentSize(Size(width, height));
    return true;
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    auto* l = new LayerGradient();
    return autoreleasedIf(l, l->initWithColor(start, end, direction));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction) {
    _startColor = start;
    _endColor = end;
    _vector = direction;
    // The base gets the start colour at alpha 255. A start of (10, 20, 30, 128) thus gives layer
    // opacity 255, while 128 stays in _startColor and is not mixed up with the layer's own
    // opacity.
    return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255));
}

}  // namespace engine
