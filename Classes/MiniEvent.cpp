#include "Classes/MiniEvent.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "Classes/MiniEventManager.h"
#include "engine/base/Data.h"
#include "engine/base/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/IOThread.h"
#include "framework/base/Json.h"
#include "framework/strings/StringTables.h"

namespace {

constexpr const char* kEventsFolder = "res/event/event";
constexpr const char* kFolderFormat = "res/event/event%d";
constexpr std::array<const char*, 5> kColours = {"color_orange", "color_pink", "color_red", "color_purple",
                                                 "color_violet"};

// Deletions of the progress file queued and not yet done. A write queued before a deletion lands
// before it; an event made meanwhile must not read what the deletion is about to remove.
int s_pendingDeletions = 0;

int64_t nowSeconds() { return static_cast<int64_t>(std::floor(engine::Clock::systemSeconds())); }

std::string folderOf(int id) {
    char folder[32];
    std::snprintf(folder, sizeof folder, kFolderFormat, id);
    return folder;
}

// Counts are never negative: a negative one in the file counts as mistyped and leaves `field`.
void readCount(const nlohmann::json& object, const char* key, int& field) {
    int value = 0;
    if (kavren::readNumber(object, key, value) && value >= 0) field = value;
}

// A boolean only from a boolean; anything else leaves `field`.
void readBool(const nlohmann::json& object, const char* key, bool& field) {
    auto it = object.find(key);
    if (it != object.end() && it->is_boolean()) field = it->get<bool>();
}

MiniEventRewardItem itemFromJson(const nlohmann::json& json) {
    MiniEventRewardItem item;
    if (!json.is_object()) return item;
    kavren::readNumber(json, "t", item.type);
    kavren::readNumber(json, "c", item.count);
    return item;
}

MiniEventReward rewardFromJson(const nlohmann::json& json) {
    MiniEventReward reward;
    if (!json.is_object()) return reward;
    kavren::readNumber(json, "l", reward.goal);
    kavren::readNumber(json, "t", reward.kind);
    auto items = json.find("m");
    if (items != json.end() && items->is_array())
        for (const auto& item : *items) reward.items.push_back(itemFromJson(item));
    return reward;
}

}  // namespace

MiniEventConfig MiniEventConfig::fromJson(const nlohmann::json& json) {
    MiniEventConfig config;
    if (!json.is_object()) return config;
    kavren::readNumber(json, "h", config.hours);
    auto rewards = json.find("r");
    if (rewards != json.end() && rewards->is_array())
        for (const auto& step : *rewards) config.rewards.push_back(rewardFromJson(step));
    return config;
}

void MiniEvent::initEvent(int id, int64_t startTime) {
    _id = id;
    _startTime = startTime;
    loadData();
    loadConfig();
    const std::string folder = getEventResRootPath();
    const std::string earlier = kavren::getExtraStringTableDir();
    if (earlier != folder && earlier.starts_with(kEventsFolder)) {
        // Tables only add keys: an earlier event's texts would stay over the game's.
        kavren::setExtraStringTableDir("");
        kavren::loadStrings();
    }
    kavren::setExtraStringTableDir(folder);
}

int64_t MiniEvent::getEndTime() const { return _startTime + int64_t{_config.hours} * MiniEventManager::kHour; }

int MiniEvent::getState() const {
    const int64_t now = nowSeconds();
    if (now < _startTime) return kStateWaiting;
    return now < getEndTime() ? kStateRunning : kStateOver;
}

bool MiniEvent::isStarted() const { return nowSeconds() >= _startTime; }

bool MiniEvent::isCompleted() const { return _claimedSteps >= static_cast<int>(_config.rewards.size()); }

void MiniEvent::addFoundCount(int n) {
    if (n <= 0 || isCompleted() || _claimedSteps < 0) return;
    _collected += n;
    saveData();
}

std::pair<int, int> MiniEvent::getGoalAndProgress() const {
    const int steps = static_cast<int>(_config.rewards.size());
    if (_claimedSteps < 0 || _claimedSteps >= steps) return {0, 0};
    const int base = _claimedSteps > 0 ? _config.rewards[_claimedSteps - 1].goal : 0;
    return {_config.rewards[_claimedSteps].goal - base, _collected - base};
}

MiniEventReward MiniEvent::getCurReward() const {
    if (_claimedSteps < 0 || _claimedSteps >= static_cast<int>(_config.rewards.size())) return {};
    return _config.rewards[_claimedSteps];
}

bool MiniEvent::hasReward() const {
    if (_claimedSteps < 0 || _claimedSteps >= static_cast<int>(_config.rewards.size())) return false;
    return _collected >= _config.rewards[_claimedSteps].goal;
}

void MiniEvent::onRewardClaimed() {
    ++_claimedSteps;
    saveData();
}

int MiniEvent::getGiftBoxIndex() const {
    if (_claimedSteps < 0) return 0;
    const int steps = static_cast<int>(_config.rewards.size());
    const int last = _claimedSteps < steps ? _claimedSteps : steps - 1;
    int boxes = 0;
    for (int i = 0; i <= last; ++i)
        if (_config.rewards[i].isGiftBox()) ++boxes;
    return boxes > 0 ? boxes - 1 : 0;
}

std::string MiniEvent::getColor() const { return kColours[getGiftBoxIndex() % kColours.size()]; }

bool MiniEvent::needShowGuideDialog() const { return !_guideShown && isStarted(); }

void MiniEvent::setGuideDialogShown() {
    _guideShown = true;
    saveData();
}

void MiniEvent::onGameFinished() {
    ++_levelsPlayed;
    saveData();
}

void MiniEvent::clearData() {
    _collected = 0;
    _claimedSteps = 0;
    _levelsPlayed = 0;
    _guideShown = false;
    unloadAllResources();
    deleteDataFile();
}

void MiniEvent::deleteDataFile() {
    ++s_pendingDeletions;
    kavren::runInIOThread([path = getDataPath()] {
        engine::FileUtils::getInstance()->removeFile(path);
        engine::Director::getInstance()->runOnMainThread([] { --s_pendingDeletions; });
    });
}

void MiniEvent::unloadAllResources() {
    auto* textures = engine::TextureCache::getInstance();
    for (int n : {int{kResBackground}, int{kResBadgeForeground}, int{kResItem}, 1, 2})
        textures->removeTextureForKey(getResource(n));
}

std::string MiniEvent::getResource(int n) const {
    const std::string folder = getEventResRootPath() + "/";
    switch (n) {
    case kResBackground: return folder + "bg_event.astc";
    case kResItem: return folder + "img_item.png";
    case kResBadgeForeground: return folder + "btn_event_fg.png";
    case kResConfig: return folder + "config.json";
    default: return folder + "img_item_" + std::to_string(n) + ".png";
    }
}

std::string MiniEvent::getEventResRootPath() const { return folderOf(_id); }

std::string MiniEvent::getDataPath() { return MiniEventManager::getDataRootPath() + "/data"; }

void MiniEvent::loadConfig() {
    _config.rewards.clear();
    _config = MiniEventConfig::fromJson(kavren::parseJsonFile(getResource(kResConfig)));
}

void MiniEvent::loadData() {
    if (s_pendingDeletions > 0) return;
    const nlohmann::json data = kavren::parseMsgPackFile(getDataPath());
    if (!data.is_object()) return;
    readCount(data, "c", _collected);
    readCount(data, "l", _claimedSteps);
    readBool(data, "s", _guideShown);
    readCount(data, "f", _levelsPlayed);
}

void MiniEvent::saveData() {
    // In the file's key order, which a sorted object would not keep.
    nlohmann::ordered_json data;
    data["c"] = _collected;
    data["l"] = _claimedSteps;
    data["s"] = _guideShown;
    data["f"] = _levelsPlayed;
    auto bytes = std::make_shared<engine::Data>(nlohmann::ordered_json::to_msgpack(data));
    kavren::runInIOThread([path = getDataPath(), bytes] { engine::FileUtils::getInstance()->writeDataToFile(*bytes, path); });
}
