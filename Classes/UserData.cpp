#include "Classes/UserData.h"

#include <cmath>
#include <map>
#include <utility>

#include "Classes/AccountStore.h"
#include "Classes/ChallengeRecordManager.h"
#include "Classes/GameProps.h"
#include "Classes/Settings.h"
#include "Classes/SpecialRecordManager.h"
#include "Classes/Stats.h"
#include "Classes/TaskManager.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "engine/platform/Clock.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"
#include "framework/storage/UserProperty.h"

namespace {

constexpr const char* kCommonDataPath = "accountData/v2";
constexpr const char* kAchievementPath = "accountData/achievement";

// The game's coin store: the default one, set up when the app has not done it yet.
zkui::PropStore* coinStore() {
    zkui::PropStore* store = zkui::DataStores::getDefault()->getPropStore();
    return store ? store : setUpDefaultPropStore();
}

bool isGuest() { return AccountStore::shared()->isGuest(); }

void ignoreAnswer(bool, const std::string&) {}

// Epoch seconds of now.
int32_t now() { return static_cast<int32_t>(std::floor(engine::Clock::systemSeconds())); }

template <class F>
void call(const F& link) {
    if (link) link();
}

}  // namespace

UserData::Links& UserData::links() {
    static Links instance;
    return instance;
}

UserData* UserData::shared() {
    static UserData* instance = new UserData();
    return instance;
}

void UserData::initialize() {
    coinStore()->addListener(zkui::kPropTypeCoin, this);
    AccountStore::shared()->addListener(this);
}

int UserData::getCurrentLevel() const { return kavren::UserProperty::shared()->getInt(kLevelKey); }

void UserData::setCurrentLevel(int level, bool sync) {
    kavren::UserProperty::shared()->set(kLevelKey, level);
    Stats::setUserProperty("max_lv", level);
    notifyCurrentLevelChanged();
    if (sync) syncCommonDataToServer({{kLevelKey, level}});
}

void UserData::notifyCurrentLevelChanged() {
    _levelListeners.notify([](CurrentLevelChangedListener* listener) { listener->onCurrentLevelChanged(); });
}

void UserData::addCurrentLevelChangedListener(CurrentLevelChangedListener* listener) { _levelListeners.add(listener); }

void UserData::removeCurrentLevelChangedListener(CurrentLevelChangedListener* listener) {
    _levelListeners.remove(listener);
}

int UserData::getCurrentStage() const { return kavren::UserProperty::shared()->getInt(kStageKey); }

void UserData::setCurrentStage(int stage) { kavren::UserProperty::shared()->set(kStageKey, stage); }

void UserData::addHintUsed() {
    kavren::UserProperty::shared()->add(kHintUsedKey, 1);
    Stats::setUserProperty("lt_hint_use", getHintUsed());
}

int UserData::getHintUsed() const { return kavren::UserProperty::shared()->getInt(kHintUsedKey); }

// --- special puzzles ---

void UserData::loadSpecialRecordsIfEmpty() {
    if (_specialRecords.empty()) SpecialRecordManager::shared()->loadRecords(_specialRecords);
}

bool UserData::isSpecialCompleted(int pid) {
    loadSpecialRecordsIfEmpty();
    return _specialRecords.count(pid) > 0;
}

void UserData::onSpecialCompleted(int pid) {
    if (isSpecialCompleted(pid)) return;
    SpecialRecord record{pid, now()};
    _specialRecords[pid] = record;
    SpecialRecordManager::shared()->saveRecord(record);
    if (!isGuest()) syncAchievementDataToServer(getSpecialRecordData());
}

int UserData::getSpecialCatalogProgress(int catalogId) {
    return SpecialRecordManager::shared()->getCatalogProgress(catalogId);
}

void UserData::increaseSpecialCatalogProgress(int catalogId) {
    SpecialRecordManager::shared()->increaseCatalogProgress(catalogId);
}

void UserData::setSpecialCatalogProgress(int catalogId, int progress) {
    SpecialRecordManager::shared()->setCatalogProgress(catalogId, progress);
}

// --- challenge cards ---

void UserData::loadChallengeRecordsIfEmpty() {
    if (_challengeRecords.empty()) ChallengeRecordManager::shared()->loadRecords(_challengeRecords);
}

void UserData::loadChallengeProgressIfEmpty() {
    if (_challengeProgress.empty()) ChallengeRecordManager::shared()->loadProgress(_challengeProgress);
}

bool UserData::isChallengeCardCollected(int challengeId, int cardIndex) {
    loadChallengeRecordsIfEmpty();
    auto [first, last] = _challengeRecords.equal_range(challengeId);
    for (auto it = first; it != last; ++it)
        if (it->second.card_index == cardIndex) return true;
    return false;
}

void UserData::onChallengeCardCollected(int challengeId, int cardIndex) {
    if (isChallengeCardCollected(challengeId, cardIndex)) return;
    ChallengeRecord record{challengeId, cardIndex, now()};
    ChallengeRecordManager::shared()->saveRecord(record);
    _challengeRecords.emplace(challengeId, record);
    if (!isGuest()) syncAchievementDataToServer(getChallengeRecordData());
}

int UserData::getChallengeCardCollectedCount(int challengeId) {
    loadChallengeRecordsIfEmpty();
    return static_cast<int>(_challengeRecords.count(challengeId));
}

ChallengeRecord UserData::getChallengeCardRecord(int challengeId, int cardIndex) {
    loadChallengeRecordsIfEmpty();
    auto [first, last] = _challengeRecords.equal_range(challengeId);
    for (auto it = first; it != last; ++it)
        if (it->second.card_index == cardIndex) return it->second;
    return {};
}

int UserData::getChallengeProgress(int challengeId, int cardIndex) {
    loadChallengeProgressIfEmpty();
    auto [first, last] = _challengeProgress.equal_range(challengeId);
    for (auto it = first; it != last; ++it)
        if (it->second.card_index == cardIndex) return it->second.progress;
    return 0;
}

void UserData::increaseChallengeProgress(int challengeId, int cardIndex) {
    loadChallengeProgressIfEmpty();
    bool found = false;
    auto [first, last] = _challengeProgress.equal_range(challengeId);
    for (auto it = first; it != last; ++it) {
        if (it->second.card_index != cardIndex) continue;
        ++it->second.progress;
        found = true;
        break;
    }
    if (!found) _challengeProgress.emplace(challengeId, ChallengeProgress{challengeId, cardIndex, 1});
    ChallengeRecordManager::shared()->increaseProgress(challengeId, cardIndex);
    syncChallengeProgressDataToServer();
}

int UserData::getChallengeCollectedTotalPieces(int challengeId) {
    loadChallengeProgressIfEmpty();
    int total = 0;
    auto [first, last] = _challengeProgress.equal_range(challengeId);
    for (auto it = first; it != last; ++it) total += it->second.progress;
    return total;
}

// --- listener slots ---

void UserData::onPropChanged(const std::string& prop, const std::string& way) {
    if (isGuest() || way == zkui::kPropChangeWaySyncData || prop != zkui::kPropTypeCoin) return;
    syncCommonDataToServer({{kLevelKey, getCurrentLevel()}, {zkui::kPropTypeCoin, coinStore()->get(zkui::kPropTypeCoin)}});
}

void UserData::onAccountChanged() { setCurrentStage(0); }

void UserData::clearData() {
    coinStore()->sync(zkui::kPropTypeCoin, kInitialCoins);
    TaskManager::shared()->updateTaskInfo(0);
    call(links().clearChallengeData);
    call(links().clearMiniEventData);
    setCurrentLevel(0, false);
    setCurrentStage(0);
    _specialRecords.clear();
    _challengeRecords.clear();
    _challengeProgress.clear();
    SpecialRecordManager::shared()->clearData();
    ChallengeRecordManager::shared()->clearData();
    Settings::clear();
}

// --- the account server ---

void UserData::mergeCommonData(const nlohmann::json& payload) {
    if (payload.is_null()) return;
    const int level = kavren::opt<int>(payload, kLevelKey, -1);
    if (level > getCurrentLevel()) {
        setCurrentLevel(level, true);
        TaskManager::shared()->updateTaskInfo(level);
    }
    const int coins = kavren::opt<int>(payload, zkui::kPropTypeCoin, -1);
    if (coins > coinStore()->get(zkui::kPropTypeCoin)) coinStore()->sync(zkui::kPropTypeCoin, coins);
}

void UserData::syncCommonDataToServer(const nlohmann::json& data) {
    if (isGuest()) return;
    nlohmann::json body = data;
    if (body.is_null())
        body = {{kLevelKey, getCurrentLevel()}, {zkui::kPropTypeCoin, coinStore()->get(zkui::kPropTypeCoin)}};
    kavren::NetworkUtils::POST(kCommonDataPath, body, ignoreAnswer);
}

void UserData::syncChallengeProgressDataToServer() {
    if (isGuest()) return;
    call(links().syncChallengeProgress);
}

void UserData::syncAchievementDataFromServer(std::function<void(bool ok)> done) {
    if (isGuest()) {
        if (done) done(false);
        return;
    }
    kavren::NetworkUtils::GET(kAchievementPath, [done = std::move(done)](bool ok, const std::string&) {
        if (done) done(ok);
    });
}

void UserData::syncAchievementDataToServer(const nlohmann::json& group) {
    nlohmann::json body;
    if (!group.is_null()) body = {{"achievements", nlohmann::json::array({group})}};
    kavren::NetworkUtils::POST(kAchievementPath, body, ignoreAnswer);
}

std::string UserData::getChallengeProgressData() {
    loadChallengeProgressIfEmpty();
    if (_challengeProgress.empty()) return "";
    nlohmann::json cards = nlohmann::json::object();
    for (const auto& [challengeId, entry] : _challengeProgress)
        cards[std::to_string(challengeId)].push_back({{"idx", entry.card_index}, {"p", entry.progress}});
    return cards.dump();
}

nlohmann::json UserData::getChallengeRecordData() {
    loadChallengeRecordsIfEmpty();
    if (_challengeRecords.empty()) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [challengeId, record] : _challengeRecords)
        list.push_back({{"id", record.challenge_id * 1000 + record.card_index + 1}, {"date", record.create_time}});
    return {{"t", "collection"}, {"l", list}};
}

nlohmann::json UserData::getSpecialRecordData() {
    loadSpecialRecordsIfEmpty();
    if (_specialRecords.empty()) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [pid, record] : _specialRecords) list.push_back({{"id", record.pid}, {"date", record.create_time}});
    return {{"t", "special"}, {"l", list}};
}
