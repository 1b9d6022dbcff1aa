#pragma once
// The player's progress store: the current level ("lv", 0-based), the stage reached in it
// ("curStage"), the hints used ("hintUsed", never reset) in the player property store; the
// completion records of special puzzles and the progress of each special catalogue
// (SpecialRecordManager), and the collected challenge cards with their pieces
// (ChallengeRecordManager), served from caches filled from the databases on demand (an empty
// cache is read again at the next query). Changes the account server must learn of are pushed
// from the operation that made them; guests push nothing. The coin balance is read from the
// default prop store and a coin change by any way but "sync" pushes level and coins.
//
// The account server keeps two documents: "accountData/v2" (level, coins and the card pieces as
// "cards" text) and "accountData/achievement" (the "collection" and "special" groups). Merges
// never lose local progress: pieces only rise (up to the card's total), a collected card keeps
// the earlier date, a special record only on the phone stays. Server entries that are not of
// the expected form are skipped, the rest still merge. Nothing is queued or retried.
//
// Calls into features that come later go through `links()`, each a no-op until its feature
// installs it. Main thread only; requests answer on the main thread, every callback exactly once.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/CurrentLevelChangedListener.h"
#include "Classes/UserRecords.h"
#include "Melvo/Classes/zkui/account/AccountListener.h"
#include "Melvo/Classes/zkui/data/PropChangeListener.h"
#include "framework/base/ListenerList.h"

class UserData : public zkui::PropChangeListener, public zkui::AccountListener {
public:
    static constexpr const char* kLevelKey = "lv";
    static constexpr const char* kStageKey = "curStage";
    static constexpr const char* kHintUsedKey = "hintUsed";

    // The later features' parts; an empty function does nothing.
    struct Links {
        std::function<void()> clearChallengeData;         // the challenge rotation
        std::function<void()> clearMiniEventData;         // the mini-event rotation
    };
    static Links& links();

    // Created on first call; never destroyed.
    static UserData* shared();

    // Listens to the coin prop and to account changes. Once, at launch.
    void initialize();

    // --- level, stage and hints ---
    int getCurrentLevel() const;
    // Stores the level as given, sets "max_lv", tells the listeners; with `sync`, pushes {"lv"}.
    void setCurrentLevel(int level, bool sync);
    void notifyCurrentLevelChanged();
    void addCurrentLevelChangedListener(CurrentLevelChangedListener* listener);
    // Removes the first registration.
    void removeCurrentLevelChangedListener(CurrentLevelChangedListener* listener);
    int getCurrentStage() const;
    void setCurrentStage(int stage);
    void addHintUsed();
    int getHintUsed() const;

    // --- special puzzles ---
    bool isSpecialCompleted(int pid);
    // The first completion is recorded and, for a signed-in player, the "special" group pushed.
    void onSpecialCompleted(int pid);
    int getSpecialCatalogProgress(int catalogId);
    void increaseSpecialCatalogProgress(int catalogId);
    void setSpecialCatalogProgress(int catalogId, int progress);

    // --- challenge cards ---
    bool isChallengeCardCollected(int challengeId, int cardIndex);
    // The first collection is recorded and, for a signed-in player, the "collection" group pushed.
    void onChallengeCardCollected(int challengeId, int cardIndex);
    int getChallengeCardCollectedCount(int challengeId);
    // All fields 0 when the card is not collected.
    ChallengeRecord getChallengeCardRecord(int challengeId, int cardIndex);
    int getChallengeProgress(int challengeId, int cardIndex);
    void increaseChallengeProgress(int challengeId, int cardIndex);
    int getChallengeCollectedTotalPieces(int challengeId);

    // --- cache maintenance (the databases stay) ---
    void clearAllSpecialRecordCache() { _specialRecords.clear(); }
    void clearAllChallengeRecordCache() { _challengeRecords.clear(); }
    void clearAllChallengeProgressCache() { _challengeProgress.clear(); }
    void clearChallengeRecordCache(int challengeId) { _challengeRecords.erase(challengeId); }
    void clearChallengeProgressCache(int challengeId) { _challengeProgress.erase(challengeId); }

    // --- listener slots ---
    void onPropChanged(const std::string& prop, const std::string& way) override;
    void onAccountChanged() override;

    // Coins 200 (as a server value), tasks, challenge and mini event reset, level 0 without a
    // push, stage 0, the caches and both databases emptied, every preference cleared.
    // "hintUsed" stays.
    void clearData();

    // --- the account server ---
    // The "payload" of "accountData/v2": a larger "lv" is stored (and pushed) and the tasks
    // rebuilt for it; a larger "coins" replaces the local one as a server value; then "cards".
    void mergeCommonData(const nlohmann::json& payload);
    // The payload's "cards" text into the card pieces: each capped at the card's total, never
    // lowering a local value except to bring it down to the total; a new card is inserted.
    void mergeChallengeProgress(const nlohmann::json& payload);
    // A "collection" list ({"id", "date"} entries) decoded into collected cards and merged.
    void mergeChallengeData(const nlohmann::json& list);
    // Collected cards: a known card takes an earlier server date, an unknown one is added.
    void mergeChallengeRecord(const std::vector<ChallengeRecord>& records);
    // A "special" list: each server record enters the cache; the table gains only missing rows.
    void mergeSpecialData(const nlohmann::json& list);
    // Each "collection" and "special" group of `groups` (an array) to its merge; others skipped.
    void mergeAchievementGroups(const nlohmann::json& groups);

    // Not for a guest: POST "accountData/v2" with `data`, or with null the whole account data of
    // now ({"lv", "coins"}, and "cards" when there is card progress).
    void syncCommonDataToServer(const nlohmann::json& data);
    // Not for a guest: GET "accountData/v2", merge its "cards", then push {"lv", "cards"} when
    // there is card progress. A failed GET does nothing.
    void syncChallengeProgressDataToServer();
    // A guest gets false at once; else GET "accountData/achievement", merge its groups, and
    // `done` gets the GET's success.
    void syncAchievementDataFromServer(std::function<void(bool ok)> done);
    // POST "accountData/achievement" {"achievements": [group]}; with null, the collection group
    // and then the special group, each when there is one (neither: no body). Callers make the
    // guest test.
    void syncAchievementDataToServer(const nlohmann::json& group);

    // The "payload" of a GET answer's body; null when the body does not parse or holds none.
    static nlohmann::json answerPayload(const std::string& body);
    // A "collection" entry's id: challenge id x 1000 + card index + 1, in 64 bits.
    static int64_t collectionId(int32_t challengeId, int32_t cardIndex);
    // The card of a collection id; false when the id is below 1 or its challenge id does not fit
    // an int.
    static bool decodeCollectionId(int64_t id, int32_t& challengeId, int32_t& cardIndex);

    // The "cards" text of all card progress ("" when none): {"<challenge id>": [{"idx", "p"}]}.
    std::string getChallengeProgressData();
    // {"t": "collection", "l": [{"id": challenge id x 1000 + card index + 1, "date"}]}, or null.
    nlohmann::json getChallengeRecordData();
    // {"t": "special", "l": [{"id": pid, "date"}]}, or null.
    nlohmann::json getSpecialRecordData();

private:
    UserData() = default;
    void loadSpecialRecordsIfEmpty();
    void loadChallengeRecordsIfEmpty();
    void loadChallengeProgressIfEmpty();
    ChallengeRecord* findRecord(int challengeId, int cardIndex);
    ChallengeProgress* findProgress(int challengeId, int cardIndex);

    kavren::ListenerList<CurrentLevelChangedListener> _levelListeners;
    std::unordered_map<int, SpecialRecord> _specialRecords;
    std::unordered_multimap<int, ChallengeRecord> _challengeRecords;
    std::unordered_multimap<int, ChallengeProgress> _challengeProgress;
};
