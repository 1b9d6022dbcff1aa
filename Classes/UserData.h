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
// Calls into features that come later go through `links()`, each a no-op until its feature
// installs it. The merges of card progress and records with the server are not here yet: the
// full pushes send no "cards" and no achievement group, which would overwrite the server's.
// Main thread only; requests answer on the main thread, every callback exactly once.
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
        std::function<void()> syncChallengeProgress;      // pull, merge and push the card pieces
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
    // rebuilt for it; a larger "coins" replaces the local one as a server value.
    void mergeCommonData(const nlohmann::json& payload);
    // Not for a guest: POST "accountData/v2" with `data`, or with null {"lv", "coins"} of now.
    void syncCommonDataToServer(const nlohmann::json& data);
    // Not for a guest: the card pieces' pull, merge and push (links().syncChallengeProgress).
    void syncChallengeProgressDataToServer();
    // A guest gets false at once; else GET "accountData/achievement" and `done` gets its success.
    void syncAchievementDataFromServer(std::function<void(bool ok)> done);
    // POST "accountData/achievement" {"achievements": [group]}; null sends no group yet. Callers
    // make the guest test.
    void syncAchievementDataToServer(const nlohmann::json& group);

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

    kavren::ListenerList<CurrentLevelChangedListener> _levelListeners;
    std::unordered_map<int, SpecialRecord> _specialRecords;
    std::unordered_multimap<int, ChallengeRecord> _challengeRecords;
    std::unordered_multimap<int, ChallengeProgress> _challengeProgress;
};
