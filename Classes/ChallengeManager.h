#pragma once
// The challenge feature's owner: the catalogue of records (built from a text compiled in), the
// rotation (which challenge is active, when its 72-hour run starts and ends, when the next one
// starts: "collection_interval" hours after the end), the info file "challenge/infos", the
// feature's analytics and the card that receives the next piece. Locked below level 20. Created
// on first use, never destroyed. Main thread only; files are read and written synchronously.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/Challenge.h"
#include "engine/base/Ref.h"

class ChallengeManager {
public:
    static ChallengeManager* shared();

    // Launch: folders, catalogue, info file, then a rotation step.
    void init();

    // The current challenge, or null; may choose the next one and save. Not retained for the
    // caller: hold it to keep it past a step.
    Challenge* getActiveChallenge();
    // Ends a run whose steps are all reached or whose 72 hours are over, then refreshes
    // "coll_state".
    void checkStates();
    // Account reset: the stored run ended, the rotation back to its start.
    void clearData();
    // Shows the challenge intro when due and runs `next` when it closes; at once otherwise.
    void showChallengeDialogIfNeed(const std::function<void()>& next);
    // The card that receives the next piece, or -1.
    int getNewCardPieceIndex(Challenge* challenge);

    bool isLocked() const;
    bool isChallengeGoing();
    // Below the unlock level: the first challenge whose collection is not complete; else null.
    Challenge* getFirstUnfinishedChallenge() const;
    // Position of the id in the catalogue; 0 when absent.
    int getChallengeIndexById(int id) const;
    static int getCardTotalPieces(const Challenge* challenge, int cardIndex);
    static int getCardTotalPiecesById(int challengeId, int cardIndex);
    Challenge* getChallengeById(int id) const;
    // The challenge the rotation would choose for `round`, without any effect.
    Challenge* getChallengeByRound(int round) const;
    int getRound() const { return _round; }
    int getActiveChallengeId() const { return _activeChallengeId; }
    int64_t getLastOpenTime() const { return _lastOpenTime; }
    bool isChallengeDialogShown() const { return _challengeDialogShown; }
    // "collection_interval" (hours) in seconds.
    int64_t getInterval() const;
    const engine::Vector<Challenge*>& getChallenges() const { return _challenges; }

    std::string getRootDir() const;
    std::string getMetaDir() const;
    std::string getDataDir() const;

    void loadChallenges();
    // The records released and rebuilt from the built-in catalogue.
    void loadLocalChallenges();
    // The same from a parsed catalogue {"challenges": [entry, ...]}.
    void loadCatalogue(const nlohmann::json& catalogue);
    void checkUpdate();
    void saveChallenges();
    void loadInfos();
    void saveInfos();

private:
    ChallengeManager() = default;

    engine::Vector<Challenge*> _challenges;
    int _round = 0;
    int _unlockLevel = 20;
    int _activeChallengeId = -1;
    int64_t _lastOpenTime = -1;
    bool _challengeDialogShown = false;
};
