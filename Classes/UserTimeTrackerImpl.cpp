/*
 * Records launches, login days and play time in the preferences and reports milestones through
 * Stats. A launch opens the session and settles the day counts against the previous launch time;
 * entering the foreground restarts the session clock, and entering the background adds the elapsed
 * seconds to the total.
 */
#include "Classes/UserTimeTrackerImpl.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "Classes/Settings.h"
#include "Classes/Stats.h"
#include "Classes/UserTimeTracker.h"
#include "bridge/Melvo.h"
#include "engine/platform/Clock.h"
#include "framework/widget/calendar/CalendarDates.h"

namespace {

constexpr float kSecondsPerDay = 86400.0f;
constexpr int kRetentionDays = 7;

int64_t nowSeconds() { return static_cast<int64_t>(std::floor(engine::Clock::systemSeconds())); }

// Whole seconds from `from` to `to`, through single precision as the tracker has always counted
// them; a span that does not fit an int counts as none.
int wholeSecondsBetween(int64_t from, int64_t to) {
    float seconds = static_cast<float>(std::difftime(static_cast<std::time_t>(to), static_cast<std::time_t>(from)));
    // The negated test also turns away NaN, besides the negative span of a clock that ran back.
    // Casting a float too large for an int would be undefined behaviour.
    if (!(seconds > 0.0f) || seconds >= static_cast<float>(INT_MAX)) return 0;
    return static_cast<int>(seconds);
}

// Times are kept as int preferences; a clock past 2038 is clamped rather than wrapped.
int storedTime(int64_t seconds) { return static_cast<int>(seconds > INT_MAX ? INT_MAX : seconds); }

bool isRunning(const std::function<bool()>& check) { return check && check(); }

}  // namespace

void UserTimeTrackerImpl::onAppLaunch() {
    const int64_t now = nowSeconds();
    _sessionStart = now;

    int64_t first = Settings::getInt(Settings::kFirstLaunchTime, 0);
    // 0 stands for no launch yet; time and version are written then, and later launches leave them
    // alone.
    if (first == 0) {
        first = now;
        Settings::set(Settings::kFirstLaunchTime, storedTime(now));
        Settings::set(Settings::kFirstInstallVersion, melvo::getVersion());
    }
    sendRetentionEvent(now, first);
    // Reads the previous launch time before the next line replaces it. In the other order each
    // launch would seem to follow one on the same day, and no login day would be counted.
    countLoginDay(now, Settings::getInt(Settings::kLastLaunchTime, 0));
    Settings::set(Settings::kLastLaunchTime, storedTime(now));

    const auto& rotations = UserTimeTracker::rotations();
    Stats::addCommonParameters({{"coll_state", isRunning(rotations.isChallengeGoing) ? 1 : 0},
                                {"evt_state", isRunning(rotations.isEventGoing) ? 1 : 0}});
}

void UserTimeTrackerImpl::onAppEnterForeground() { _sessionStart = nowSeconds(); }

void UserTimeTrackerImpl::onAppEnterBackground() {
    if (_sessionStart == 0) return;
    const int seconds = wholeSecondsBetween(_sessionStart, nowSeconds());
    if (seconds <= 0) return;
    const int64_t total = static_cast<int64_t>(Settings::getInt(Settings::kAccumulateTime, 0)) + seconds;
    Settings::set(Settings::kAccumulateTime, static_cast<int>(total > INT_MAX ? INT_MAX : total));
}

void UserTimeTrackerImpl::sendRetentionEvent(int64_t now, int64_t firstLaunch) {
    // The day index is truncated from single precision; checking the float first keeps a clock
    // that ran back, or a wild first-launch value, out of the int conversion.
    const float days =
        static_cast<float>(std::difftime(static_cast<std::time_t>(now), static_cast<std::time_t>(firstLaunch))) /
        kSecondsPerDay;
    // Counts spans of 24 hours, not calendar days: 129600 seconds are 1.5 days and give Day_1.
    // Below 1 and from 8 on nothing is sent.
    if (!(days >= 1.0f && days < kRetentionDays + 1.0f)) return;
    char key[32];
    std::snprintf(key, sizeof key, "Day_%d_retention", static_cast<int>(days));
    // The event name doubles as the preference that marks it as sent, so a later launch on the
    // same day does not repeat it.
    if (Settings::getBool(key, false)) return;
    Stats::onEvent(key);
    Settings::set(key, true);
}

void UserTimeTrackerImpl::countLoginDay(int64_t now, int64_t lastLaunch) {
    const kavren::LocalDate today = kavren::localDateOf(now);
    const kavren::LocalDate lastDay = kavren::localDateOf(lastLaunch);
    const int64_t todayNumber = kavren::dayNumber(today);
    const int64_t lastNumber = kavren::dayNumber(lastDay);
    if (todayNumber == lastNumber) return;

    const int loginDays = Settings::getInt(Settings::kLoginDays, 0) + 1;
    Settings::set(Settings::kLoginDays, loginDays);
    Stats::setUserProperty("lt_login_days", loginDays);

    // A gap of days or a clock set back starts the streak anew, as does the first launch, whose
    // previous time of 0 lies far in the past.
    if (todayNumber - lastNumber != 1) {
        Settings::set(Settings::kStreakLoginDays, 1);
        Stats::setUserProperty("streak_login_days", 1);
        return;
    }
    const int streak = Settings::getInt(Settings::kStreakLoginDays, 1);
    Settings::set(Settings::kStreakLoginDays, streak + 1);
    Stats::setUserProperty("streak_login_days", streak + 1);
    // The same test as streak + 1 > maximum: a streak of 4 against 4 raises both to 5, while 4
    // against 9 leaves the 9.
    if (streak >= Settings::getInt(Settings::kMaxStreakLoginDays, 0)) {
        Settings::set(Settings::kMaxStreakLoginDays, streak + 1);
        Stats::setUserProperty("max_streak_login_days", streak + 1);
    }
}
