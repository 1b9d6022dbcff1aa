/*
 * Turns the Java and audio calls recorded by the engine into readable lines, handing out at each
 * request only what was added since the previous one. Two counters remember how far each list has
 * been read, and the last seen text of the common event parameters is kept so that they are
 * printed only when they change. Events come first, then sounds, then vibrations, so call order
 * holds within a group but not between groups.
 */
#include "host/DeviceLog.h"

#include <variant>

#include <nlohmann/json.hpp>

#include "Classes/Stats.h"
#include "bridge/Melvo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/JavaCalls.h"

namespace host {

namespace {

// A value of another type becomes "?" instead of throwing, so the line still appears.
std::string text(const engine::JavaValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* l = std::get_if<int64_t>(&value)) return std::to_string(*l);
    return "?";
}

std::string describe(const engine::AudioEngine::Call& call) {
    using Kind = engine::AudioEngine::CallKind;
    switch (call.kind) {
        case Kind::Play:
            return "sound play " + call.path + (call.loop ? " looping" : "") + (call.fileFound ? "" : " (file missing)");
        case Kind::Stop: return "sound stop id " + std::to_string(call.id);
        case Kind::StopAll: return "sound stop all";
        case Kind::PauseAll: return "sound pause all";
        case Kind::ResumeAll: return "sound resume all";
        case Kind::Preload: return "sound preload " + call.path;
    }
    return "sound";
}

// An event's parameters without the common ones it carries (same key, same value); "" when none
// are left.
std::string ownParameters(const std::string& params, const nlohmann::json& common) {
    if (params.empty() || params == "{}") return "";
    // With exceptions switched off, bad JSON yields a discarded value that is not an object, and
    // the raw text is then returned unchanged.
    nlohmann::json own = nlohmann::json::parse(params, nullptr, false);
    if (!own.is_object() || !common.is_object()) return params;
    // With common {"a":1}, the parameters {"a":1,"b":2} shrink to {"b":2}, while {"a":3,"b":2}
    // stays whole because the value differs.
    for (const auto& [key, value] : common.items())
        if (auto it = own.find(key); it != own.end() && *it == value) own.erase(it);
    return own.empty() ? "" : own.dump();
}

}  // namespace

// Starting at the current sizes leaves out calls recorded before this object existed.
DeviceLog::DeviceLog()
    : _javaCalls(engine::JavaCalls::getCalls().size()), _audioCalls(engine::AudioEngine::getCalls().size()) {}

std::vector<std::string> DeviceLog::takeNew() {
    // Both lists are copied, so the loops and the counters saved at the end refer to the same
    // entries.
    const std::vector<engine::JavaCall> java = engine::JavaCalls::getCalls();
    const std::vector<engine::AudioEngine::Call> audio = engine::AudioEngine::getCalls();
    // A list shorter than its counter must have been emptied, so reading restarts at 0: with a
    // counter of 10 and 3 entries, all 3 are reported.
    if (java.size() < _javaCalls) _javaCalls = 0;
    if (audio.size() < _audioCalls) _audioCalls = 0;
    std::vector<std::string> events, sounds, vibrations;
    const nlohmann::json& common = Stats::getCommonParameters();
    const std::string commonText = Stats::hasCommonParameters() ? common.dump() : "";
    if (commonText != _common) {
        events.push_back("common parameters " + (commonText.empty() ? std::string("none") : commonText));
        _common = commonText;
    }
    for (size_t i = _javaCalls; i < java.size(); ++i) {
        const engine::JavaCall& call = java[i];
        // Skipped calls still count as read, because the counter later jumps to the list's full
        // size.
        if (call.className != melvo::kMelvoClass) continue;
        if (call.methodName == "onFirebaseEvent" && !call.args.empty()) {
            std::string params = ownParameters(call.args.size() > 1 ? text(call.args[1]) : "", common);
            events.push_back("event " + text(call.args[0]) + (params.empty() ? "" : " " + params));
        } else if (call.methodName == "vibrateOneShot" && call.args.size() == 2) {
            vibrations.push_back("vibration " + text(call.args[0]) + " ms at " + text(call.args[1]));
        } else if (call.methodName == "vibrate") {
            vibrations.push_back("vibration");
        }
    }
    for (size_t i = _audioCalls; i < audio.size(); ++i) sounds.push_back(describe(audio[i]));
    _javaCalls = java.size();
    _audioCalls = audio.size();
    std::vector<std::string> lines = std::move(events);
    lines.insert(lines.end(), sounds.begin(), sounds.end());
    lines.insert(lines.end(), vibrations.begin(), vibrations.end());
    return lines;
}

}  // namespace host
