#pragma once
// The tracks of one skeleton: each track plays one animation (its current entry) and may hold
// entries queued behind it. `update(dt)` moves every track's time; an entry whose time reaches a
// queued entry's delay hands over to it, and the time left over goes on in the new entry.
// Completion fires at each end of a looping animation (every duration) and once at the end of
// a single play; an event key fires when the track time passes its time (a key at 0 fires on
// the entry's first update). Notifications are collected during the update and delivered after
// it, in time order per track; listeners may change tracks, listeners or the node itself.
// Entry pointers stay valid until the end of the update after the entry left its track.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/spine/SkeletonData.h"

namespace engine::spine {

class TrackEntry {
public:
    const Animation* getAnimation() const { return _animation; }
    int getTrackIndex() const { return _trackIndex; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // Before a queued entry starts: the time of the entry ahead at which it does; on an empty
    // track: the time still to wait.
    float getDelay() const { return static_cast<float>(_delay); }
    float getTrackTime() const { return static_cast<float>(_trackTime); }
    float getAnimationEnd() const { return _animation->getDuration(); }
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }
    // Stored for the caller; it moves nothing, since nothing is drawn.
    float getMixDuration() const { return _mixDuration; }
    void setMixDuration(float duration) { _mixDuration = duration; }
    bool isComplete() const;
    // Unique per entry made in this process, so a listener can tell its own entry from a later
    // one that happens to take the same address.
    uint64_t getSerial() const { return _serial; }

private:
    friend class AnimationState;
    uint64_t _serial = 0;
    const Animation* _animation = nullptr;
    int _trackIndex = 0;
    bool _loop = false;
    double _delay = 0;
    double _trackTime = 0;
    bool _applied = false;
    float _timeScale = 1;
    float _mixDuration = 0;
};

class AnimationState {
public:
    using CompleteListener = std::function<void(TrackEntry*)>;
    using EventListener = std::function<void(TrackEntry*, Event*)>;

    // Replaces what the track plays and drops what was queued on it. Null for a negative track.
    TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
    // Queues behind the last entry of the track. A delay <= 0 starts it at the end of that entry
    // (the end of the current loop for a looping one), earlier by the mix duration, plus delay.
    TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);
    TrackEntry* getCurrent(int track) const;
    void clearTrack(int track);
    void clearTracks();

    void setMix(const std::string& from, const std::string& to, float duration) { _mixes[{from, to}] = duration; }
    void setDefaultMix(float duration) { _defaultMix = duration; }
    float getDefaultMix() const { return _defaultMix; }
    float getMix(const Animation* from, const Animation* to) const;

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // One listener of each kind; setting one replaces the previous.
    void setCompleteListener(CompleteListener listener) { _onComplete = std::move(listener); }
    void setEventListener(EventListener listener) { _onEvent = std::move(listener); }

    void update(float dt);

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
    };
    struct Notice {
        TrackEntry* entry = nullptr;
        bool complete = false;
        Event event;
    };

    std::unique_ptr<TrackEntry> makeEntry(int track, const Animation* animation, bool loop) const;
    Track* track(int index, bool create);
    void retire(Track& track);
    void advanceTrack(size_t index, double delta);
    // Moves the entry's time to `time`, noting what it passes.
    void advanceEntry(TrackEntry* entry, double time);
    void deliver();

    std::vector<Track> _tracks;
    std::vector<std::unique_ptr<TrackEntry>> _retired;
    std::vector<Notice> _notices;
    std::map<std::pair<std::string, std::string>, float> _mixes;
    float _defaultMix = 0;
    float _timeScale = 1;
    int _updateDepth = 0;
    CompleteListener _onComplete;
    EventListener _onEvent;
};

}  // namespace engine::spine
