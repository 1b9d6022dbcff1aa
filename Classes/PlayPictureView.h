#pragma once
// A pannable, zoomable picture: one content sprite (anchor (0, 0), so its position is the
// picture's lower-left corner in widget coordinates) inside a scroll view that never moves by
// itself; the owning scene pans, zooms and taps through the operations below. It holds the
// geometry both play modes share: the clamp (flush left when narrower than the widget, free
// between bottom and top when shorter), pan, zoom, the hint zoom with its pulsing circle and the
// finish animation that turns the picture into a framed postcard. What differs between the modes
// (the hint circle's z order, the postcard's times) is a parameter. Main thread only.
#include "engine/base/Types.h"
#include "engine/scene/ChildRef.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/ScrollView.h"

class PlayPictureView : public engine::ui::ScrollView {
public:
    static constexpr float kMaxScale = 2.0f;
    static constexpr float kHintScale = 1.2f;
    static constexpr float kHintMoveSeconds = 0.8f;
    static constexpr float kHintFadeSeconds = 0.25f;
    static constexpr const char* kHintCircle = "game/hint_circle.png";
    static constexpr const char* kDoneMask = "done/img_done_mask.png";
    static constexpr const char* kDoneFrame = "done/img_done_frame.png";
    static constexpr const char* kSplashLight = "done/img_splashlight.png";
    static constexpr int kFinishZOrder = 501;
    static constexpr float kFinishWidth = 630;

    // The postcard's moments, in seconds from the start (hold: at the final width before the
    // slide out).
    struct FinishTimes {
        float frameShown;
        float lightStart;
        float lightSound;
        float hold;
    };

    ~PlayPictureView() override;

    // A world point in the content sprite's node space (picture units).
    engine::Vec2 convertToImagePosition(const engine::Vec2& worldPoint) const;
    engine::Vec2 getValidPosition(const engine::Vec2& position) const;
    engine::Vec2 getValidPosition(const engine::Vec2& position, float scale) const;
    void moveContent(const engine::Vec2& delta);
    // Unclamped: the caller clamps to getMinScale()..getMaxScale().
    void scaleContent(float scale);
    bool isHintShowing() const { return _hintCircle.get() != nullptr; }
    float getHintTargetScale() const { return kHintScale; }
    // While a hint shows: zooms onto its target again.
    void moveToHint();
    // The picture's rectangle in world space.
    engine::Rect getContentBoundingBox() const;

    engine::Sprite* getContentSprite() const { return _contentSprite.get(); }
    engine::Sprite* getHintCircle() const { return _hintCircle.get(); }
    float getMinScale() const { return _minScale; }
    float getMaxScale() const { return _maxScale; }

protected:
    explicit PlayPictureView(int hintCircleZOrder) : _hintCircleZOrder(hintCircleZOrder) {}

    // Scroll view set-up: middle anchor, the size, scroll bars and touches off.
    bool initView(const engine::Size& size);
    // `picture` (anchor set to (0, 0)) becomes the content sprite, added to the widget.
    void setContentSprite(engine::Sprite* picture);
    engine::Size pictureSize() const;
    float zoom() const;
    // The picture runs, together, a scale and a move over `duration`.
    void runZoomAndMove(float scale, const engine::Vec2& position, float duration);
    // The clamped position that puts a picture point at the widget's middle at a zoom.
    engine::Vec2 centringPosition(const engine::Vec2& picturePoint, float scale) const;
    // Zooms onto `target` (a child of the content sprite) and adds the pulsing circle over it.
    void startHint(engine::Node* target);
    // When `item` is the hint's target: the circle fades out and removes itself, the hint ends.
    void endHintOn(engine::Node* item);
    engine::Node* hintTarget() const { return _hintTarget.get(); }
    // The picture leaves the widget into `parent` as a postcard; afterwards the widget is empty.
    void runFinishAnimation(engine::Node* parent, const FinishTimes& times);

    float _minScale = 0.4f;
    float _maxScale = kMaxScale;
    engine::ChildRef<engine::Sprite> _contentSprite;
    engine::ChildRef<engine::Sprite> _hintCircle;
    engine::ChildRef<engine::Node> _hintTarget;

private:
    int _hintCircleZOrder;
};
