/*
 * Scrolls content by moving one inner container, within bounds worked out from the sizes of view
 * and container. Touches on the view and touches passed up by descendants meet in the same press,
 * move and release logic. A release ends in a bounce back, an inertia scroll or a plain stop; the
 * first two, like the timed scrolls, fill _autoScroll, which update advances on each tick. Drags,
 * jumps and automatic scrolls all go through moveInnerContainer, which sends the movement and edge
 * events. _pressed and _scrollEndPending decide when SCROLLING_ENDED may go out.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Tween.h"

namespace engine::ui {

namespace {

// A drag past an edge moves the content at this fraction of the finger's speed.
constexpr float kOutOfBoundsResistance = 0.5f;
// A released flick slows down uniformly at this rate (design units per second squared).
constexpr float kInertiaDeceleration = 2000.0f;
// A slower release ends the scroll where it is.
constexpr float kMinInertiaSpeed = 100.0f;
// With bounce, a flick may carry the content this fraction of the view past an edge.
constexpr float kInertiaOvershootRatio = 0.1f;
// The speed of a release comes from the last few moves; a finger that rested has none.
constexpr size_t kVelocitySamples = 5;
// In seconds, measured on _clock between the last recorded move and the release.
constexpr float kStaleMoveTime = 0.1f;
// Makes edgesReached generous and edgesPassed strict: a position on the bound, or off it by
// rounding, is reached but not passed, so it starts no bounce.
constexpr float kEdgeEpsilon = 0.001f;

// Bit flags, so that a corner can report two edges at once. They name the content's edges: its top
// shows when the container is at its lowest y, its left when x is highest.
enum Edge : unsigned { TOP = 1, BOTTOM = 2, LEFT = 4, RIGHT = 8 };

float easeOut(float t) { return tween::ease(tween::Curve::Quad, tween::Mode::Out, t); }

}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    return autoreleasedIf(view, view->init());
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    auto* inner = Layout::create();
    if (!inner) return false;
    // The position is then the container's bottom-left corner, which the bounds below rely on.
    inner->setAnchorPoint(Vec2::ZERO);
    _innerContainer = inner;
    // Must be the Layout version: this class's addChild forwards to the inner container, which
    // would be added to itself.
    Layout::addChild(inner, 1, std::string());
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // A cleanup (removal from a parent) drops the update: a view that comes back still moves.
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    Layout::update(dt);
    // Touch samples are stamped with this clock, so touches between two updates share one time.
    _clock += dt;
    if (_autoScroll.active) processAutoScroll(dt);
}

// --- geometry ---

Vec2 ScrollView::getMinPosition() const {
    const Size& view = getContentSize();
    const Size& inner = getInnerContainerSize();
    // Content 500 high in a view 200 high gives -300; content that fits gives 0 and cannot move
    // down.
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampToBounds(const Vec2& p) const {
    Vec2 lo = getMinPosition(), hi = getMaxPosition();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

// NONE yields zero, so a drag never begins and a release has no speed. Jumps and timed scrolls do
// not pass through here and still work.
Vec2 ScrollView::alongDirection(const Vec2& v) const {
    switch (_direction) {
        case Direction::NONE: return Vec2::ZERO;
        case Direction::VERTICAL: return {0, v.y};
        case Direction::HORIZONTAL: return {v.x, 0};
        case Direction::BOTH: return v;
    }
    return v;
}

unsigned ScrollView::edgesReached(const Vec2& p) const {
    Vec2 lo = getMinPosition(), hi = getMaxPosition();
    unsigned edges = 0;
    if (p.y <= lo.y + kEdgeEpsilon) edges |= TOP;
    if (p.y >= hi.y - kEdgeEpsilon) edges |= BOTTOM;
    if (p.x >= hi.x - kEdgeEpsilon) edges |= LEFT;
    if (p.x <= lo.x + kEdgeEpsilon) edges |= RIGHT;
    return edges;
}

unsigned ScrollView::edgesPassed(const Vec2& p) const {
    Vec2 lo = getMinPosition(), hi = getMaxPosition();
    unsigned edges = 0;
    if (p.y < lo.y - kEdgeEpsilon) edges |= TOP;
    if (p.y > hi.y + kEdgeEpsilon) edges |= BOTTOM;
    if (p.x > hi.x + kEdgeEpsilon) edges |= LEFT;
    if (p.x < lo.x - kEdgeEpsilon) edges |= RIGHT;
    return edges;
}

void ScrollView::dispatchEdgeEvents(unsigned edges, bool bounce) {
    if (edges & TOP) dispatchEvent(bounce ? EventType::BOUNCE_TOP : EventType::SCROLL_TO_TOP);
    if (edges & BOTTOM) dispatchEvent(bounce ? EventType::BOUNCE_BOTTOM : EventType::SCROLL_TO_BOTTOM);
    if (edges & LEFT) dispatchEvent(bounce ? EventType::BOUNCE_LEFT : EventType::SCROLL_TO_LEFT);
    if (edges & RIGHT) dispatchEvent(bounce ? EventType::BOUNCE_RIGHT : EventType::SCROLL_TO_RIGHT);
}

void ScrollView::dispatchEvent(EventType type) {
    if (!_eventCallback) return;
    RefPtr<ScrollView> keep(this);  // the listener may remove the view
    // A copy, so a listener that replaces the callback does not destroy the function while it
    // runs.
    auto callback = _eventCallback;
    callback(this, type);
}

// --- inner container ---

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    // Both old values are read before the resize, since the top edge is worked out from them. At y
    // = -300 and 500 high the top is at 200; grown to 600 high, the container moves to y = -400
    // and its top is still at 200.
    const Size old = getInnerContainerSize();
    const Vec2 pos = getInnerContainerPosition();
    if (fitted != old) _innerContainer->setContentSize(fitted);
    // Keep the content's top edge in place.
    Vec2 kept(pos.x, pos.y + old.height - fitted.height);
    Vec2 clamped = clampToBounds(kept);
    if (clamped != pos) setInnerContainerPosition(clamped);
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    if (position == getInnerContainerPosition()) return;
    _innerContainer->setPosition(position);
    dispatchEvent(EventType::CONTAINER_MOVED);
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // The container does not exist until init has created it. Passing its present size lets it
    // grow to a larger view and clamps the position again; a smaller view does not shrink it.
    if (_innerContainer) setInnerContainerSize(getInnerContainerSize());
}

// Does not clamp: callers choose whether the move may leave the bounds.
void ScrollView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) {
    const Vec2 before = getInnerContainerPosition();
    const Vec2 after = before + deltaMove;
    if (after != before) {
        const unsigned reachedBefore = edgesReached(before);
        _innerContainer->setPosition(after);
        dispatchEvent(EventType::SCROLLING);
        dispatchEvent(EventType::CONTAINER_MOVED);
        // Only edges newly reached are reported. Going from LEFT (4) to TOP and LEFT (5) leaves 5
        // & ~4 = 1, so only the top event is sent, and resting against an edge does not repeat it.
        dispatchEdgeEvents(edgesReached(after) & ~reachedBefore, false);
    }
    if (canStartBounceBack) startBounceBackIfNeeded();
}

// --- jumps ---

void ScrollView::jumpToDestination(const Vec2& destination) {
    // A scroll left running would overwrite the jump at the next update.
    stopAutoScroll();
    moveInnerContainer(clampToBounds(destination) - getInnerContainerPosition(), true);
}

void ScrollView::jumpToTop() { jumpToDestination({getInnerContainerPosition().x, getMinPosition().y}); }
void ScrollView::jumpToBottom() { jumpToDestination({getInnerContainerPosition().x, getMaxPosition().y}); }
void ScrollView::jumpToLeft() { jumpToDestination({getMaxPosition().x, getInnerContainerPosition().y}); }
void ScrollView::jumpToRight() { jumpToDestination({getMinPosition().x, getInnerContainerPosition().y}); }
void ScrollView::jumpToTopLeft() { jumpToDestination({getMaxPosition().x, getMinPosition().y}); }
void ScrollView::jumpToTopRight() { jumpToDestination(getMinPosition()); }
void ScrollView::jumpToBottomLeft() { jumpToDestination(getMaxPosition()); }
void ScrollView::jumpToBottomRight() { jumpToDestination({getMinPosition().x, getMaxPosition().y}); }

namespace {
// The position of a percentage between the top-left position (0, 0) and the bottom-right (100, 100).
Vec2 percentPosition(const Vec2& min, const Vec2& percent) {
    // The y part runs backwards because 0 percent is the top, the lowest position. With a minimum
    // of (-400, -300), 25 percent each way gives (-100, -225). Callers clamp percentages outside 0
    // to 100.
    return {min.x * percent.x / 100.0f, min.y * (1.0f - percent.y / 100.0f)};
}
}  // namespace

void ScrollView::jumpToPercentVertical(float percent) {
    jumpToDestination({getInnerContainerPosition().x, percentPosition(getMinPosition(), {0, percent}).y});
}
void ScrollView::jumpToPercentHorizontal(float percent) {
    jumpToDestination({percentPosition(getMinPosition(), {percent, 0}).x, getInnerContainerPosition().y});
}
void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    jumpToDestination(percentPosition(getMinPosition(), percent));
}

// --- automatic scrolls ---

void ScrollView::scrollToTop(float t, bool a) {
    startAutoScrollToDestination({getInnerContainerPosition().x, getMinPosition().y}, t, a);
}
void ScrollView::scrollToBottom(float t, bool a) {
    startAutoScrollToDestination({getInnerContainerPosition().x, getMaxPosition().y}, t, a);
}
void ScrollView::scrollToLeft(float t, bool a) {
    startAutoScrollToDestination({getMaxPosition().x, getInnerContainerPosition().y}, t, a);
}
void ScrollView::scrollToRight(float t, bool a) {
    startAutoScrollToDestination({getMinPosition().x, getInnerContainerPosition().y}, t, a);
}
void ScrollView::scrollToTopLeft(float t, bool a) { startAutoScrollToDestination({getMaxPosition().x, getMinPosition().y}, t, a); }
void ScrollView::scrollToTopRight(float t, bool a) { startAutoScrollToDestination(getMinPosition(), t, a); }
void ScrollView::scrollToBottomLeft(float t, bool a) { startAutoScrollToDestination(getMaxPosition(), t, a); }
void ScrollView::scrollToBottomRight(float t, bool a) {
    startAutoScrollToDestination({getMinPosition().x, getMaxPosition().y}, t, a);
}
void ScrollView::scrollToPercentVertical(float percent, float t, bool a) {
    startAutoScrollToDestination({getInnerContainerPosition().x, percentPosition(getMinPosition(), {0, percent}).y}, t, a);
}
void ScrollView::scrollToPercentHorizontal(float percent, float t, bool a) {
    startAutoScrollToDestination({percentPosition(getMinPosition(), {percent, 0}).x, getInnerContainerPosition().y}, t, a);
}
void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float t, bool a) {
    startAutoScrollToDestination(percentPosition(getMinPosition(), percent), t, a);
}

void ScrollView::startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated) {
    const Vec2 target = clampToBounds(destination);
    // Nothing to animate: the jump also stops a running scroll and sends an end event that is
    // still due.
    if (timeInSec <= 0 || target == getInnerContainerPosition()) {
        jumpToDestination(target);
        return;
    }
    beginAutoScroll(target - getInnerContainerPosition(), timeInSec, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated) {
    startAutoScrollToDestination(getInnerContainerPosition() + deltaMove, timeInSec, attenuated);
}

void ScrollView::beginAutoScroll(const Vec2& delta, float duration, bool attenuated) {
    // Replaces any running scroll. The delta is not clamped here, which lets inertia run a little
    // past an edge.
    _autoScroll = AutoScroll{true, getInnerContainerPosition(), delta, duration, 0, attenuated};
}

void ScrollView::processAutoScroll(float dt) {
    _autoScroll.elapsed += dt;
    const float t = _autoScroll.duration > 0 ? std::min(1.0f, _autoScroll.elapsed / _autoScroll.duration) : 1.0f;
    const float progress = _autoScroll.attenuated ? easeOut(t) : t;
    // Worked out from the start, not added up tick by tick, so rounding does not build up and a
    // long tick cannot overshoot. Without attenuation, 200 units over 0.5 s stand at 100 after
    // 0.25 s.
    const Vec2 target = _autoScroll.start + _autoScroll.delta * progress;
    const bool done = t >= 1.0f;
    // Cleared before the last move, because that move may start a bounce back, which sets it
    // again. Clearing it afterwards would cancel the bounce.
    if (done) _autoScroll.active = false;
    moveInnerContainer(target - getInnerContainerPosition(), done);
    if (!done) return;
    RefPtr<ScrollView> keep(this);
    onAutoScrollEnded();
    dispatchEvent(EventType::AUTOSCROLL_ENDED);
    // If a bounce or a listener has started another scroll, or a finger is down, the end event
    // waits for that to finish.
    if (!_autoScroll.active && !_pressed) finishScrolling();
}

void ScrollView::stopAutoScroll() {
    _autoScroll.active = false;
    // While a finger is down the gesture is not over; the release will send the end event.
    if (!_pressed) finishScrolling();
}

void ScrollView::stopScroll() {
    // Cleared first, since stopAutoScroll holds back the end event while _pressed is set. Later
    // moves of the same touch are then ignored.
    _pressed = _dragging = false;
    _samples.clear();
    stopAutoScroll();
}

// Returns true when a bounce has started, which tells handleReleaseLogic that the scroll is still
// going on.
bool ScrollView::startBounceBackIfNeeded() {
    if (!_bounceEnabled || _pressed) return false;
    const Vec2 pos = getInnerContainerPosition();
    const unsigned passed = edgesPassed(pos);
    if (!passed) return false;
    dispatchEdgeEvents(passed, true);
    beginAutoScroll(clampToBounds(pos) - pos, kBounceBackDuration, true);
    return true;
}

void ScrollView::startInertiaScroll(const Vec2& velocity) {
    const float speed = velocity.length();
    float duration = speed / kInertiaDeceleration;
    // At 1000 units per second the duration is 0.5 s and the travel 250. A quadratic ease-out
    // starts at twice its average speed, here 1000, so the content leaves at the finger's speed.
    Vec2 travel = velocity * (duration / 2);  // uniform deceleration to rest
    // Shorten the throw so that it stops at the edge, or a little past it with bounce.
    const Vec2 pos = getInnerContainerPosition();
    const Size& view = getContentSize();
    const float allowance = _bounceEnabled ? kInertiaOvershootRatio : 0.0f;
    const Vec2 lo = getMinPosition() - pos - Vec2(view.width, view.height) * allowance;
    const Vec2 hi = getMaxPosition() - pos + Vec2(view.width, view.height) * allowance;
    float scale = 1.0f;
    // One scale serves both axes, so a shortened flick keeps its direction. With 250 wanted and
    // 100 left, the scale is 0.4; with no room left it is 0 and the scroll ends at once.
    auto limit = [&scale](float wanted, float low, float high) {
        if (wanted > high) scale = std::min(scale, std::max(0.0f, high) / wanted);
        if (wanted < low) scale = std::min(scale, std::min(0.0f, low) / wanted);
    };
    limit(travel.x, lo.x, hi.x);
    limit(travel.y, lo.y, hi.y);
    travel = travel * scale;
    // Under uniform deceleration distance grows with the square of time, so a travel cut to 0.4
    // takes about 0.63 of the time and starts at a speed lower by the same factor.
    duration *= std::sqrt(scale);
    if (travel.length() < 0.5f || duration <= 0) {
        finishScrolling();
        return;
    }
    beginAutoScroll(travel, duration, true);
}

// --- children ---

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Children added through this class live in the inner container; those added through
    // Layout::addChild, such as a page view's indicator, sit on the view itself.
    if (child && child->getParent() == _innerContainer)
        _innerContainer->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _innerContainer->removeAllChildrenWithCleanup(cleanup); }

// --- touches ---

namespace {
// Runs a base touch handler for its hit test, highlight and listener calls, but without passing
// the touch to the parent widget: a scroll view keeps its gestures.
template <class F>
auto withoutPropagation(bool& propagate, F&& handler) {
    // The destructor restores the flag after the handler has run, also when it throws, and lets
    // void and bool handlers share one return statement.
    struct Restore {
        bool& flag;
        bool saved;
        ~Restore() { flag = saved; }
    } restore{propagate, propagate};
    propagate = false;
    return handler();
}
}  // namespace

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A descendant already passed this touch up: it is being handled.
    if (touch == _interceptedTouch.get()) return false;
    bool accepted = withoutPropagation(_propagateTouchEvents, [&] { return Layout::onTouchBegan(touch, event); });
    // A refused touch must not reach the press logic, which would stop a running scroll.
    if (accepted) handlePressLogic(touch);
    return accepted;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    withoutPropagation(_propagateTouchEvents, [&] { Layout::onTouchMoved(touch, event); });
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    withoutPropagation(_propagateTouchEvents, [&] { Layout::onTouchEnded(touch, event); });
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    withoutPropagation(_propagateTouchEvents, [&] { Layout::onTouchCancelled(touch, event); });
    // Handled as a release: if _pressed stayed set, content past an edge would not bounce back and
    // the end event would be held.
    handleReleaseLogic(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (!_touchEnabled) {
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    switch (event) {
        case TouchEventType::BEGAN:
            // Remembered so that onTouchBegan refuses the same touch if it is also offered to this
            // view directly.
            _interceptedTouch = touch;
            _childFocusCancelled = false;
            handlePressLogic(touch);
            break;
        case TouchEventType::MOVED:
            // Up to this distance the touch stays with the descendant. Once passed, the flag holds
            // until the release, even if the finger returns.
            if (!_childFocusCancelled &&
                touch->getLocation().distance(touch->getStartLocation()) > _childFocusCancelOffset)
                _childFocusCancelled = true;
            if (_childFocusCancelled) {
                // The descendant highlights itself on every move inside it; the drag is ours now.
                sender->setHighlighted(false);
                // Moves by the step since the previous touch position only, so the distance
                // covered before the takeover does not make the content jump.
                handleMoveLogic(touch);
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (_childFocusCancelled) sender->setHighlighted(false);
            _interceptedTouch = nullptr;
            _childFocusCancelled = false;
            handleReleaseLogic(touch);
            break;
    }
}

void ScrollView::recordTouchSample(const Vec2& worldPoint) {
    const Vec2 p = localPoint(worldPoint);
    // Moves in the same frame count as one: they took no measurable time.
    if (!_samples.empty() && _samples.back().time == _clock) {
        _samples.back().position = p;
        return;
    }
    _samples.push_back({p, _clock});
    if (_samples.size() > kVelocitySamples) _samples.erase(_samples.begin());
}

Vec2 ScrollView::sampleVelocity() const {
    // A finger held still beyond the limit gives zero. Otherwise the oldest and newest samples
    // count: 80 units in 0.08 s make 1000 per second.
    if (_samples.size() < 2 || _clock - _samples.back().time > kStaleMoveTime) return Vec2::ZERO;
    const float span = _samples.back().time - _samples.front().time;
    if (span <= 0) return Vec2::ZERO;
    return alongDirection((_samples.back().position - _samples.front().position) / span);
}

void ScrollView::handlePressLogic(Touch* touch) {
    // Comes before _pressed is set, so that a scroll interrupted by this press still sends its end
    // event.
    stopAutoScroll();
    _pressed = true;
    _dragging = false;
    _samples.clear();
    recordTouchSample(touch->getLocation());
}

void ScrollView::handleMoveLogic(Touch* touch) {
    if (!_pressed) return;
    recordTouchSample(touch->getLocation());
    const Vec2 delta = alongDirection(localPoint(touch->getLocation()) - localPoint(touch->getPreviousLocation()));
    // Motion across the direction, such as a sideways drag in a vertical view, does not begin a
    // scroll.
    if (delta == Vec2::ZERO) return;
    if (!_dragging) {
        _dragging = true;
        // Set only by a drag, so jumps and timed scrolls alone send no SCROLLING_ENDED.
        _scrollEndPending = true;
        dispatchEvent(EventType::SCROLLING_BEGAN);
    }
    dragInnerContainer(delta);
}

void ScrollView::dragInnerContainer(const Vec2& delta) {
    const Vec2 pos = getInnerContainerPosition();
    const Vec2 lo = getMinPosition(), hi = getMaxPosition();
    Vec2 moved = delta;
    if (_bounceEnabled) {
        // The whole step is halved if it would end outside: with an upper bound of 0, a step of 8
        // from 10 becomes 4, while a step of -8 back towards the content stays whole.
        auto resist = [](float d, float p, float low, float high) {
            const bool outward = (d > 0 && p + d > high) || (d < 0 && p + d < low);
            return outward ? d * kOutOfBoundsResistance : d;
        };
        moved = {resist(delta.x, pos.x, lo.x, hi.x), resist(delta.y, pos.y, lo.y, hi.y)};
    } else {
        moved = clampToBounds(pos + delta) - pos;
    }
    moveInnerContainer(moved, false);
}

std::optional<ScrollView::Release> ScrollView::takeRelease() {
    if (!_pressed) return std::nullopt;
    // The speed must be taken before the samples are cleared. Clearing _pressed makes a second
    // call for the same press return nothing.
    Release release{_dragging, _dragging ? sampleVelocity() : Vec2::ZERO};
    _pressed = _dragging = false;
    _samples.clear();
    return release;
}

void ScrollView::handleReleaseLogic(Touch*) {
    auto release = takeRelease();
    if (!release) return;
    // Tried before inertia, so content already past an edge returns instead of being thrown
    // further.
    if (startBounceBackIfNeeded()) return;
    if (release->dragged && _inertiaScrollEnabled && release->velocity.length() >= kMinInertiaSpeed) {
        startInertiaScroll(release->velocity);
        return;
    }
    finishScrolling();
}

void ScrollView::finishScrolling() {
    if (!_scrollEndPending) return;
    // Cleared before the event, so a listener that stops the scroll does not cause a second one.
    _scrollEndPending = false;
    dispatchEvent(EventType::SCROLLING_ENDED);
}

}  // namespace engine::ui
