/*
 * Runs update callbacks and then timers for each frame, skipping entries that are paused, removed
 * or too new. Unscheduling only marks an entry; the end of update sweeps the marked ones out of
 * the lists. This lets callbacks schedule and unschedule freely while update walks its snapshots,
 * whose shared pointers keep the entries alive.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <vector>

#include "engine/base/Director.h"

namespace engine {

uint64_t Scheduler::currentFrame() const {
    // Work added during frame N, or between N and N+1, starts in frame N+1.
    return Director::getInstance()->getFrameCount();
}

void Scheduler::scheduleUpdate(void* target, int priority, bool isPaused, Callback callback) {
    unscheduleUpdate(target);
    auto u = std::make_shared<Update>();
    u->target = target;
    u->priority = priority;
    u->callback = std::move(callback);
    u->addedInFrame = currentFrame();
    // Inserting before the first higher priority keeps the list sorted and equal priorities in
    // order of arrival: a new 0 joins 0, 0, 5 as the third entry.
    auto it = std::find_if(_updates.begin(), _updates.end(),
                           [&](const auto& e) { return e->priority > priority; });
    _updates.insert(it, u);
    if (isPaused) _pausedTargets[target] = true;
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& u : _updates)
        if (u->target == target) u->removed = true;
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                         bool isPaused, const std::string& key) {
    unschedule(key, target);
    auto t = std::make_shared<Timer>();
    t->target = target;
    t->key = key;
    t->callback = std::move(callback);
    // Negative times count as zero. Without a positive delay the first firing waits for the
    // interval.
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    t->useDelay = delay > 0;
    t->repeat = repeat;
    t->addedInFrame = currentFrame();
    _timers.push_back(t);
    if (isPaused) _pausedTargets[target] = true;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& t : _timers)
        if (!t->removed && t->target == target && t->key == key) t->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(_timers.begin(), _timers.end(),
                       [&](const auto& t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& t : _timers)
        if (t->target == target) t->removed = true;
    unscheduleUpdate(target);
    // Forgets the pause too, so a later object at the same address does not start out paused.
    _pausedTargets.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers) t->removed = true;
    for (auto& u : _updates) u->removed = true;
    _pausedTargets.clear();
}

void Scheduler::pauseTarget(void* target) { _pausedTargets[target] = true; }
void Scheduler::resumeTarget(void* target) { _pausedTargets.erase(target); }
bool Scheduler::isTargetPaused(void* target) const { return paused(target); }
bool Scheduler::paused(void* target) const {
    auto it = _pausedTargets.find(target);
    return it != _pausedTargets.end() && it->second;
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(std::count_if(_timers.begin(), _timers.end(), [](const auto& t) { return !t->removed; }));
}

void Scheduler::update(float dt, uint64_t frame) {
    // Snapshots: what is added while callbacks run waits for the next frame.
    std::vector<std::shared_ptr<Update>> updates(_updates.begin(), _updates.end());
    for (auto& u : updates) {
        // Checked at each entry's turn, because an earlier callback may have removed or paused it.
        // An entry added in frame 7 is skipped in frame 7 and first runs in frame 8.
        if (u->removed || u->addedInFrame >= frame || paused(u->target)) continue;
        auto cb = u->callback;
        cb(dt);
    }
    std::vector<std::shared_ptr<Timer>> timers(_timers.begin(), _timers.end());
    for (auto& t : timers) {
        // A paused timer gains no elapsed time, so it resumes where it stopped.
        if (t->removed || t->addedInFrame >= frame || paused(t->target)) continue;
        t->elapsed += dt;
        // A large step may owe several firings of a repeating timer. The first firing is told the
        // time that passed since the last one; catch-up firings their nominal interval.
        for (bool first = true;; first = false) {
            // With an interval of 0.25 and no delay, a step of 0.8 fires three times, told 0.8,
            // 0.25 and 0.25, and leaves about 0.05 for the next frame.
            double due = t->useDelay ? t->delay : t->interval;
            if (t->elapsed + kTolerance < due) break;
            double passed = first ? t->elapsed : due;
            // The tolerance can let a timer fire slightly early, and the clamp keeps the remainder
            // from going negative.
            t->elapsed = std::max(0.0, t->elapsed - due);
            t->useDelay = false;
            // fired still counts only earlier firings here: repeat 2 makes the third firing the
            // last. The mark is set before the callback, so isScheduled is already false inside
            // it.
            bool last = t->repeat != kRepeatForever && t->fired >= t->repeat;
            if (last) t->removed = true;
            ++t->fired;
            auto cb = t->callback;  // the callback may unschedule itself
            cb(static_cast<float>(passed));
            // A zero interval is due at once, so without this exit the loop would never end. Such
            // a timer fires at most once per update, and dropping the rest makes the next firing
            // report only new time.
            if (t->removed || t->interval <= 0) {
                if (t->interval <= 0 && !last) t->elapsed = 0;
                break;
            }
        }
    }
    _timers.remove_if([](const auto& t) { return t->removed; });
    _updates.remove_if([](const auto& u) { return u->removed; });
}

}  // namespace engine
