/*
 * Sends one event to several receivers and merges a shared JSON object into its parameters on the
 * way. The add and clear methods edit that object and both onEvent overloads read it at send time,
 * so a change affects later events only. The name-only overload hands over to the other one as
 * soon as common parameters exist. The lifecycle calls go to the linked engine alone.
 */
#include "Classes/Stats.h"

#include <utility>

#include "bridge/Melvo.h"

using nlohmann::json;

namespace {

json& commonParameters() {
    static json common;
    return common;
}

// `params` as the caller's own object (null for anything else) with the common parameters over it.
json mergeCommon(const json& params) {
    // With no common parameters a non-object becomes null here, so receivers get null instead of
    // an empty object. Otherwise a caller's {a:1} with common {a:2, b:3} goes out as {a:2, b:3}.
    json merged = params.is_object() ? params : json();
    if (Stats::hasCommonParameters()) {
        if (!merged.is_object()) merged = json::object();
        for (const auto& [key, value] : commonParameters().items()) merged[key] = value;
    }
    return merged;
}

void sendToAdjust(const std::string& name) {
    // A name without a token is skipped; with one, Adjust gets no parameters, even when the others
    // do.
    if (const char* token = getAdjustKey(name.c_str())) melvo::onAdjustEvent(token, json());
}

template <class F, class... Args>
void callIfSet(const F& fn, Args&&... args) {
    if (fn) fn(std::forward<Args>(args)...);
}

}  // namespace

void Stats::onEvent(const std::string& name) {
    if (hasCommonParameters()) {
        onEvent(name, json());
        return;
    }
    melvo::onFirebaseEvent(name);
    melvo::onThinkingEvent(name);
    callIfSet(ownEngine().onEvent, name);
    sendToAdjust(name);
}

void Stats::onEvent(const std::string& name, const json& params) {
    const json merged = mergeCommon(params);

    // Tests the caller's own object, so a price found only among the common parameters adds
    // nothing. The extra keys go into a copy, which keeps them out of what ThinkingData and the
    // linked engine receive.
    if (params.is_object() && params.contains(PARAM_USD_PRICE)) {
        json firebase = merged;
        firebase["currency"] = "USD";
        firebase["value"] = params[PARAM_USD_PRICE];
        melvo::onFirebaseEvent(name, firebase);
    } else {
        melvo::onFirebaseEvent(name, merged);
    }
    melvo::onThinkingEvent(name, merged);
    callIfSet(ownEngine().onEventWithParams, name, merged);
    sendToAdjust(name);
}

void Stats::setUserProperty(const std::string& name, int value) {
    melvo::setFirebaseUserProperty(name, UserPropertyFormatter::getFormatter(name).format(value));
    melvo::setThinkingUserProperty(name, value);
}

void Stats::setUserProperty(const std::string& name, const std::string& value) {
    melvo::setFirebaseUserProperty(name, value);
    melvo::setThinkingUserProperty(name, value);
}

void Stats::setUserPropertyPrecision(const std::string& name, const std::vector<UserPropertyPrecision>& steps) {
    UserPropertyFormatter::setFormatter(name, steps);
}

void Stats::addCommonParameters(const json& object) {
    if (!object.is_object()) return;
    json& common = commonParameters();
    if (!common.is_object()) common = json::object();
    for (const auto& [key, value] : object.items()) common[key] = value;
}

void Stats::clearCommonParameter(const std::string& key) {
    json& common = commonParameters();
    // Erasing by key from a null JSON value throws, hence the type check; an absent key is
    // ignored.
    if (common.is_object()) common.erase(key);
}

void Stats::clearCommonParameters(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) clearCommonParameter(key);
}

const json& Stats::getCommonParameters() { return commonParameters(); }

bool Stats::hasCommonParameters() {
    const json& common = commonParameters();
    return !common.is_null() && !common.empty();
}

void Stats::onAppLaunch() { callIfSet(ownEngine().onAppLaunch); }
void Stats::onAppEnterBackground() { callIfSet(ownEngine().onAppEnterBackground); }
void Stats::onAppEnterForeground() { callIfSet(ownEngine().onAppEnterForeground); }

Stats::OwnEngineLink& Stats::ownEngine() { return kavren::gameLinks().ownEngine; }
