/*
 * Passes the application's lifecycle calls on to a single tracker object made at the first launch;
 * the last launch time and the rotation functions can be reached without it.
 */
#include "Classes/UserTimeTracker.h"

#include "Classes/Settings.h"
#include "Classes/UserTimeTrackerImpl.h"

namespace {

// Made by the first launch and kept for the whole process.
UserTimeTrackerImpl* gTracker = nullptr;

}  // namespace

void UserTimeTracker::onAppLaunch() {
    // A repeated launch call reuses the tracker and runs its launch steps again.
    if (!gTracker) gTracker = new UserTimeTrackerImpl();
    gTracker->onAppLaunch();
}

void UserTimeTracker::onAppEnterForeground() {
    if (gTracker) gTracker->onAppEnterForeground();
}

void UserTimeTracker::onAppEnterBackground() {
    if (gTracker) gTracker->onAppEnterBackground();
}

int UserTimeTracker::getLastLaunchTime() { return Settings::getInt(Settings::kLastLaunchTime, 0); }

UserTimeTrackerImpl* UserTimeTracker::getInstance() { return gTracker; }

UserTimeTracker::RotationLink& UserTimeTracker::rotations() {
    static RotationLink link;
    return link;
}
