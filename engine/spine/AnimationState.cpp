/*
 * Advances animation tracks in time and reports the events and ends they pass. An update first
 * moves the tracks, collecting notices, and then calls the listeners, so listener code does not
 * run while a track is being advanced. Entries that leave a track move to a retired list, because
 * notices and callers may still point at them. That list is emptied when the outermost update
 * ends.
 */
#include "engine/spine/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine::spine {

namespace {
// Float frame times add up to a hair under a key's time; the same tolerance as the scheduler.
constexpr double kEpsilon = 1e-6;
// A huge frame over a tiny loop would note millions of ends; the rest is skipped.
constexpr double kMaxLoopsPerUpdate = 1000;
}  // namespace

// The _applied test keeps a zero-length animation from counting as complete before its first
// update. Track time does not wrap, so a looping entry stays complete once its first loop has
// ended.
bool TrackEntry::isComplete() const {
    return _applied && _trackTime + kEpsilon >= _animation->getDuration();
}

std::unique_ptr<TrackEntry> AnimationState::makeEntry(int track, const Animation* animation, bool loop) const {
    static uint64_t lastSerial = 0;
    auto entry = std::make_unique<TrackEntry>();
    // Incremented before use, so the first serial is 1 and the default 0 marks no made entry.
    entry->_serial = ++lastSerial;
    entry->_animation = animation;
    entry->_trackIndex = track;
    entry->_loop = loop;
    return entry;
}

// Growing fills the gap: asking for index 3 on an empty state creates tracks 0 to 3. It can also
// move the Track objects, so a Track pointer must not be kept across another growing call; entry
// pointers are unaffected.
AnimationState::Track* AnimationState::track(int index, bool create) {
    if (index < 0) return nullptr;
    auto i = static_cast<size_t>(index);
    if (i >= _tracks.size()) {
        if (!create) return nullptr;
        _tracks.resize(i + 1);
    }
    return &_tracks[i];
}

void AnimationState::retire(Track& track) {
    if (track.current) _retired.push_back(std::move(track.current));
    for (auto& queued : track.queue) _retired.push_back(std::move(queued));
    // The moved-from pointers left in the queue are null and have to go, or a later read of the
    // queue would meet them.
    track.queue.clear();
}

TrackEntry* AnimationState::setAnimation(int index, const Animation* animation, bool loop) {
    Track* t = track(index, true);
    if (!t || !animation) return nullptr;
    auto entry = makeEntry(index, animation, loop);
    // The mix is looked up before retire(), which empties t->current.
    if (t->current) entry->_mixDuration = getMix(t->current->_animation, animation);
    retire(*t);
    t->current = std::move(entry);
    return t->current.get();
}

TrackEntry* AnimationState::addAnimation(int index, const Animation* animation, bool loop, float delay) {
    Track* t = track(index, true);
    if (!t || !animation) return nullptr;
    auto entry = makeEntry(index, animation, loop);
    TrackEntry* last = !t->queue.empty() ? t->queue.back().get() : t->current.get();
    // With nothing ahead, the entry becomes current at once and the delay is a plain wait, so a
    // negative one is raised to 0.
    if (!last) {
        entry->_delay = std::max(0.0f, delay);
        t->current = std::move(entry);
        return t->current.get();
    }
    entry->_mixDuration = getMix(last->_animation, animation);
    // A positive delay is used as it stands, as a point on the previous entry's track time and not
    // as a wait from now.
    double start = delay;
    if (delay <= 0) {
        double duration = last->_animation->getDuration();
        if (duration > kEpsilon) {
            double played = last->_trackTime;
            // For a loop of 2 s at track time 5, the current loop ends at 2 * (1 + 2) = 6; with a
            // mix of 0.5 and delay 0 the new entry starts at 5.5. A single play that has run past
            // its end counts from the time reached.
            start += last->_loop ? duration * (1 + std::floor(played / duration)) : std::max(duration, played);
            start -= entry->_mixDuration;
        } else {
            // A zero-length animation has no loop to count and would divide by zero above, so the
            // next entry is due at the time already reached.
            start = last->_trackTime;
        }
    }
    entry->_delay = start;
    t->queue.push_back(std::move(entry));
    return t->queue.back().get();
}

TrackEntry* AnimationState::getCurrent(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(index)].current.get();
}

void AnimationState::clearTrack(int index) {
    // Passing false keeps a clear on an unused index from creating tracks.
    if (Track* t = track(index, false)) retire(*t);
}

void AnimationState::clearTracks() {
    for (auto& t : _tracks) retire(t);
}

float AnimationState::getMix(const Animation* from, const Animation* to) const {
    if (!from || !to) return _defaultMix;
    // The pair is ordered: a mix set from one animation to another does not cover the way back.
    auto it = _mixes.find({from->getName(), to->getName()});
    return it != _mixes.end() ? it->second : _defaultMix;
}

void AnimationState::update(float dt) {
    ++_updateDepth;
    double delta = static_cast<double>(dt) * _timeScale;
    for (size_t i = 0; i < _tracks.size(); ++i) advanceTrack(i, delta);
    deliver();
    // A listener may call update() again. Clearing in that inner call would free entries that the
    // outer call's remaining notices still point to.
    if (--_updateDepth == 0) _retired.clear();
}

void AnimationState::advanceTrack(size_t index, double delta) {
    // One update can run through several short entries; each pass either returns or takes one
    // entry off the queue.
    while (TrackEntry* entry = _tracks[index].current.get()) {
        if (entry->_delay > 0) {
            if (delta + kEpsilon < entry->_delay) {
                entry->_delay -= delta;
                return;
            }
            // What remains after the wait goes into playing: a delay of 0.3 and a delta of 0.5
            // leave 0.2. The max absorbs a remainder pushed slightly below 0 by the tolerance.
            delta = std::max(0.0, delta - entry->_delay);
            entry->_delay = 0;
        }
        double target = entry->_trackTime + delta * entry->_timeScale;
        auto& queue = _tracks[index].queue;
        if (queue.empty() || target + kEpsilon < queue.front()->_delay) {
            advanceEntry(entry, target);
            return;
        }
        // A queued delay may already lie behind the track time, for instance 1 when the entry is
        // at 3. The handover is then at 3, so time does not run backwards.
        double handover = std::max(queue.front()->_delay, entry->_trackTime);
        advanceEntry(entry, handover);
        // Converts the leftover back from entry time. At time 0.9, delta 0.5 and scale 2 the
        // target is 1.9; a handover at 1.5 leaves 0.4 / 2 = 0.2. A frozen entry used no time, so
        // delta passes on whole.
        if (entry->_timeScale > 0) delta = std::max(0.0, (target - handover) / entry->_timeScale);
        auto next = std::move(queue.front());
        queue.pop_front();
        // The delay has served as the handover point; left in place, it would be taken as a fresh
        // wait now that the entry is current.
        next->_delay = 0;
        _retired.push_back(std::move(_tracks[index].current));
        _tracks[index].current = std::move(next);
    }
}

void AnimationState::advanceEntry(TrackEntry* entry, double time) {
    // Before the first update nothing has been passed, not even time 0.
    double from = entry->_applied ? entry->_trackTime : -1.0;
    entry->_trackTime = time;
    entry->_applied = true;
    const Animation& animation = *entry->_animation;
    double duration = animation.getDuration();
    // The window excludes its start and includes its end, both shifted by the tolerance. A key
    // exactly on the boundary between two updates therefore fires once.
    auto passes = [&](double at) { return at > from + kEpsilon && at <= time + kEpsilon; };
    auto noteEvent = [&](const Event& event) { _notices.push_back({entry, false, event}); };
    auto noteComplete = [&] { _notices.push_back({entry, true, {}}); };

    // Zero-length loops are handled here too: they complete once, and the divisions by duration
    // below are avoided.
    if (duration <= kEpsilon || !entry->_loop) {
        for (const auto& event : animation.getEvents())
            if (passes(event.getTime())) noteEvent(event);
        if (passes(duration)) noteComplete();
        return;
    }
    // With duration 1 and a step from 0.9 to 2.1, loops 0 to 2 are checked. Ends are noted at 1
    // and 2, each before a key at time 0 of the loop that follows.
    double first = std::floor(std::max(0.0, from) / duration);
    // The track time has already moved to its full target, so ends beyond the cap are not caught
    // up in a later update.
    double last = std::min(std::floor((time + kEpsilon) / duration), first + kMaxLoopsPerUpdate);
    for (double loop = first; loop <= last; ++loop) {
        double start = loop * duration;
        for (const auto& event : animation.getEvents())
            if (passes(start + event.getTime())) noteEvent(event);
        if (passes(start + duration)) noteComplete();
    }
}

void AnimationState::deliver() {
    // Taken out first: a listener that updates again delivers only what that update noted.
    // Copies of the listeners survive a listener that replaces itself.
    std::vector<Notice> notices = std::move(_notices);
    // A moved-from vector has no guaranteed content, so it is cleared before listeners can cause
    // new notices.
    _notices.clear();
    for (auto& notice : notices) {
        if (notice.complete) {
            // The listener is read anew for each notice, so a replacement takes effect from the
            // next notice on.
            if (auto listener = _onComplete) listener(notice.entry);
        } else if (auto listener = _onEvent) {
            listener(notice.entry, &notice.event);
        }
    }
}

}  // namespace engine::spine
