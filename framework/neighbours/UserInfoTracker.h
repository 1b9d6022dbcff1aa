#pragma once
// Stand-in for the device information upload, which watches the push tokens, the analytics id,
// the time zone and the language, and uploads them when they change. Until that upload exists,
// a change runs only the handler set here (none by default, so nothing happens). Main thread.
#include <functional>

namespace kavren {

class UserInfoTracker {
public:
    // Something the server should know about the device or the player changed.
    static void onUserInfoChanged();

    // What a change does; an empty handler restores doing nothing.
    static void setUserInfoChangedHandler(std::function<void()> handler);
};

}  // namespace kavren
