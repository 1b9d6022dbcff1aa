/*
 * Fills engine::JavaCalls with a handler for each Java method the host answers, all under one
 * class name. The analytics calls get an empty value, getIntConfig looks its argument up by key,
 * and the others return a fixed value from a table. Handlers stay registered after the function
 * returns, so each one owns what it answers with.
 */
#include "host/PhoneStandIn.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/JavaCalls.h"

namespace host {

void installPhoneAnswers() {
    // The type of each value counts as much as its content. int64_t{8} << 30 is 8 GiB, 8589934592,
    // which would not fit in 32 bits.
    const std::vector<std::pair<const char*, engine::JavaValue>> answers = {
        {"getPackage", std::string("com.qaxgame.hiddenobject")},
        {"getModel", std::string("Headless Host")},
        {"getOsVersion", std::string("14")},
        {"getVersion", std::string("1.0.0")},
        {"getBuild", std::string("1")},
        {"getCountry", std::string("US")},
        {"getTimeZone", std::string("UTC")},
        {"getChannel", std::string("host")},
        {"getNetworkStatus", std::string("wifi")},
        {"getAdjustId", std::string("host-adjust-id")},
        {"getGoogleAdId", std::string("00000000-0000-0000-0000-000000000000")},
        {"getFirebaseAnalyticsID", std::string("host-firebase-id")},
        {"getThinkingDistinctId", std::string("host-thinking-id")},
        {"getFreeDiskSpaceInBytes", int64_t{8} << 30},
        {"getScaledTouchSlop", 8.0f},
        {"getLongPressTimeOut", int32_t{500}},
    };
    // The analytics SDKs take their events and properties without an answer.
    for (const char* method : {"onFirebaseEvent", "setFirebaseUserProperty", "onThinkingEvent",
                               "setThinkingUserProperty", "onAdjustEvent"})
        engine::JavaCalls::setHandler("com/qaxgame/melvo/Melvo", method,
                                      [](const std::vector<engine::JavaValue>&) { return engine::JavaValue(); });
    // The remote configuration's integers the Java side falls back to; 0 for any other key.
    engine::JavaCalls::setHandler("com/qaxgame/melvo/Melvo", "getIntConfig", [](const std::vector<engine::JavaValue>& args) {
        const std::vector<std::pair<const char*, int32_t>> configs = {{"collection_interval", 24},
                                                                       {"evt_interval", 24}};
        // The key is wrapped as a string value before comparing, so an argument of another type
        // simply does not match and ends at 0.
        for (const auto& [key, value] : configs)
            if (!args.empty() && args[0] == engine::JavaValue(std::string(key))) return engine::JavaValue(value);
        return engine::JavaValue(int32_t{0});
    });
    for (const auto& [method, value] : answers) {
        // The lambda captures this copy by value, because the table is gone once the function
        // returns.
        engine::JavaValue answer = value;
        engine::JavaCalls::setHandler("com/qaxgame/melvo/Melvo", method,
                                      [answer](const std::vector<engine::JavaValue>&) { return answer; });
    }
}

}  // namespace host
