#pragma once
// Static facade of the launch and play-time tracker (see UserTimeTrackerImpl for what it
// records). The application's launch, background and foreground hooks call it, each after
// `Stats`. The first onAppLaunch makes the single tracker, which lives until the process ends;
// the foreground and background calls do nothing before that. Main thread.
#include <functional>

class UserTimeTrackerImpl;

class UserTimeTracker {
public:
    static void onAppLaunch();
    static void onAppEnterForeground();
    static void onAppEnterBackground();
    // The preference "lastLT" (seconds since 1970), 0 when never launched.
    static int getLastLaunchTime();
    // Null before the first launch.
    static UserTimeTrackerImpl* getInstance();

    // Whether a challenge and a mini event are running, read at each launch for the common
    // parameters "coll_state" and "evt_state". The challenge and mini-event managers install
    // their functions here; an empty function counts as "not running".
    struct RotationLink {
        std::function<bool()> isChallengeGoing;
        std::function<bool()> isEventGoing;
    };
    static RotationLink& rotations();
};
