/*
 * Turns touches from the dispatcher into highlight changes, listener calls and clicks, and keeps a
 * widget's look and size consistent. An accepted touch runs through began, moved and ended or
 * cancelled; each phase updates the highlight and is offered to the parent widget, and the
 * listeners are called last. The highlight flag is shared state: it picks the pressed look and
 * also decides whether a release counts as a click. Size changes end in onSizeChanged, which asks
 * a parent layout to arrange its children again.
 */
#include "engine/ui/Widget.h"

#include "engine/actions/Action.h"  // autoreleasedIf
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

namespace {
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

// A null parent, or one that is not a Layout, fails the cast and nothing is requested.
void requestParentLayout(Node* parent) {
    if (auto* layout = dynamic_cast<Layout*>(parent)) layout->requestDoLayout();
}
}  // namespace

Widget* Widget::create() {
    auto* widget = new Widget();
    return autoreleasedIf(widget, widget->init());
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The normal look is the starting one; its hook runs only on a change.
    _brightStyle = BrightStyle::NORMAL;
    return true;
}

Widget::~Widget() {
    // The listener's lambdas capture a raw this, so it must not stay registered once the widget is
    // gone.
    if (_touchListener) dispatcher()->removeEventListener(_touchListener);
}

// --- touches ---

void Widget::setTouchEnabled(bool enabled) {
    // Without this return, enabling twice would register a second listener and lose the pointer to
    // the first.
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (!enabled) {
        if (_touchListener) dispatcher()->removeEventListener(_touchListener);
        _touchListener = nullptr;
        return;
    }
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(_swallowTouches);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    _touchListener = listener;
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    // Kept even when no listener exists yet, because setTouchEnabled copies the flag into the one
    // it creates.
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

void Widget::onEnter() {
    // A cleanup (removal from a parent) drops the listener; a widget that comes back still takes touches.
    if (_touchListener && !_touchListener->isRegistered())
        dispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    Node::onEnter();
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Stored before the hit checks, so a rejected touch changes the began position too.
    _touchBeganPosition = touch->getLocation();
    bool hit = isVisible() && isEnabled() && isAncestorsVisible() && isAncestorsEnabled() &&
               hitTest(_touchBeganPosition) && isClippingParentContainsPoint(_touchBeganPosition);
    if (!hit) return false;
    setHighlighted(true);
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    _touchMovePosition = touch->getLocation();
    // This lights the widget again on every move inside it, so a parent that has taken over the
    // drag must clear the highlight again when the same move is passed up to it below.
    setHighlighted(hitTest(_touchMovePosition));
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    _touchEndPosition = touch->getLocation();
    // The parent hears of the release before the highlight is read, so what it does here can still
    // prevent the click.
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // A parent that took the gesture over has un-highlighted this widget: no click then.
    bool inside = _highlight && _enabled && hitTest(_touchEndPosition);
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    setHighlighted(false);
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    cancelUpEvent();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    AffineTransform t = getNodeToWorldTransform();
    // A zero determinant has no inverse, so such a widget can't be hit. Otherwise the point is
    // mapped back into local space: with a scale of 2 and an offset of 50, world x 150 becomes
    // (150 - 50) / 2 = 50.
    if (t.a * t.d - t.b * t.c == 0) return false;  // scaled to nothing
    Vec2 p = t.invert().apply(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Every ancestor is tested, since an outer clipping area can cut off a point that an inner one
    // lets through.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
        auto* clip = dynamic_cast<ClippingNode*>(n);
        if (clip && !clip->containsWorldPoint(worldPoint)) return false;
    }
    return true;
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    propagateTouchEvent(event, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

// Listeners may remove the widget: it lives until they return.
void Widget::pushDownEvent() {
    RefPtr<Widget> keep(this);
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    RefPtr<Widget> keep(this);
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    RefPtr<Widget> keep(this);
    // The touch listener hears ENDED before the click listener runs.
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::ENDED);
    if (_clickEventCallback) _clickEventCallback(this);
}

void Widget::cancelUpEvent() {
    RefPtr<Widget> keep(this);
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::CANCELED);
}

bool Widget::isAncestorsVisible() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::isAncestorsEnabled() const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* widget = dynamic_cast<Widget*>(n);
        if (widget && !widget->isEnabled()) return false;
    }
    return true;
}

// Looks at the direct parent only, so a plain node between two widgets ends the upward passing of
// touches.
Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

// --- looks ---

void Widget::setEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // Cleared directly rather than through setHighlighted, which would run the normal-look hook
    // just before the disabled one. It also means that disabling a widget in mid-touch leaves no
    // click.
    if (!enabled) _highlight = false;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    _bright = bright;
    if (!bright) {
        _brightStyle = BrightStyle::NONE;
        onPressStateChangedToDisabled();
        return;
    }
    // Resetting to NONE makes the next call see a change, so the hook runs even if the style was
    // already the wanted one.
    _brightStyle = BrightStyle::NONE;
    setBrightStyle(_highlight ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
}

void Widget::setBrightStyle(BrightStyle style) {
    // Hooks run only on a real change, and NONE has no hook of its own.
    if (style == _brightStyle) return;
    _brightStyle = style;
    if (style == BrightStyle::NORMAL)
        onPressStateChangedToNormal();
    else if (style == BrightStyle::HIGHLIGHT)
        onPressStateChangedToPressed();
}

void Widget::setHighlighted(bool highlight) {
    if (highlight == _highlight) return;
    _highlight = highlight;
    if (_bright)
        setBrightStyle(highlight ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    else
        onPressStateChangedToDisabled();
}

Widget::Look Widget::currentLook() const {
    if (!_bright) return Look::DISABLED;
    return _brightStyle == BrightStyle::HIGHLIGHT ? Look::PRESSED : Look::NORMAL;
}

void Widget::showImageForLook(Look look, Sprite* normal, Sprite* pressed, Sprite* disabled) {
    // The normal picture is the fallback: a PRESSED look without a pressed image still shows
    // normal. If normal is null as well, nothing is shown.
    Sprite* shown = normal;
    if (look == Look::PRESSED && hasImage(pressed)) shown = pressed;
    if (look == Look::DISABLED && hasImage(disabled)) shown = disabled;
    for (Sprite* sprite : {normal, pressed, disabled})
        if (sprite) sprite->setVisible(sprite == shown);
}

bool Widget::loadImage(Sprite* sprite, const std::string& name, TextureResType type) {
    if (!sprite || name.empty()) return false;
    if (type == TextureResType::PLIST) {
        // Checked first so that an unknown frame name leaves the sprite as it was.
        if (!SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) return false;
        sprite->setSpriteFrame(name);  // by name, so the sprite keeps the frame's name
        return true;
    }
    sprite->setTexture(name);
    // Success is judged by reading back the texture and its name after the call.
    return sprite->getTexture() && sprite->getResourceName() == name;
}

bool Widget::hasImage(const Sprite* sprite) { return sprite && sprite->getTexture(); }

// --- size and layout ---

void Widget::setContentSize(const Size& size) {
    // Remembered even while ignored, so it can be restored later. With a 120x40 renderer, setting
    // 200x50 while ignoring gives 120x40, and turning ignoring off then gives 200x50.
    _customSize = size;
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    Node::setContentSize(ignore ? getVirtualRendererSize() : _customSize);
    onSizeChanged();
}

void Widget::updateContentSizeWithRendererSize() {
    // A size set by hand wins over a change in the renderer.
    if (!_ignoreSize) return;
    Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

void Widget::onSizeChanged() { requestParentLayout(getParent()); }

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    _layoutParameter = parameter;
    requestParentLayout(getParent());
}

}  // namespace engine::ui
