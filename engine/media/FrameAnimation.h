#pragma once
// The data of a frame-by-frame animation: sprite frames shown in order, each for `delayPerUnit`
// seconds, the whole run repeated `loops` times. The action that plays it lives with the
// actions; this holds its frames.
#include "engine/base/Ref.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

class FrameAnimation : public Ref {
public:
    // Autoreleased. Null entries of the list are skipped.
    static FrameAnimation* create();
    static FrameAnimation* create(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    FrameAnimation() = default;
    bool init(const Vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame) { _frames.pushBack(frame); }
    const Vector<SpriteFrame*>& getFrames() const { return _frames; }
    void setFrames(const Vector<SpriteFrame*>& frames) { _frames = frames; }

    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    unsigned getLoops() const { return _loops; }
    void setLoops(unsigned loops) { _loops = loops; }
    // One run through the frames, in seconds.
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }

private:
    Vector<SpriteFrame*> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
};

}  // namespace engine
