#pragma once
// Per-frame updates and timers by target. Updates run before timers. Anything scheduled during a
// frame starts in the next one. A one-shot fires once its elapsed time reaches its delay (with a
// tolerance of 1e-6 s, so that 30 steps of 1/60 reach 0.5 s).
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xfffffffe;
    static constexpr double kTolerance = 1e-6;
    using Callback = std::function<void(float)>;

    // Per-frame update; replaces an earlier one of the same target. Lower priority runs first.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(void* target);

    // `repeat` extra firings after the first (kRepeatForever for ever); the first firing comes
    // after `delay` when it is above zero, else after `interval`. Replaces a timer of the same key.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void scheduleOnce(Callback callback, void* target, float delay, const std::string& key) {
        schedule(std::move(callback), target, 0.0f, 0, delay, false, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    void update(float dt, uint64_t frame);
    size_t timerCount() const;

private:
    struct Timer {
        void* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0, delay = 0, elapsed = 0;
        unsigned repeat = 0, fired = 0;
        uint64_t addedInFrame = 0;
        bool useDelay = false;
        bool removed = false;
    };
    struct Update {
        void* target = nullptr;
        int priority = 0;
        Callback callback;
        uint64_t addedInFrame = 0;
        bool removed = false;
    };

    bool paused(void* target) const;
    uint64_t currentFrame() const;

    std::list<std::shared_ptr<Timer>> _timers;
    std::list<std::shared_ptr<Update>> _updates;
    std::unordered_map<void*, bool> _pausedTargets;
};

}  // namespace engine
