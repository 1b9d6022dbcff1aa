#pragma once
// The level picture: the package's background with every item still in play placed on it (tag =
// item id), on the shared picture view (clamp, pan, zoom, hint zoom, postcard). It adds the fit
// and fill scales with the start it can return to, the
// tap hit test against the current goals (boxes of at least 100 x 100 picture units, first in
// child order wins, tag 0 never counts), the removal of a found item's linked items, the hint
// (zoom onto the first current goal with a pulsing circle that ends only with its item) and the
// finish animation that carries the picture into the level-complete screen.
// Positions are the picture's lower-left corner in widget coordinates; item positions are in
// picture units. Made with kavren::make<PictureWidget>(parent, size, data). Main thread only.
#include "Classes/GameData.h"
#include "Classes/PlayPictureView.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

class PictureWidget : public PlayPictureView {
public:
    static constexpr float kMinHitSize = 100;
    static constexpr int kHintCircleZOrder = 99999;
    static constexpr FinishTimes kFinishTimes{0.433f, 1.2996666f, 1.4996667f, 1.5333333f};

    PictureWidget() : PlayPictureView(kHintCircleZOrder) {}
    ~PictureWidget() override;
    std::string getDescription() const override { return "PictureWidget"; }

    // False only when the scroll view's own initialisation fails.
    bool init(const engine::Size& size, GameData* data);
    using engine::ui::ScrollView::init;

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
    // Nothing while a hint shows, without goals, or when the first goal has no item.
    void showHint();
    // The end-of-level animation into `parent`; afterwards the widget is empty.
    void showFinishAnimation(engine::Node* parent) { runFinishAnimation(parent, kFinishTimes); }

    engine::Node* getHintTarget() const { return hintTarget(); }
    float getBaseScale() const { return _baseScale; }
    const engine::Vec2& getBasePosition() const { return _basePosition; }
    GameData* getData() const { return _data.get(); }

private:
    float _baseScale = 1.0f;
    engine::Vec2 _basePosition;
    engine::RefPtr<GameData> _data;
};
