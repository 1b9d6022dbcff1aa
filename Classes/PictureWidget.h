#pragma once
// The level picture: the package's background with every item still in play placed on it (tag =
// item id), inside a scroll view that never moves by itself: the level scene pans, zooms and taps
// through the operations below. It owns the picture's geometry: fit and fill scales, the clamp
// (flush left when narrower than the widget, free between bottom and top when shorter), the
// tap hit test against the current goals (boxes of at least 100 x 100 picture units, first in
// child order wins, tag 0 never counts), the removal of a found item's linked items, the hint
// (zoom onto the first current goal with a pulsing circle that ends only with its item) and the
// finish animation that carries the picture into the level-complete screen.
// Positions are the picture's lower-left corner in widget coordinates; item positions are in
// picture units. Made with kavren::make<PictureWidget>(parent, size, data). Main thread only.
#include "Classes/GameData.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/ChildRef.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/ScrollView.h"

class PictureWidget : public engine::ui::ScrollView {
public:
    static constexpr float kMaxScale = 2.0f;
    static constexpr float kMinHitSize = 100;
    static constexpr float kHintScale = 1.2f;
    static constexpr float kHintMoveSeconds = 0.8f;
    static constexpr float kHintFadeSeconds = 0.25f;
    static constexpr int kHintCircleZOrder = 99999;
    static constexpr const char* kHintCircle = "game/hint_circle.png";
    static constexpr const char* kDoneMask = "done/img_done_mask.png";
    static constexpr const char* kDoneFrame = "done/img_done_frame.png";
    static constexpr const char* kSplashLight = "done/img_splashlight.png";
    static constexpr int kFinishZOrder = 501;
    static constexpr float kFinishWidth = 630;

    PictureWidget() = default;
    ~PictureWidget() override;
    std::string getDescription() const override { return "PictureWidget"; }

    // False only when the scroll view's own initialisation fails.
    bool init(const engine::Size& size, GameData* data);
    using engine::ui::ScrollView::init;

    // A world point in picture units.
    engine::Vec2 convertToImagePosition(const engine::Vec2& worldPoint) const;
    engine::Vec2 getValidPosition(const engine::Vec2& position) const;
    engine::Vec2 getValidPosition(const engine::Vec2& position, float scale) const;
    void moveContent(const engine::Vec2& delta);
    // Unclamped: the caller clamps.
    void scaleContent(float scale);
    void restoreScaleAndPosition(float duration);
    // Jumps when the duration is not above the single-precision epsilon.
    void moveToCenter(engine::Node* item, float duration);
    // The item of the first current goal, or null.
    engine::Node* getTutorialHiddenItem() const;
    static engine::Rect getItemBoundingBox(engine::Node* item);
    // The current goal under a tap, or null.
    engine::Node* findCurrentGoalAt(const engine::Vec2& worldPoint) const;
    // Ends the hint on this item and removes its linked items; the item itself stays.
    void removeGoal(engine::Node* item);
    bool isHintShowing() const { return _hintCircle.get() != nullptr; }
    float getHintTargetScale() const { return kHintScale; }
    // Nothing while a hint shows, without goals, or when the first goal has no item.
    void showHint();
    void moveToHint();
    engine::Rect getContentBoundingBox() const;
    // The end-of-level animation into `parent`; afterwards the widget is empty.
    void showFinishAnimation(engine::Node* parent);

    engine::Sprite* getContentSprite() const { return _contentSprite.get(); }
    engine::Node* getHintTarget() const { return _hintTarget.get(); }
    engine::Sprite* getHintCircle() const { return _hintCircle.get(); }
    float getMinScale() const { return _minScale; }
    float getMaxScale() const { return _maxScale; }
    float getBaseScale() const { return _baseScale; }
    const engine::Vec2& getBasePosition() const { return _basePosition; }
    GameData* getData() const { return _data.get(); }

private:
    engine::Size pictureSize() const;
    float zoom() const;
    // The picture runs, together, a scale and a move over `duration`.
    void runZoomAndMove(float scale, const engine::Vec2& position, float duration);
    // The centring position of a picture point at a zoom, clamped.
    engine::Vec2 centringPosition(const engine::Vec2& picturePoint, float scale) const;

    float _minScale = 0.4f;
    float _maxScale = kMaxScale;
    float _baseScale = 1.0f;
    engine::Vec2 _basePosition;
    engine::ChildRef<engine::Sprite> _contentSprite;
    engine::ChildRef<engine::Sprite> _hintCircle;
    engine::ChildRef<engine::Node> _hintTarget;
    engine::RefPtr<GameData> _data;
};
