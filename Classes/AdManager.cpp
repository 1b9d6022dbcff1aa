/*
 * Decides when ads may show and counts rewarded videos during the first week after install. Before
 * an ad, freqCtrl() weighs the player's level and the time since the last ad against remote
 * configuration, and true means blocked. After a rewarded video closes, the counters in _state are
 * raised, milestone events are sent and the whole state is written back to its file. shared()
 * loads that state before handing out the manager, so counting continues from earlier runs.
 */
#include "Classes/AdManager.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

#include "Classes/Settings.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"

namespace {

int64_t nowSeconds() { return static_cast<int64_t>(std::floor(engine::Clock::systemSeconds())); }

// "180, 20,3" -> {180, 20, 3}; nullopt when any piece is not a whole integer.
std::optional<std::vector<int>> parseIntList(const std::string& text) {
    std::vector<int> numbers;
    size_t start = 0;
    // Running up to and including size() gives empty text or a trailing comma one last empty
    // piece, so "180," is refused instead of read as one number.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        size_t first = text.find_first_not_of(" \t", start);
        // The guard for end 0 keeps end - 1 from wrapping around to the largest size_t.
        size_t last = text.find_last_not_of(" \t", end == 0 ? 0 : end - 1);
        if (first == std::string::npos || first >= end || last < first) return std::nullopt;
        int value = 0;
        const char* begin = text.data() + first;
        const char* stop = text.data() + last + 1;
        auto [ptr, ec] = std::from_chars(begin, stop, value);
        // Text left after the digits, as in "20x", and a value too large for int both refuse the
        // whole list.
        if (ec != std::errc() || ptr != stop) return std::nullopt;
        numbers.push_back(value);
        start = end + 1;
    }
    return numbers;
}

int countIn(const nlohmann::json& state, const std::string& key) {
    if (!state.is_object()) return 0;
    auto it = state.find(key);
    if (it == state.end() || !it->is_number()) return 0;
    return kavren::opt<int>(state, key, 0);
}

}  // namespace

std::map<int, std::string>& adPlacementNames() {
    static std::map<int, std::string> names = {
        {1, "game_enter"},  {2, "game_finish"}, {3, "stage_break"},   {4, "game_quit"},
        {5, "game_retry"},  {7, "revive"},      {8, "hint"},          {9, "stage_rv"},
        {10, "giftbox"},    {11, "sp_giftbox"}, {12, "sp_hint"},      {13, "sp_revive"},
        {14, "coll_giftbox"}, {15, "Evt_giftbox"}, {16, "buy100Coins"},
    };
    return names;
}

AdManager* AdManager::shared() {
    static AdManager* manager = [] {
        auto* made = new AdManager();
        made->loadData();
        return made;
    }();
    return manager;
}

// The returned reference stays valid when names are added later, since std::map does not move its
// elements.
const std::string& AdManager::getUnitName(int placement) { return adPlacementNames()[placement]; }

bool AdManager::freqCtrl(int placement) {
    const int level = UserData::shared()->getCurrentLevel();
    // The level gate comes before every placement rule, so it holds for the open ad too.
    if (level < melvo::getIntConfig(kFirstInterstitialKey)) return true;
    switch (placement) {
        case 1: return intervalBlocks(melvo::getIntConfig(kEnterIntervalKey));
        case 2: return intervalBlocks(melvo::getIntConfig(kFinishIntervalKey));
        case 5: return intervalBlocks(melvo::getIntConfig(kRetryIntervalKey));
        case 3: {
            // The three numbers are interval, minimum level and minimum login days: "180,20,3"
            // needs level 20 and 3 login days, then 180 seconds since the last ad. A list that is
            // malformed or too short blocks.
            const auto numbers = parseIntList(melvo::getStringConfig(kBreakStageKey));
            if (!numbers || numbers->size() < 3) return true;
            if (level < (*numbers)[1] || Settings::getInt(Settings::kLoginDays, 0) < (*numbers)[2]) return true;
            return intervalBlocks((*numbers)[0]);
        }
        default: return intervalBlocks(melvo::getIntConfig(kAdIntervalKey));
    }
}

bool AdManager::intervalBlocks(int interval) const {
    if (interval < 0) return true;
    if (interval == 0) return false;
    // With an interval of 180, an ad shown 179 seconds ago still blocks and one shown 180 seconds
    // ago does not.
    return std::difftime(static_cast<time_t>(nowSeconds()), static_cast<time_t>(_lastAdTime)) < interval;
}

void AdManager::onRewardAdClosed() {
    BaseAdManager::onRewardAdClosed();
    countRewardedVideo();
}

int AdManager::canShowOpenAd() {
    // Placement 0 has no case of its own in freqCtrl(), so the general "ad_interval" applies.
    if (freqCtrl(0)) return kOpenAdFreqCtrl;
    return BaseAdManager::canShowOpenAd();
}

int AdManager::getInstalledDays() const {
    const int first = Settings::getInt(Settings::kFirstLaunchTime, 0);
    if (first == 0) return 0;
    // Whole days elapsed plus one: 90000 seconds after the first launch is 1.04 days, cut to 1, so
    // day 2.
    return static_cast<int>(std::difftime(static_cast<time_t>(nowSeconds()), static_cast<time_t>(first)) / 86400) + 1;
}

void AdManager::countRewardedVideo() {
    const int64_t first = Settings::getInt(Settings::kFirstLaunchTime, 0);
    // At exactly 604800 seconds counting still goes on, and that moment is already day 8. A first
    // launch time of 0 makes the difference huge, so it takes this branch as well.
    if (nowSeconds() - first > kCountingSeconds) {
        auto* files = engine::FileUtils::getInstance();
        const std::string path = getDataFilePath();
        if (files->isFileExist(path)) files->removeFile(path);
        return;
    }
    const std::string dayKey = std::to_string(getInstalledDays());
    const int dayCount = countIn(_state, dayKey);
    const int total = countIn(_state, kTotalRvCountKey);
    // dayCount does not yet include this video, so 4 means the fifth of the day has just closed.
    // Matching exact values sends each event once a day at most.
    switch (dayCount) {
        case 4: Stats::onEvent("total_OneDay_rv_5"); break;
        case 7: Stats::onEvent("total_OneDay_rv_8"); break;
        case 9: Stats::onEvent("total_OneDay_rv_10"); break;
        default: break;
    }
    if (total + 1 == 50) Stats::onEvent("total_7Days_rv_50");
    kavren::putJsonValue(_state, dayKey, dayCount + 1);
    kavren::putJsonValue(_state, kTotalRvCountKey, total + 1);
    saveData();
}

void AdManager::showInterstitialDelayed(int placement, float delay) {
    // The key carries the placement, such as "ad_delay_3", so delays for different placements do
    // not share one.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [placement](float) { AdManager::shared()->showInterstitial(placement); }, this, delay,
        kDelayKeyPrefix + std::to_string(placement));
}

void AdManager::loadData() { _state = kavren::parseMsgPackFile(getDataFilePath()); }

bool AdManager::saveData() { return kavren::writeMsgPackFile(getDataFilePath(), _state); }

std::string AdManager::getDataFilePath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kDataFileName;
}
