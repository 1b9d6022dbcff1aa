/*
 * Turns the progress of a timed action into a frame index and a loop number, and sets the sprite's
 * frame when either changes. startWithTarget saves the frame to restore and resets the position,
 * update picks the frame, and stop puts the saved frame back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"

namespace engine {

namespace {
// Frame starts computed from float progress may land a hair early.
constexpr double kFrameTolerance = 1e-4;

unsigned runs(const FrameAnimation& animation) { return std::max(1u, animation.getLoops()); }
}  // namespace

Animate* Animate::create(FrameAnimation* animation) {
    auto* a = new Animate();
    return autoreleasedIf(a, a->initWithAnimation(animation));
}

bool Animate::initWithAnimation(FrameAnimation* animation) {
    if (!animation) {
        log(LogLevel::Error, "Animate: no animation");
        return false;
    }
    _animation = animation;
    return ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(runs(*animation)));
}

Animate* Animate::clone() const {
    // The copy shares the animation object but has its own playing position.
    Animate* copy = create(_animation.get());
    if (copy) copy->setRestoreOriginalFrame(_restoreOriginalFrame);
    return copy;
}

Animate* Animate::reverse() const {
    const auto& frames = _animation->getFrames();
    Vector<SpriteFrame*> reversed;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed.pushBack(*it);
    Animate* copy = create(FrameAnimation::create(reversed, _animation->getDelayPerUnit(), _animation->getLoops()));
    if (copy) copy->setRestoreOriginalFrame(_restoreOriginalFrame);
    return copy;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    _originalFrame = _restoreOriginalFrame && sprite ? sprite->getSpriteFrame() : nullptr;
    // No real index equals -1, so the first update sets a frame even if it is frame 0.
    _currentIndex = -1;
    _currentLoop = 0;
}

void Animate::stop() {
    // Has to come before the base stop(), after which _target can no longer be relied on. Clearing
    // _originalFrame keeps a second stop() from restoring again.
    if (_originalFrame)
        if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setSpriteFrame(_originalFrame.get());
    _originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = _animation->getFrames();
    if (frames.empty()) return;
    int count = static_cast<int>(frames.size());
    unsigned loops = runs(*_animation);
    int index = count - 1;
    unsigned loop = loops - 1;
    if (t < 1) {
        // With 4 frames, 2 loops and t = 0.625, position is 5.0001, which gives loop 1 and index
        // 1. From t = 1 on, the defaults above hold the last frame of the last loop.
        double position = static_cast<double>(t) * loops * count + kFrameTolerance;
        loop = std::min(loops - 1, static_cast<unsigned>(position / count));
        index = std::min(count - 1, static_cast<int>(std::floor(position - static_cast<double>(loop) * count)));
    }
    // The loop is compared too, so a one-frame animation sets its frame again when a new loop
    // begins.
    if (index == _currentIndex && loop == _currentLoop) return;
    _currentIndex = index;
    _currentLoop = loop;
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setSpriteFrame(frames.at(static_cast<size_t>(index)));
}

}  // namespace engine
