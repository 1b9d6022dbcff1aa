/*
 * Keeps the player's progress in local stores and reconciles it with an account server through
 * JSON. Queries fill a cache from its database while the cache is empty; a new record or piece
 * goes to both before a push is built from the cache. Server answers travel the other way:
 * answerPayload unwraps them, and the merge methods write what they accept into the same caches
 * and databases. An empty cache stands for one not loaded yet, so a load must come before any
 * insert.
 */
#include "Classes/UserData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "Classes/AccountStore.h"
#include "Classes/ChallengeManager.h"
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
constexpr const char* kCardsKey = "cards";
constexpr const char* kCollectionKind = "collection";
constexpr const char* kSpecialKind = "special";
// Card indexes lie below this: a collection id holds both numbers.
constexpr int32_t kCardsPerChallenge = 1000;

// The game's coin store: the default one, set up when the app has not done it yet.
zkui::PropStore* coinStore() {
    zkui::PropStore* store = zkui::DataStores::getDefault()->getPropStore();
    return store ? store : setUpDefaultPropStore();
}

bool isGuest() { return AccountStore::shared()->isGuest(); }

void ignoreAnswer(bool, const std::string&) {}

// Epoch seconds of now.
int32_t now() { return static_cast<int32_t>(std::floor(engine::Clock::systemSeconds())); }

// Calling an empty std::function throws std::bad_function_call, so a link that no feature has
// installed is passed over.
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
    // The store is written before the listeners run, so a listener that calls getCurrentLevel sees
    // the new value. A lower level is accepted too, which clearData relies on when it passes 0.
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
    // Once a single entry is in the cache, the database is not read again, so inserting before
    // loading would hide the stored records. A player with no records causes a read at each query.
    if (_specialRecords.empty()) SpecialRecordManager::shared()->loadRecords(_specialRecords);
}

bool UserData::isSpecialCompleted(int pid) {
    loadSpecialRecordsIfEmpty();
    return _specialRecords.count(pid) > 0;
}

void UserData::onSpecialCompleted(int pid) {
    // The test also loads the cache, which has to happen before the insert below.
    if (isSpecialCompleted(pid)) return;
    SpecialRecord record{pid, now()};
    _specialRecords[pid] = record;
    SpecialRecordManager::shared()->saveRecord(record);
    // The new record is already in the cache, so the group cannot be null here; a null argument
    // would make the call send both groups.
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

ChallengeRecord* UserData::findRecord(int challengeId, int cardIndex) {
    // Walks only the cards of one challenge and does not load the cache, so callers do that first.
    // The pointer leads into the map's own entry and holds until that entry is erased; a rehash
    // does not move it.
    auto [first, last] = _challengeRecords.equal_range(challengeId);
    for (auto it = first; it != last; ++it)
        if (it->second.card_index == cardIndex) return &it->second;
    return nullptr;
}

ChallengeProgress* UserData::findProgress(int challengeId, int cardIndex) {
    auto [first, last] = _challengeProgress.equal_range(challengeId);
    for (auto it = first; it != last; ++it)
        if (it->second.card_index == cardIndex) return &it->second;
    return nullptr;
}

bool UserData::isChallengeCardCollected(int challengeId, int cardIndex) {
    loadChallengeRecordsIfEmpty();
    return findRecord(challengeId, cardIndex) != nullptr;
}

void UserData::onChallengeCardCollected(int challengeId, int cardIndex) {
    // Loads the cache and keeps one entry per card. The multimap itself would accept a second one,
    // and getChallengeCardCollectedCount, which counts entries, would then be too high.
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
    const ChallengeRecord* record = findRecord(challengeId, cardIndex);
    return record ? *record : ChallengeRecord{};
}

int UserData::getChallengeProgress(int challengeId, int cardIndex) {
    loadChallengeProgressIfEmpty();
    const ChallengeProgress* entry = findProgress(challengeId, cardIndex);
    return entry ? entry->progress : 0;
}

void UserData::increaseChallengeProgress(int challengeId, int cardIndex) {
    // Loading first makes the cache start from the stored count: 4 stored pieces become 5. A load
    // after the database had taken its step would count the piece twice. The manager gets only the
    // ids here, while the merges pass it the final number.
    loadChallengeProgressIfEmpty();
    if (ChallengeProgress* entry = findProgress(challengeId, cardIndex))
        ++entry->progress;
    else
        _challengeProgress.emplace(challengeId, ChallengeProgress{challengeId, cardIndex, 1});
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
    // mergeCommonData and clearData set coins through sync. Letting such a change pass would send
    // the server its own balance back, or replace it with the reset one.
    if (isGuest() || way == zkui::kPropChangeWaySyncData || prop != zkui::kPropTypeCoin) return;
    syncCommonDataToServer({{kLevelKey, getCurrentLevel()}, {zkui::kPropTypeCoin, coinStore()->get(zkui::kPropTypeCoin)}});
}

void UserData::onAccountChanged() { setCurrentStage(0); }

void UserData::clearData() {
    // Coins go through sync and the level is set without a push, so the reset stays on the phone
    // instead of replacing the account's values.
    coinStore()->sync(zkui::kPropTypeCoin, kInitialCoins);
    TaskManager::shared()->updateTaskInfo(0);
    call(links().clearChallengeData);
    call(links().clearMiniEventData);
    setCurrentLevel(0, false);
    setCurrentStage(0);
    // Caches and databases have to be emptied together: a cache left full would go on answering
    // with old records, and a database left full would refill the cache at the next query.
    _specialRecords.clear();
    _challengeRecords.clear();
    _challengeProgress.clear();
    SpecialRecordManager::shared()->clearData();
    ChallengeRecordManager::shared()->clearData();
    Settings::clear();
}

// --- the account server ---

namespace {

// A challenge id written as decimal text, the whole key; false for anything else.
bool parseChallengeKey(const std::string& key, int32_t& challengeId) {
    // from_chars needs no terminator and reports overflow: "12" gives 12, "12a" stops short of the
    // end, and "99999999999" sets an error. Leading blanks and a plus sign are refused, but a
    // minus is accepted.
    const char* end = key.data() + key.size();
    auto [at, error] = std::from_chars(key.data(), end, challengeId);
    return !key.empty() && error == std::errc() && at == end;
}

// The writes of one merge in one transaction; `work` runs once even when none can be opened.
void inOneTransaction(kavren::BaseDbHelper* db, const std::function<void()>& work) {
    // Set before the work starts, so work that ran inside a transaction is not run again, however
    // the transaction ends.
    bool ran = false;
    db->runInTransaction([&] {
        ran = true;
        work();
        return true;
    });
    if (!ran) work();
}

}  // namespace

nlohmann::json UserData::answerPayload(const std::string& body) {
    nlohmann::json answer = kavren::parseJson(body);
    if (!answer.is_object()) return nullptr;
    auto it = answer.find("payload");
    return it == answer.end() ? nlohmann::json() : std::move(*it);
}

int64_t UserData::collectionId(int32_t challengeId, int32_t cardIndex) {
    // Widened before the multiplication, which could overflow 32 bits. Card 34 of challenge 12
    // becomes 12 * 1000 + 34 + 1 = 12035. An index of 1000 would collide: 13001 is also card 0 of
    // challenge 13.
    return static_cast<int64_t>(challengeId) * kCardsPerChallenge + cardIndex + 1;
}

bool UserData::decodeCollectionId(int64_t id, int32_t& challengeId, int32_t& cardIndex) {
    if (id < 1) return false;
    // Takes the added 1 off first: 12035 gives 12034, which splits into challenge 12 and card 34.
    // Otherwise card 999 would come out as card 0 of the next challenge. Both outputs stay
    // untouched on false.
    const int64_t challenge = (id - 1) / kCardsPerChallenge;
    if (challenge > std::numeric_limits<int32_t>::max()) return false;
    challengeId = static_cast<int32_t>(challenge);
    cardIndex = static_cast<int32_t>((id - 1) % kCardsPerChallenge);
    return true;
}

void UserData::mergeCommonData(const nlohmann::json& payload) {
    if (payload.is_null()) return;
    int level = 0;
    // Only a strictly larger level counts, so an equal one causes no push and no task update.
    if (kavren::readNumber(payload, kLevelKey, level) && level > getCurrentLevel()) {
        setCurrentLevel(level, true);
        TaskManager::shared()->updateTaskInfo(level);
    }
    int coins = 0;
    if (kavren::readNumber(payload, zkui::kPropTypeCoin, coins) && coins > coinStore()->get(zkui::kPropTypeCoin))
        coinStore()->sync(zkui::kPropTypeCoin, coins);
    mergeChallengeProgress(payload);
}

void UserData::mergeChallengeProgress(const nlohmann::json& payload) {
    if (!payload.is_object()) return;
    auto field = payload.find(kCardsKey);
    if (field == payload.end()) return;
    // The field is text that itself holds JSON, hence the second parse: {"12":[{"idx":3,"p":5}]}
    // means 5 pieces of card 3 in challenge 12.
    const nlohmann::json cards = kavren::parseJson(field->is_string() ? field->get<std::string>() : std::string());
    if (cards.is_null()) return;
    // findProgress sees only the cache; without this load, stored cards would look new and be
    // overwritten with the server's count.
    loadChallengeProgressIfEmpty();
    if (!cards.is_object()) return;
    inOneTransaction(ChallengeRecordManager::shared(), [&] {
        for (const auto& [key, entries] : cards.items()) {
            int32_t challengeId = 0;
            if (!parseChallengeKey(key, challengeId) || !entries.is_array()) continue;
            for (const nlohmann::json& entry : entries) {
                int32_t cardIndex = 0, pieces = 0;
                if (!kavren::readNumber(entry, "idx", cardIndex) || !kavren::readNumber(entry, "p", pieces)) continue;
                // The index bound matches collectionId, which cannot tell an index of 1000 or more
                // from a card of a later challenge.
                if (cardIndex < 0 || cardIndex >= kCardsPerChallenge || pieces < 0) continue;
                const int cap = ChallengeManager::getCardTotalPiecesById(challengeId, cardIndex);
                pieces = std::min(pieces, cap);
                if (ChallengeProgress* local = findProgress(challengeId, cardIndex)) {
                    // With a total of 9, local 4 and server 12 give 9, local 7 and server 5 keep 7
                    // and write nothing, and local 11 comes down to 9.
                    const int merged = local->progress < cap ? std::max(pieces, local->progress) : cap;
                    if (merged == local->progress) continue;
                    local->progress = merged;
                    ChallengeRecordManager::shared()->setProgress(challengeId, cardIndex, merged);
                } else {
                    ChallengeRecordManager::shared()->setProgress(challengeId, cardIndex, pieces);
                    _challengeProgress.emplace(challengeId, ChallengeProgress{challengeId, cardIndex, pieces});
                }
            }
        }
    });
}

void UserData::mergeChallengeData(const nlohmann::json& list) {
    std::vector<ChallengeRecord> records;
    if (list.is_array()) {
        records.reserve(list.size());
        for (const nlohmann::json& entry : list) {
            int64_t id = 0;
            ChallengeRecord record;
            // The three steps fill the record one after the other. A failure in any of them keeps
            // it out of the vector, so a half-filled record is not merged.
            if (kavren::readNumber(entry, "id", id) && kavren::readNumber(entry, "date", record.create_time) &&
                decodeCollectionId(id, record.challenge_id, record.card_index))
                records.push_back(record);
        }
    }
    mergeChallengeRecord(records);
}

void UserData::mergeChallengeRecord(const std::vector<ChallengeRecord>& records) {
    loadChallengeRecordsIfEmpty();
    loadChallengeProgressIfEmpty();
    if (records.empty()) return;
    inOneTransaction(ChallengeRecordManager::shared(), [&] {
        for (const ChallengeRecord& server : records) {
            // Entries added earlier in this loop are found as well, so a card listed twice takes
            // the earlier date instead of gaining a second entry.
            if (ChallengeRecord* local = findRecord(server.challenge_id, server.card_index)) {
                // Local 500 and server 400 become 400; an equal or later server date is passed
                // over without a write.
                if (server.create_time >= local->create_time) continue;
                local->create_time = server.create_time;
                ChallengeRecordManager::shared()->updateRecord(server);
            } else {
                _challengeRecords.emplace(server.challenge_id, server);
                ChallengeRecordManager::shared()->saveRecord(server);
            }
        }
    });
}

void UserData::mergeSpecialData(const nlohmann::json& list) {
    loadSpecialRecordsIfEmpty();
    if (!list.is_array() || list.empty()) return;
    inOneTransaction(SpecialRecordManager::shared(), [&] {
        for (const nlohmann::json& entry : list) {
            SpecialRecord record;
            if (!kavren::readNumber(entry, "id", record.pid) || !kavren::readNumber(entry, "date", record.create_time))
                continue;
            // Assigned by pid, so the server's date replaces a cached one even when it is later;
            // collected cards compare dates instead.
            _specialRecords[record.pid] = record;
            SpecialRecordManager::shared()->saveRecord(record);
        }
    });
}

void UserData::mergeAchievementGroups(const nlohmann::json& groups) {
    if (!groups.is_array()) return;
    for (const nlohmann::json& group : groups) {
        const std::string kind = kavren::opt<std::string>(group, "t", "");
        // operator[] on a const object must not be used with an absent key, hence the contains
        // test. A group without "l" yields null, which both merges treat as having no entries.
        const nlohmann::json list = group.is_object() && group.contains("l") ? group["l"] : nlohmann::json();
        if (kind == kCollectionKind)
            mergeChallengeData(list);
        else if (kind == kSpecialKind)
            mergeSpecialData(list);
    }
}

void UserData::syncCommonDataToServer(const nlohmann::json& data) {
    if (isGuest()) return;
    nlohmann::json body = data;
    if (body.is_null()) {
        body = {{kLevelKey, getCurrentLevel()}, {zkui::kPropTypeCoin, coinStore()->get(zkui::kPropTypeCoin)}};
        std::string cards = getChallengeProgressData();
        if (!cards.empty()) body[kCardsKey] = std::move(cards);
    }
    kavren::NetworkUtils::POST(kCommonDataPath, body, ignoreAnswer);
}

void UserData::syncChallengeProgressDataToServer() {
    if (isGuest()) return;
    kavren::NetworkUtils::GET(kCommonDataPath, [](bool ok, const std::string& body) {
        // Without the server's pieces a push could replace counts gathered elsewhere, so a failed
        // GET ends here. The local progress is already stored and is offered again at a later
        // increase.
        if (!ok) return;
        UserData* self = shared();
        const nlohmann::json payload = answerPayload(body);
        if (!payload.is_null()) self->mergeChallengeProgress(payload);
        // Built after the merge, so the text holds local and server pieces combined. An answer
        // without a payload also gets this far, and the local progress is pushed.
        std::string cards = self->getChallengeProgressData();
        if (!cards.empty()) self->syncCommonDataToServer({{kLevelKey, self->getCurrentLevel()}, {kCardsKey, cards}});
    });
}

void UserData::syncAchievementDataFromServer(std::function<void(bool ok)> done) {
    if (isGuest()) {
        if (done) done(false);
        return;
    }
    kavren::NetworkUtils::GET(kAchievementPath, [done = std::move(done)](bool ok, const std::string& body) {
        if (ok) {
            const nlohmann::json payload = answerPayload(body);
            if (payload.is_object() && payload.contains("accountAchievements"))
                shared()->mergeAchievementGroups(payload["accountAchievements"]);
        }
        // Runs after the merges, so the callback sees the new records. A successful answer with no
        // groups in it still reports true.
        if (done) done(ok);
    });
}

void UserData::syncAchievementDataToServer(const nlohmann::json& group) {
    nlohmann::json groups = nlohmann::json::array();
    if (!group.is_null()) {
        groups.push_back(group);
    } else {
        for (nlohmann::json own : {getChallengeRecordData(), getSpecialRecordData()})
            if (!own.is_null()) groups.push_back(std::move(own));
    }
    nlohmann::json body;
    if (!groups.empty()) body = {{"achievements", std::move(groups)}};
    kavren::NetworkUtils::POST(kAchievementPath, body, ignoreAnswer);
}

std::string UserData::getChallengeProgressData() {
    loadChallengeProgressIfEmpty();
    if (_challengeProgress.empty()) return "";
    nlohmann::json cards = nlohmann::json::object();
    // The first use of a key creates a null value, which push_back turns into an array. JSON
    // object keys must be text; parseChallengeKey turns them back into numbers.
    for (const auto& [challengeId, entry] : _challengeProgress)
        cards[std::to_string(challengeId)].push_back({{"idx", entry.card_index}, {"p", entry.progress}});
    return cards.dump();
}

nlohmann::json UserData::getChallengeRecordData() {
    loadChallengeRecordsIfEmpty();
    if (_challengeRecords.empty()) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [challengeId, record] : _challengeRecords)
        list.push_back({{"id", collectionId(record.challenge_id, record.card_index)}, {"date", record.create_time}});
    return {{"t", kCollectionKind}, {"l", list}};
}

nlohmann::json UserData::getSpecialRecordData() {
    loadSpecialRecordsIfEmpty();
    if (_specialRecords.empty()) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    // The pid goes out as it is, not packed with a second number as in collectionId.
    for (const auto& [pid, record] : _specialRecords) list.push_back({{"id", record.pid}, {"date", record.create_time}});
    return {{"t", kSpecialKind}, {"l", list}};
}
