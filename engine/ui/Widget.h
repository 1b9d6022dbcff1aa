#pragma once
// The base of the UI widgets: a node that can take touches, shows a normal, pressed (highlighted)
// or disabled look, and reports touches and clicks to listeners.
// Touches: `setTouchEnabled(true)` registers a one-by-one listener with scene-graph priority on
// the widget (swallowing by default). A touch is claimed only when it begins inside the widget
// (`hitTest`) while the widget and its ancestors are visible and its widget ancestors enabled,
// and no clipping ancestor cuts the point away. While claimed, the widget is highlighted exactly
// while the finger is inside it; a click fires when the touch ends inside, still highlighted.
// With propagate-touch-events on (the default), every phase goes to the parent widget's
// `interceptTouchEvent`, which passes it on upwards: a scroll view there takes over a drag.
// Looks: subclasses override the three press-state hooks; they run on every change of look.
// Layouts read the widget's layout parameter; a change of size or parameter re-lays the parent.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutParameter.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

// Where a widget's image comes from: a file, or a frame of the sprite-frame cache.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    using TextureResType = engine::ui::TextureResType;
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;
    std::string getDescription() const override { return "Widget"; }

    // --- touches ---
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    // The listener is called with BEGAN, MOVED, ENDED (released inside) or CANCELED (released
    // outside, or the system cancelled the touch); a later call replaces the earlier listener.
    void addTouchEventListener(ccWidgetTouchCallback callback) { _touchEventCallback = std::move(callback); }
    void addClickEventListener(ccWidgetClickCallback callback) { _clickEventCallback = std::move(callback); }

    // The dispatcher calls these through the widget's listener.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Whether a world point lies inside the content rectangle (0, 0, content size).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // False when a clipping ancestor (a clipping layout) leaves the point outside its area.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // A touch phase of a descendant `sender`; the base passes it to its own parent widget.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // --- looks ---
    // A disabled widget takes no touch and shows the disabled look; enabling shows the normal one.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Not bright: the disabled look. Bright: the normal look (or pressed, when highlighted).
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    bool isHighlighted() const { return _highlight; }
    void setHighlighted(bool highlight);

    // Hooks of the looks, overridden by widgets that change their images.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    // --- size and layout ---
    void setContentSize(const Size& size) override;
    // The size of what the widget shows (its image or text); the base shows nothing of its own.
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    virtual Node* getVirtualRenderer() { return this; }
    // Ignoring: the content size follows the renderer's size. Not ignoring: the size set by hand.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    const Size& getCustomSize() const { return _customSize; }

    // Held by the widget; null clears it.
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return _layoutParameter.get(); }

    // Edges of the bounding box in the parent's space.
    float getLeftBoundary() const { return getBoundingBox().getMinX(); }
    float getBottomBoundary() const { return getBoundingBox().getMinY(); }
    float getRightBoundary() const { return getBoundingBox().getMaxX(); }
    float getTopBoundary() const { return getBoundingBox().getMaxY(); }

    // The parent when it is a widget, else null.
    Widget* getWidgetParent() const;

    void onEnter() override;

protected:
    Widget() = default;
    // After the content size changed; layouts re-arrange, image widgets resize their images.
    virtual void onSizeChanged();
    // A renderer's natural size changed: follow it while ignoring the custom size.
    void updateContentSizeWithRendererSize();
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    // The listeners' calls of each phase; a release inside is the click.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    // The look the widget shows now, for image widgets choosing among their pictures.
    enum class Look { NORMAL, PRESSED, DISABLED };
    Look currentLook() const;
    // Shows the picture of `look` (falling back to the normal one when that picture is missing)
    // and hides the others; any of them may be null.
    static void showImageForLook(Look look, Sprite* normal, Sprite* pressed, Sprite* disabled);
    // Gives the sprite the frame (PLIST) or file (LOCAL) of that name; false, sprite unchanged,
    // for an empty or missing name.
    static bool loadImage(Sprite* sprite, const std::string& name, TextureResType type);
    static bool hasImage(const Sprite* sprite);

    bool isAncestorsVisible() const;
    bool isAncestorsEnabled() const;

    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _enabled = true;
    bool _bright = true;
    bool _highlight = false;
    bool _ignoreSize = false;
    BrightStyle _brightStyle = BrightStyle::NONE;
    Size _customSize;

    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    RefPtr<LayoutParameter> _layoutParameter;
    ccWidgetTouchCallback _touchEventCallback;
    ccWidgetClickCallback _clickEventCallback;
};

}  // namespace engine::ui
