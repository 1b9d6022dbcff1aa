#pragma once
// One mini event of the rotation: its id, start time, configuration (hours and reward steps), the
// player's progress in it and its files. Made only by MiniEventManager::getActiveEvent(). The
// progress file "event/data" is shared by every event: it is written through the IO queue and
// deleted when the event ends. Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include <nlohmann/json.hpp>

struct MiniEventRewardItem {
    int type = 0;   // "t"
    int count = 0;  // "c"
};

// One reward step.
struct MiniEventReward {
    static constexpr int kKindGiftBox = 1;

    int goal = 0;  // "l": the event's total found count that reaches the step
    int kind = 0;  // "t": 1 gift box, anything else plain coins
    std::vector<MiniEventRewardItem> items;  // "m"

    bool isGiftBox() const { return kind == kKindGiftBox; }
};

struct MiniEventConfig {
    static constexpr int kDefaultHours = 72;

    int hours = kDefaultHours;             // "h"
    std::vector<MiniEventReward> rewards;  // "r", in step order

    // Reads "config.json"'s object; missing or mistyped keys keep their defaults, a non-array
    // "r" leaves no steps. Never throws.
    static MiniEventConfig fromJson(const nlohmann::json& json);
};

class MiniEvent : public engine::Ref {
public:
    enum State : int { kStateWaiting = 0, kStateRunning = 1, kStateOver = 2 };
    // getResource's named files; any other number n is "img_item_<n>.png".
    enum Resource : int { kResBackground = 100, kResItem = 101, kResBadgeForeground = 102, kResConfig = 103 };

    MiniEvent() = default;
    ~MiniEvent() override = default;

    // Stores both, reads the progress file (unless its deletion is still queued: then the
    // defaults) and "config.json", and loads the event folder's string tables over the game's.
    void initEvent(int id, int64_t startTime);

    int getId() const { return _id; }
    int64_t getStartTime() const { return _startTime; }
    // Start + hours x 3600, in 64 bits.
    int64_t getEndTime() const;
    const MiniEventConfig& getConfig() const { return _config; }
    int getCollected() const { return _collected; }
    int getClaimedSteps() const { return _claimedSteps; }
    int getLevelsPlayed() const { return _levelsPlayed; }
    bool isGuideShown() const { return _guideShown; }

    // 0 before the start, 1 while running, 2 after the hours.
    int getState() const;
    bool isStarted() const;
    // Every reward step claimed (an event without steps is completed at once).
    bool isCompleted() const;

    // Adds n (> 0) while a step is current, and saves; otherwise nothing.
    void addFoundCount(int n);
    // (goal, progress) of the current step, both measured from the previous step's goal; (0, 0)
    // without a current step. Progress may exceed goal.
    std::pair<int, int> getGoalAndProgress() const;
    // The current step, or an empty step (goal 0, kind 0, no items) once all are claimed.
    MiniEventReward getCurReward() const;
    // A step is current and its goal reached.
    bool hasReward() const;
    void onRewardClaimed();
    // Gift boxes among the paid steps and the current one, less one (0 for none).
    int getGiftBoxIndex() const;
    // The gift-box skeleton's animation for getGiftBoxIndex(): one of five colours in turn.
    std::string getColor() const;

    bool needShowGuideDialog() const;
    void setGuideDialogShown();
    // A level finished while the event had started.
    void onGameFinished();

    // Progress back to zero, textures dropped, the progress file deleted (behind its queued
    // writes).
    void clearData();
    void unloadAllResources();

    // "res/event/event<id>/" + the file of `n` (see Resource).
    std::string getResource(int n) const;
    std::string getEventResRootPath() const;
    static std::string getDataPath();
    // Deletes the progress file behind its queued writes; until that is done, new events start
    // from the defaults.
    static void deleteDataFile();

    void loadConfig();
    void loadData();
    // Encodes now; the IO queue writes whole, then renames.
    void saveData();

    // Tests stand an event up without files.
    void setStartTime(int64_t startTime) { _startTime = startTime; }
    void setConfig(MiniEventConfig config) { _config = std::move(config); }

private:
    int _id = 0;
    int _collected = 0;
    int _claimedSteps = 0;
    int _levelsPlayed = 0;
    int64_t _startTime = 0;
    bool _guideShown = false;
    MiniEventConfig _config;
};
