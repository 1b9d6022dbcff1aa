/*
 * Keeps a Java-side video card in step with an engine widget. The card number obtained at init
 * identifies the card in each later call. Opacity and screen rectangle are compared with the last
 * values sent, so an unchanged frame costs no Java call for them.
 */
#include "bridge/ZarvickMRectVideo.h"

#include <algorithm>

#include "bridge/ZarvickAd.h"
#include "engine/base/Director.h"
#include "engine/platform/JavaCalls.h"

using engine::JavaCalls;

ZarvickMRectVideo* ZarvickMRectVideo::create() {
    auto* video = new ZarvickMRectVideo();
    if (!video->init()) {
        delete video;
        return nullptr;
    }
    video->autorelease();
    return video;
}

bool ZarvickMRectVideo::init() {
    if (!Widget::init()) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    // The number must be stored before visibility, opacity or rectangle can reach the right card.
    _cardId = JavaCalls::callStaticIntMethod(kZarvickAdsClass, "createVideoCard");
    return true;
}

void ZarvickMRectVideo::onExit() {
    Widget::onExit();
    JavaCalls::callStaticVoidMethod(kZarvickAdsClass, "destroyVideoCard", _cardId);
}

void ZarvickMRectVideo::setVisible(bool visible) {
    Widget::setVisible(visible);
    // Sent on every call, even when the flag has not changed.
    JavaCalls::callStaticVoidMethod(kZarvickAdsClass, "setVideoCardVisible", _cardId, visible);
}

void ZarvickMRectVideo::updateDisplayedOpacity(uint8_t parentOpacity) {
    Widget::updateDisplayedOpacity(parentOpacity);
    const int opacity = getDisplayedOpacity();
    // The stored value starts at -1, outside the range 0 to 255, so the first opacity is sent
    // whatever it is.
    if (opacity == _sentOpacity) return;
    _sentOpacity = opacity;
    JavaCalls::callStaticVoidMethod(kZarvickAdsClass, "setVideoCardOpacity", _cardId, opacity);
}

void ZarvickMRectVideo::draw() {
    const PixelRect rect = screenRect();
    // The flag is needed because a first rectangle of four zeros, as given without a view, would
    // equal the default record and never be sent.
    if (_rectSent && rect == _sentRect) return;
    _rectSent = true;
    _sentRect = rect;
    JavaCalls::callStaticVoidMethod(kZarvickAdsClass, "setVideoCardRect", _cardId, rect.x, rect.y, rect.width,
                                    rect.height);
}

// The inverse of the view's frame-to-design mapping, applied to the world bounding box.
ZarvickMRectVideo::PixelRect ZarvickMRectVideo::screenRect() const {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return {};
    const engine::Size size = getContentSize();
    // All four corners are converted because a rotated or flipped widget may have any of them at
    // an extreme.
    const engine::Vec2 corners[] = {convertToWorldSpace({0, 0}), convertToWorldSpace({size.width, 0}),
                                    convertToWorldSpace({0, size.height}),
                                    convertToWorldSpace({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const engine::Size frame = view->getFrameSize();
    const engine::Size design = view->getDesignResolutionSize();
    const float sx = view->getScaleX();
    const float sy = view->getScaleY();
    const float viewportX = (frame.width - design.width * sx) / 2;
    const float viewportY = (frame.height - design.height * sy) / 2;
    // The engine's y runs upward and the card's runs downward, so the top edge comes from maxY.
    // With a 1080 x 2400 frame, a 720 x 1280 design and scale 1.5, viewportY is 240; a maxY of 788
    // gives 2400 - (1182 + 240) = 978.
    return {static_cast<int>(minX * sx + viewportX), static_cast<int>(frame.height - (maxY * sy + viewportY)),
            static_cast<int>((maxX - minX) * sx), static_cast<int>((maxY - minY) * sy)};
}
