#pragma once
// The hidden cheat mode: the preference "cheating", switched on through `CheatPasswordDialog`
// that a quick tap run on a node opens, and a V-shaped stroke that calls a function of the
// game's choice. Nothing in the game arms either; the service stays available.
//
// Tap run (`detectEnableGuesture`): a touch counts when it begins less than 0.3 s (engine clock)
// after the previous touch the listener saw and inside the node's widened hit box; any other
// touch ends the run. The first touch of a run never counts, so eleven quick taps open the
// dialog; further quick taps open it again. Armed once per life of the node, and not while the
// mode is on.
// V stroke (`startMonitor`): a listener of fixed priority -1 that sees every touch before the
// scene and never swallows: right and down, a turn at least 50 right of and 50 below the start,
// then right and up to at least 50 right of and above the turn, calls the callback at the end.
// The first callback is kept for the process; every call reports "Cheat_enabled".
// The access code is built in only as its SHA-256 (build setting GAME_CHEAT_CODE_SHA256) and is
// never logged. Main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace engine

namespace kavren {

class CheatTool {
public:
    static constexpr const char* kCheatingKey = "cheating";
    static constexpr int kAccessCodeLength = 8;

    static bool isEnabled();
    static void detectEnableGuesture(engine::Node* node);
    static void startMonitor(const std::function<void()>& callback);
    // Exactly 8 characters whose SHA-256 is the built-in digest.
    static bool isAccessCode(const std::string& text);
};

class EnableGuestureDetector {
public:
    static constexpr double kMaxGapSeconds = 0.3;
    static constexpr int kTapsNeeded = 10;

    static EnableGuestureDetector* current();

    EnableGuestureDetector() = default;
    ~EnableGuestureDetector();
    EnableGuestureDetector(const EnableGuestureDetector&) = delete;
    EnableGuestureDetector& operator=(const EnableGuestureDetector&) = delete;

    void startMonitor(engine::Node* node);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    bool hitTest(const engine::Touch* touch) const;

    int getCount() const { return _count; }

private:
    friend class CheatTool;
    static EnableGuestureDetector*& pointer();

    engine::Node* _target = nullptr;
    int _count = 0;
    // Steady time of the previous touch's begin; none before the first.
    std::optional<double> _lastTouchTime;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};

class CheatGuestureDetector {
public:
    enum State : int { kStart = 0, kFirstLeg = 1, kSecondLeg = 2, kFailed = 3 };
    static constexpr float kMinLeg = 50;
    static constexpr int kListenerPriority = -1;

    // The one detector, made by the first `CheatTool::startMonitor`; null before.
    static CheatGuestureDetector* current();

    explicit CheatGuestureDetector(std::function<void()> callback);
    ~CheatGuestureDetector();
    CheatGuestureDetector(const CheatGuestureDetector&) = delete;
    CheatGuestureDetector& operator=(const CheatGuestureDetector&) = delete;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    int getState() const { return _state; }

private:
    friend class CheatTool;
    static CheatGuestureDetector*& pointer();

    std::function<void()> _callback;
    int _state = kStart;
    engine::Vec2 _anchor;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};

}  // namespace kavren
