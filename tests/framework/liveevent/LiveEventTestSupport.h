#pragma once
// What the live-event suites share: a package server (a real local HTTP server), packages made
// with the event-package tool's writer, "activity" answers on the test process's API stand-in,
// and the analytics events the framework sent, read back in order.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"
#include "framework/base/GameLinks.h"
#include "tests/support/LocalServer.h"
#include "tools/EventPackage.h"

namespace kavren::test {

struct SentEvent {
    std::string name;
    nlohmann::json params;
};

// Records every event the framework sends from now on, for the rest of the test.
inline std::vector<SentEvent>& recordEvents() {
    static std::vector<SentEvent> events;
    events.clear();
    gameLinks().analytics.onEventWithParams = [](const std::string& name, const nlohmann::json& params) {
        events.push_back({name, params});
    };
    gameLinks().analytics.onEvent = [](const std::string& name) { events.push_back({name, nullptr}); };
    return events;
}

inline std::vector<std::string> namesOf(const std::vector<SentEvent>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

// The bytes of a package made by the tool's writer.
inline std::string packageBytes(const std::vector<tools::ZipItem>& items, const std::string& scratchFolder) {
    const std::string path = scratchFolder + "scratch-package.zip";
    if (!tools::writeZip(path, items)) return {};
    std::string bytes = engine::FileUtils::getInstance()->getStringFromFile(path);
    engine::FileUtils::getInstance()->removeFile(path);
    return bytes;
}

inline engine::test::Reply zipReply(std::string bytes) {
    engine::test::Reply reply;
    reply.body = std::move(bytes);
    reply.contentType = "application/zip";
    return reply;
}

// The API stand-in answers "activity" with these elements.
inline void announce(const nlohmann::json& activities) {
    engine::test::apiServer().route("GET", "/api/activity",
                                    engine::test::Reply::json(nlohmann::json{{"activities", activities}}.dump()));
}

inline nlohmann::json activity(int id, const std::string& url, nlohmann::json enable = 1) {
    nlohmann::json a = {{"id", id}, {"name", "event " + std::to_string(id)}, {"resource", url}};
    if (!enable.is_null()) a["enable"] = enable;
    return a;
}

}  // namespace kavren::test
