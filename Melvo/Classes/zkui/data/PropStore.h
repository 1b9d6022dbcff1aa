#pragma once
// The player's integer props (the coin balance; a hint prop nothing uses yet). A prop's amount
// is the int player property under its name, its lifetime use the one under "lt_<prop>_used".
// Every change is reported to analytics (user property "<prop>_count" and the event
// "<prop>_get" or "<prop>_used"; the way "test" reports nothing) and then told to the prop's
// listeners in registration order; a listener registered twice is told twice, one removed while
// others are being told is not told. A change that would make an amount negative is refused
// whole. The store does not own its listeners. Main thread only.
#include <map>
#include <string>

#include "Melvo/Classes/zkui/data/PropChangeListener.h"
#include "framework/base/ListenerList.h"

namespace zkui {

inline constexpr const char* kPropTypeCoin = "coins";
inline constexpr const char* kPropTypeHint = "hints";

// Gifts, rewards and bonuses.
inline constexpr const char* kPropChangeWayFree = "free";
// Earned by a rewarded video.
inline constexpr const char* kPropChangeWayRV = "rv";
// Spent in play, such as a hint.
inline constexpr const char* kPropChangeWayUseInGame = "game";
// Taken from the account server.
inline constexpr const char* kPropChangeWaySyncData = "sync";
// No analytics.
inline constexpr const char* kPropChangeWayTest = "test";

class PropStore {
public:
    PropStore() = default;
    PropStore(const PropStore&) = delete;
    PropStore& operator=(const PropStore&) = delete;

    // Stores each value only where the prop has never been stored.
    void setInitValues(const std::map<std::string, int>& values);

    // 0 when never stored.
    int get(const std::string& prop) const;
    int getTotalUsed(const std::string& prop) const;

    // Adds a signed amount; false, with nothing stored, reported or told, when the result would
    // be negative (or beyond the int range).
    bool add(const std::string& prop, int amount, const std::string& way);
    // The server's value: stored, "<prop>_count" set, listeners told with the way "sync"; no
    // event and no lifetime use.
    void sync(const std::string& prop, int value);
    // Adds to "lt_<prop>_used" and sets the user property of that name to the new total.
    void addLtUsed(const std::string& prop, int amount);
    void notifyChanged(const std::string& prop, const std::string& way);

    void addListener(const std::string& prop, PropChangeListener* listener);
    // Removes the first registration of the listener.
    void removeListener(const std::string& prop, PropChangeListener* listener);

    static std::string totalUsedKey(const std::string& prop) { return "lt_" + prop + "_used"; }

private:
    std::map<std::string, kavren::ListenerList<PropChangeListener>> _listeners;
};

}  // namespace zkui
