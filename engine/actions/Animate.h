#pragma once
// Plays a frame animation on a sprite: frame i of a run shows from i x delay, the run repeats
// `loops` times (0 counts as one), so the action lasts frames x delay x loops seconds. Only a
// change of frame sets the sprite's frame. The end shows the last frame; with
// restoreOriginalFrame the sprite gets back the frame it showed before, when the action ends or
// is stopped. On a target that is not a sprite it only takes its time.
#include "engine/actions/Action.h"
#include "engine/media/FrameAnimation.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

class Animate : public ActionInterval {
public:
    // Null without an animation.
    static Animate* create(FrameAnimation* animation);
    bool initWithAnimation(FrameAnimation* animation);

    FrameAnimation* getAnimation() const { return _animation.get(); }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    // Index into the animation's frames of the frame last shown; -1 before the first.
    int getCurrentFrameIndex() const { return _currentIndex; }

    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FrameAnimation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
    bool _restoreOriginalFrame = false;
    int _currentIndex = -1;
    unsigned _currentLoop = 0;
};

}  // namespace engine
