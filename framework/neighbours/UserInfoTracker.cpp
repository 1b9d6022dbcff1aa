#include "framework/neighbours/UserInfoTracker.h"

#include <utility>

namespace kavren {

namespace {
std::function<void()>& changedHandler() {
    static auto* handler = new std::function<void()>();  // outlives every static listener
    return *handler;
}
}  // namespace

void UserInfoTracker::onUserInfoChanged() {
    // A copy, so that a handler replacing itself does not destroy the function it runs in.
    if (std::function<void()> handler = changedHandler()) handler();
}

void UserInfoTracker::setUserInfoChangedHandler(std::function<void()> handler) {
    changedHandler() = std::move(handler);
}

}  // namespace kavren
