#pragma once
// One challenge: a collection of picture cards completed over timed runs of 72 hours. The record
// holds its catalogue entry, the content shipped with the app (reward steps, which background
// each card is drawn on) and the level count of the current run (the state file
// "challenge/state_<id>" in the writable folder). Card progress itself is the player's progress
// store's. The manager owns every record for the life of the process and sets `_startTime` each
// time it hands one out; holders retain what they keep. Main thread only.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"

struct ChallengeRewardItem {
    enum Type : int { kTypeCoins = 0, kTypePieces = 2 };

    int type = kTypeCoins;  // other values pay nothing
    int count = 0;
};

struct ChallengeReward {
    int level = 0;  // the run's level count at which the step is reached
    int type = 0;   // 0-4: the look of the step's box
    std::vector<ChallengeRewardItem> items;
};

class Challenge : public engine::Ref {
public:
    enum State : int { kStateWaiting = 0, kStateRunning = 1, kStateOver = 2 };
    static constexpr int64_t kRunSeconds = 259200;

    Challenge() = default;
    ~Challenge() override;

    // A record from a catalogue entry ({"id", "name", "color", "totalCardCount"}); null when the
    // entry has no integer "id".
    static engine::RefPtr<Challenge> fromEntry(const nlohmann::json& entry);
    // Takes the entry's keys whose values have the right type; the others stay as they are.
    void readEntry(const nlohmann::json& entry);
    // Exactly the four entry keys.
    nlohmann::json toEntry() const;

    const std::string& getName() const { return _name; }
    std::string getLocalizedName() const;

    // Asset paths of a card (index 0 to count - 1) and of the challenge's screens.
    std::string getCardImg(int cardIndex) const;
    std::string getCardBg(int cardIndex) const;
    std::string getItemPlaceHolder(int cardIndex) const;
    std::string getBoardBg() const;
    std::string getPlayDialogBg() const;
    std::string getContentPath() const;
    // The background a card number (1-based) is drawn on: the smallest "links" key listing it,
    // 1 when none does.
    int getBgIndex(int cardNumber) const;

    // Pieces that make up a card.
    int getCardTotalPieces(int cardIndex) const;
    int getCollectedCardCount() const;
    int getCollectedPiecesCount() const;
    bool isCardCollectionCompleted() const;

    // 0 before `_startTime`, 1 during the 72 hours from it, 2 afterwards (system clock).
    int getState() const;
    bool isStarted() const;

    // Levels won during the current run; every change rewrites the state file.
    int getCurLv() const;
    void setCurLv(int levels);
    void onGameFinished();
    int getIntValue(const std::string& key) const;
    void setIntValue(const std::string& key, int value);

    // Reward steps reached so far.
    int getClaimedRewardIndex() const;
    // Whether a step is reached at exactly the current count.
    bool hasReward() const;
    // No steps, or the last one reached.
    bool isCompleted() const;
    // The first step at or above the current count; an empty step past the last.
    ChallengeReward getCurReward() const;
    // (goal, progress) within the step that `count` levels fall in; (0, count) with no steps.
    std::pair<int, int> getGoalAndProgress(int count) const;

    // The content file, each part only while it is still empty in memory.
    void loadConfigs();
    // The same from an already parsed content value.
    void readContent(const nlohmann::json& root);
    // The state file, only while no state is in memory.
    void loadState();
    void saveState();
    // Ends the stored run: the state emptied, its file deleted.
    void zindleUp();
    std::string getStateFilePath() const;

    int _id = 0;
    int _totalCardCount = 0;
    std::string _color;
    std::string _name;
    int64_t _startTime = 0;
    std::vector<ChallengeReward> _rewards;
    std::unordered_map<std::string, std::set<int>> _links;
    nlohmann::json _state;
};
