#pragma once
// A clipping layout that shows a window onto a larger inner container, which the player moves by
// dragging; optional bounce at the edges and inertia after a flick. Contract:
// - Children added to the view (any addChild form) go into the inner container; getChildren,
//   getChildByTag/Name, removeChild and removeAllChildren act on it too. Its anchor is its
//   lower-left corner and its position is the scroll offset: x in [view width - inner width, 0],
//   y in [view height - inner height, 0]; the lowest y shows the top of the content.
// - The inner container is never smaller than the view; a new size keeps the content's top edge
//   where it was (then clamps). setInnerContainerPosition is taken as given, unclamped.
// - Every move of the container (drag, automatic scroll, inertia, bounce back, jump) goes through
//   moveInnerContainer(delta, canStartBounceBack): subclasses override it to follow the scroll.
// - Jumps and automatic scrolls aim within the bounds. With bounce, a drag may pull the container
//   past an edge (at half speed) and a flick may overshoot a little; either springs back over
//   ticks once the finger is up. Without bounce the container never leaves its bounds.
// - Motion that takes time advances in the per-frame update, only while in the running scene.
// - The view's own touches and those a descendant widget passes up (interceptTouchEvent) go to
//   handlePressLogic / handleMoveLogic / handleReleaseLogic. A drag that began on a descendant
//   starts scrolling once the finger is farther than the child-focus cancel distance from where
//   it began; the descendant is then un-highlighted, so it does not click. The view passes
//   nothing further up (a nesting subclass does that itself).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,     // reached an edge it was away from
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,         // every move of the container
        BOUNCE_TOP,        // a spring back from beyond an edge starts
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,   // every move, setInnerContainerPosition included
        SCROLLING_BEGAN,   // the first move of a drag
        SCROLLING_ENDED,   // the motion a drag started (with its inertia and bounce) has stopped
        AUTOSCROLL_ENDED,  // an automatic scroll reached its destination
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    static constexpr float kDefaultChildFocusCancelOffset = 5.0f;
    static constexpr float kBounceBackDuration = 0.3f;

    static ScrollView* create();
    bool init() override;
    std::string getDescription() const override { return "ScrollView"; }

    // --- direction and behaviour ---
    virtual void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }
    // Nothing is drawn; the flag is kept for the screens that switch it.
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    // Design units from where a touch began on a descendant before the view takes the drag.
    void setChildFocusCancelOffset(float offset) { _childFocusCancelOffset = offset; }
    float getChildFocusCancelOffset() const { return _childFocusCancelOffset; }

    // One listener; a later call replaces it.
    void addEventListener(const ccScrollViewCallback& callback) { _eventCallback = callback; }

    // --- inner container ---
    Layout* getInnerContainer() const { return _innerContainer; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return _innerContainer->getContentSize(); }
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const { return _innerContainer->getPosition(); }
    // The inner container's layout type: the view itself never arranges anything.
    void setLayoutType(Type type) override { _innerContainer->setLayoutType(type); }
    Type getLayoutType() const override { return _innerContainer->getLayoutType(); }

    // --- jumps (at once; they stop any automatic scroll) ---
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    // 0 is the top, 100 the bottom.
    void jumpToPercentVertical(float percent);
    // 0 is the left edge, 100 the right.
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    // --- automatic scrolls over time; attenuated ones slow down towards the end ---
    void scrollToTop(float timeInSec, bool attenuated);
    void scrollToBottom(float timeInSec, bool attenuated);
    void scrollToLeft(float timeInSec, bool attenuated);
    void scrollToRight(float timeInSec, bool attenuated);
    void scrollToTopLeft(float timeInSec, bool attenuated);
    void scrollToTopRight(float timeInSec, bool attenuated);
    void scrollToBottomLeft(float timeInSec, bool attenuated);
    void scrollToBottomRight(float timeInSec, bool attenuated);
    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated);
    // To a container position, clamped to the bounds; a time of 0 or less (or no distance) jumps.
    void startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated);
    void startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated);
    // Stops where it is (no AUTOSCROLL_ENDED).
    void stopAutoScroll();
    // Stops any automatic scroll and forgets the drag in progress: no inertia follows.
    void stopScroll();
    bool isAutoScrolling() const { return _autoScroll.active; }
    // A drag is in progress or motion is under way.
    bool isScrolling() const { return _dragging || _autoScroll.active; }

    // --- children live in the inner container ---
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const Vector<Node*>& getChildren() const { return _innerContainer->getChildren(); }
    size_t getChildrenCount() const { return _innerContainer->getChildrenCount(); }
    Node* getChildByTag(int tag) const { return _innerContainer->getChildByTag(tag); }
    Node* getChildByName(const std::string& name) const { return _innerContainer->getChildByName(name); }
    void removeChildByTag(int tag, bool cleanup = true) { removeChild(getChildByTag(tag), cleanup); }
    void removeChildByName(const std::string& name, bool cleanup = true) { removeChild(getChildByName(name), cleanup); }

    // --- touches ---
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

    void onEnter() override;
    void update(float dt) override;

protected:
    ScrollView() = default;

    // The one way the container moves; fires the scroll events. With canStartBounceBack, a
    // container left beyond its bounds while no finger holds it springs back (with bounce).
    virtual void moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack);
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    // Bounce back, inertia or rest.
    virtual void handleReleaseLogic(Touch* touch);
    // An automatic scroll reached its destination (before AUTOSCROLL_ENDED is sent).
    virtual void onAutoScrollEnded() {}
    void onSizeChanged() override;

    // Lowest and highest container positions.
    Vec2 getMinPosition() const;
    Vec2 getMaxPosition() const { return Vec2::ZERO; }
    Vec2 clampToBounds(const Vec2& position) const;
    // `v` with the parts the direction does not scroll set to 0.
    Vec2 alongDirection(const Vec2& v) const;
    // A touch location in the view's own space.
    Vec2 localPoint(const Vec2& worldPoint) const { return convertToNodeSpace(worldPoint); }
    void jumpToDestination(const Vec2& destination);
    // Starts a spring back when the container is beyond its bounds; false when nothing to do.
    bool startBounceBackIfNeeded();
    void dispatchEvent(EventType type);

    // The end of a press, taken once: whether the finger dragged and how fast it moved (design
    // units per second along the direction); nothing when no press was in progress.
    struct Release {
        bool dragged = false;
        Vec2 velocity;
    };
    std::optional<Release> takeRelease();
    // A drag's motion is over: sends SCROLLING_ENDED when one is owed.
    void finishScrolling();

    Layout* _innerContainer = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaScrollEnabled = true;
    bool _scrollBarEnabled = true;
    float _childFocusCancelOffset = kDefaultChildFocusCancelOffset;
    ccScrollViewCallback _eventCallback;

private:
    struct AutoScroll {
        bool active = false;
        Vec2 start, delta;
        float duration = 0, elapsed = 0;
        bool attenuated = true;
    };
    struct TouchSample {
        Vec2 position;  // in the view's space
        float time = 0;
    };

    void beginAutoScroll(const Vec2& delta, float duration, bool attenuated);
    void processAutoScroll(float dt);
    void startInertiaScroll(const Vec2& velocity);
    void dragInnerContainer(const Vec2& delta);
    void recordTouchSample(const Vec2& worldPoint);
    Vec2 sampleVelocity() const;
    // Edges the position has reached (SCROLL_TO_*) or passed (BOUNCE_*), as bits.
    unsigned edgesReached(const Vec2& position) const;
    unsigned edgesPassed(const Vec2& position) const;
    void dispatchEdgeEvents(unsigned edges, bool bounce);

    AutoScroll _autoScroll;
    std::vector<TouchSample> _samples;
    float _clock = 0;  // game time seen by this view, for touch speeds
    bool _pressed = false;
    bool _dragging = false;
    bool _scrollEndPending = false;
    // The touch a descendant passed up (held, so that a later touch never shares its address),
    // and whether the view has taken it from the descendant.
    RefPtr<Touch> _interceptedTouch;
    bool _childFocusCancelled = false;
};

}  // namespace engine::ui
