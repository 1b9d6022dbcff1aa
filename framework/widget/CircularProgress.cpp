#include "framework/widget/CircularProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/ValueReaders.h"

namespace kavren {

namespace {

// Segment 0 is centred on the top; the angle falls, so the segments run clockwise.
constexpr float kFirstAngle = 1.6336281f;
constexpr float kSegmentAngle = 0.12566371f;  // 2 pi / 50

engine::Color3B rgbOf(const engine::Color4F& c) {
    auto channel = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

float fractionOf(float progress) { return std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f); }

}  // namespace

bool CircularProgress::init() {
    if (!Node::init()) return false;
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}

void CircularProgress::setOptions(const Options& options) {
    _options = options;
    setContentSize({2 * options.outerRadius, 2 * options.outerRadius});
    createImages();
    if (_drawNode)
        drawCircle();
    else
        drawProgressTime();
}

void CircularProgress::setProgress(float progress) {
    _progress = progress;
    if (_drawNode)
        drawCircle();
    else
        drawProgressTime();
}

void CircularProgress::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    if (_progressSprite) _progressSprite->updateDisplayedOpacity(_displayedOpacity);
}

void CircularProgress::createImages() {
    clear();
    const float r = _options.outerRadius;
    if (_options.trackImage.empty()) {
        _drawNode = engine::DrawNode::create(2);
        addChild(_drawNode);
        return;
    }
    engine::Sprite* track = makeSprite(nullptr, _options.trackImage);
    engine::Sprite* progress = makeSprite(nullptr, _options.trackImage);
    engine::ProgressTimer* timer = progress ? engine::ProgressTimer::create(progress) : nullptr;
    const float width = track ? track->getContentSize().width : 0;
    if (!timer || width <= 0) {
        engine::logf(engine::LogLevel::Warn, "CircularProgress: no usable track image '%s'",
                     _options.trackImage.c_str());
        return;
    }
    track->setColor(rgbOf(_options.trackColor));
    progress->setColor(rgbOf(_options.progressColor));
    const float scale = 2 * r / width;
    for (engine::Node* node : {static_cast<engine::Node*>(track), static_cast<engine::Node*>(progress),
                               static_cast<engine::Node*>(timer)})
        node->setScale(scale);
    track->setPosition(r, r);
    timer->setPosition(r, r);
    addChild(track);
    addChild(timer);
    _trackSprite = track;
    _progressSprite = progress;
    _progressTimer = timer;
    _progressSprite->updateDisplayedOpacity(_displayedOpacity);
}

void CircularProgress::drawCircle() {
    if (!_drawNode) return;
    _drawNode->clear();
    const float r = _options.outerRadius, inner = _options.innerRadius;
    const engine::Vec2 centre{r, r};
    auto pointAt = [&centre](float radius, float angle) {
        return engine::Vec2(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    };
    auto drawSegment = [&](int i, const engine::Color4F& colour) {
        const float from = kFirstAngle - i * kSegmentAngle, to = kFirstAngle - (i + 1) * kSegmentAngle;
        const engine::Vec2 corners[4] = {pointAt(r, from), pointAt(inner, from), pointAt(inner, to), pointAt(r, to)};
        _drawNode->drawSolidPoly(corners, 4, colour);
    };
    for (int i = 0; i < kSegments; ++i) drawSegment(i, _options.trackColor);
    // The small bias keeps a fraction like 0.58 (28.99999 in floats) at its 29 segments.
    const int filled = static_cast<int>(fractionOf(_progress) * kSegments + 1e-4f);
    for (int i = 0; i < filled; ++i) drawSegment(i, _options.progressColor);
}

void CircularProgress::drawProgressTime() {
    if (_progressTimer) _progressTimer->setPercentage(fractionOf(_progress) * 100);
}

void CircularProgress::clear() {
    removeAllChildren();
    _drawNode = nullptr;
    _trackSprite = nullptr;
    _progressSprite = nullptr;
    _progressTimer = nullptr;
}

engine::Node* CircularProgress::buildElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    auto* ring = kavren::create<CircularProgress>();
    if (!ring) return nullptr;
    Options options;
    options.innerRadius = getFloat(element, "innerRadius", 0);
    options.outerRadius = getFloat(element, "outterRadius", 0);
    options.trackColor = engine::Color4F(kavren::getColor(element, "trackColor"));
    options.progressColor = engine::Color4F(kavren::getColor(element, "progressColor"));
    options.trackImage = getString(element, "trackImg");
    ring->setOptions(options);
    ring->setProgress(getFloat(element, "progress", 0));
    return ring;
}

}  // namespace kavren
