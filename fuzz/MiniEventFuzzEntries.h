#pragma once
// What the mini-event fuzz targets run on one input, shared with the seed-corpus test. The two
// state files ("event/info", "event/data") are written with the bytes and read by the rotation's
// and the record's own readers; "config.json" text goes through the configuration reader, then
// the step arithmetic is walked over every step. Each returns whether the input decoded to an
// object; a broken invariant traps. Works in the writable folder (a temporary one when fuzzing).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"

namespace event_fuzz {

namespace detail {

inline void writeFile(const std::string& path, const uint8_t* bytes, size_t size) {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(MiniEventManager::getDataRootPath())) files->createDirectory(MiniEventManager::getDataRootPath());
    if (!files->writeDataToFile(engine::Data(bytes, size), path)) __builtin_trap();
}

inline bool decodesToObject(const std::string& path) { return kavren::parseMsgPackFile(path).is_object(); }

}  // namespace detail

// "event/info" read into the rotation; the event id of any round is one of the twenty.
inline bool fuzzEventInfo(const uint8_t* bytes, size_t size) {
    detail::writeFile(MiniEventManager::getInfoFilePath(), bytes, size);
    MiniEventManager* manager = MiniEventManager::shared();
    manager->loadData();
    const int id = MiniEventManager::eventIdOfRound(manager->getRound());
    if (id < 0 || id >= MiniEventManager::getEventCount()) __builtin_trap();
    return detail::decodesToObject(MiniEventManager::getInfoFilePath());
}

// "event/data" read into a fresh record: counts never negative, and the record with its progress
// answers every question within bounds.
inline bool fuzzEventData(const uint8_t* bytes, size_t size) {
    detail::writeFile(MiniEvent::getDataPath(), bytes, size);
    auto event = engine::adoptRef(new MiniEvent());
    MiniEventConfig config;
    config.rewards = {{10, 0, {{0, 50}}}, {25, 1, {{0, 100}}}};
    event->setConfig(config);
    event->loadData();
    if (event->getCollected() < 0 || event->getClaimedSteps() < 0 || event->getLevelsPlayed() < 0) __builtin_trap();
    const auto [goal, progress] = event->getGoalAndProgress();
    if (event->isCompleted() ? goal != 0 || progress != 0 || event->hasReward() : goal <= 0) __builtin_trap();
    if (event->getGiftBoxIndex() < 0 || event->getGiftBoxIndex() > 1) __builtin_trap();
    event->getColor();
    event->getCurReward();
    return detail::decodesToObject(MiniEvent::getDataPath());
}

// "config.json" text read into a configuration; its steps walked as the player claims them (the
// first 32 and the end).
inline bool fuzzEventConfig(const uint8_t* bytes, size_t size) {
    const nlohmann::json json = kavren::parseJson(std::string(reinterpret_cast<const char*>(bytes), size));
    const MiniEventConfig config = MiniEventConfig::fromJson(json);
    if (!json.is_object() && (config.hours != MiniEventConfig::kDefaultHours || !config.rewards.empty())) __builtin_trap();
    const int steps = static_cast<int>(config.rewards.size());
    std::vector<int> walk;
    for (int claimed = 0; claimed <= std::min(steps, 32); ++claimed) walk.push_back(claimed);
    if (steps > 32) walk.push_back(steps);
    for (int claimed : walk) {
        const std::vector<uint8_t> data = nlohmann::json::to_msgpack({{"l", claimed}});
        detail::writeFile(MiniEvent::getDataPath(), data.data(), data.size());
        auto event = engine::adoptRef(new MiniEvent());
        event->setConfig(config);
        event->loadData();
        if (event->getClaimedSteps() != claimed) __builtin_trap();
        const int index = event->getGiftBoxIndex();
        if (index < 0 || (steps > 0 && index >= steps)) __builtin_trap();
        event->getColor();
        event->getGoalAndProgress();
        event->getEndTime();
        const MiniEventReward reward = event->getCurReward();
        if (event->isCompleted() != (claimed == steps)) __builtin_trap();
        if (claimed == steps && (reward.goal != 0 || reward.kind != 0 || !reward.items.empty())) __builtin_trap();
    }
    return json.is_object();
}

}  // namespace event_fuzz
