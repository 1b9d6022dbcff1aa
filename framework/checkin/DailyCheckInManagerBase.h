#pragma once
// The daily check-in: counts the days a player comes back (one per local day at most), keeps
// which day rewards were claimed and lists the rewards that can be claimed now on three tracks:
// a common reward per day of a seven-day week, a vip reward per day while the VIP flag is set,
// and up to five gift boxes at configured day counts. It shows and pays nothing: a game derives
// from it, fills the two configurations, shows its own dialog with what getAvailableRewards lists
// and calls claimAvailableRewards once it paid them. The day count and two times live in the
// preference store; the claims in the file "dailyCheckInRecord" of the writable folder, written
// whole. Main thread; "now" is the engine's clock, days are local days (TZ).
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace kavren {

struct DailyCheckInRewardsItem {
    int type = 0;   // its meaning belongs to the game
    int count = 0;
};

struct DailyCheckInRewards {
    int type = 0;   // its meaning belongs to the game
    std::vector<DailyCheckInRewardsItem> items;
};

// Claims by day (decimal text) per track; an entry exists only once claimed, and is then true.
struct DailyCheckInRecord {
    std::map<std::string, bool> giftbox;
    std::map<std::string, bool> common;
    std::map<std::string, bool> vip;
};

// Each key optional: a missing key, or a value of the wrong type, leaves the field as it was.
void from_json(const nlohmann::json& j, DailyCheckInRecord& record);
void to_json(nlohmann::json& j, const DailyCheckInRecord& record);
void from_json(const nlohmann::json& j, DailyCheckInRewards& rewards);
void from_json(const nlohmann::json& j, DailyCheckInRewardsItem& item);
// The array under "configs": each element's "items" array becomes one appended list; without
// "configs", or an element without "items", nothing is appended.
void from_json(const nlohmann::json& j, std::vector<std::vector<DailyCheckInRewards>>& lists);

class DailyCheckInManagerBase {
public:
    enum DailyCheckInType : int { kCheckInTypeCommon = 0, kCheckInTypeVip = 1, kCheckInTypeGiftBox = 2 };

    static constexpr const char* kContinueCheckInDaysKey = "melvo.continueCheckInDays";
    static constexpr const char* kLastCheckInTimeKey = "melvo.lastCheckInTime";
    static constexpr const char* kShownTimeKey = "melvo.dailyCheckInShownTime";
    static constexpr const char* kRecordFileName = "dailyCheckInRecord";

    DailyCheckInManagerBase();
    virtual ~DailyCheckInManagerBase() = default;
    DailyCheckInManagerBase(const DailyCheckInManagerBase&) = delete;
    DailyCheckInManagerBase& operator=(const DailyCheckInManagerBase&) = delete;

    // The configured reward of `day` on a track; the default reward (type 0, no items) when
    // nothing is configured, the day is below 1 or the type is unknown.
    virtual DailyCheckInRewards getDailyCheckInRewards(int day, DailyCheckInType type);
    // The day counts of the current five gift boxes, computed once (until clearData).
    virtual std::vector<int> getCurGiftBoxesConfigs();
    // True holds the whole feature back: checkIn does nothing, checkIfNeedShowDialog is false.
    virtual bool isLocked() { return false; }
    // Forgets the day count, the claims and the box cache; the two times stay.
    virtual void clearData();

    void loadRecords();
    void saveRecords();
    std::string getRecordFilePath() const;
    void tidyUp();
    // Keeps the n numerically largest day keys; true when entries were removed.
    static bool resizeRecords(std::map<std::string, bool>& records, int n);

    void checkIn();
    int getCheckInDays() const;
    int getLastCheckInTime() const;
    void updateLastCheckInTime();
    bool checkIfNeedShowDialog();
    void updateLastShownTime();

    bool hasRewardsClaimed(int day, DailyCheckInType type) const;
    void claimRewards(int day, DailyCheckInType type);
    // Empties the common and vip claims (a new week); gift boxes stay.
    void clearDailyCheckInWeeklyRecords();

    // What can be claimed now, in order: for each day of the week its common reward, its vip
    // reward, then the box of that rank. Remembers the days per track for claimAvailableRewards.
    std::vector<DailyCheckInRewards> getAvailableRewards();
    // Claims every day the last getAvailableRewards listed.
    void claimAvailableRewards();

    const DailyCheckInRecord& getRecord() const { return _record; }
    bool isVip() const { return _vip; }
    void setVip(bool vip) { _vip = vip; }

protected:
    DailyCheckInRecord _record;
    nlohmann::json _rewardsConfigs;    // {"common": [...], "vip": [...], "giftbox": [...]}
    nlohmann::json _giftBoxesConfigs;  // {"<start day>": [int, ...], ...}
    std::vector<int> _curGiftBoxesConfigs;
    std::unordered_map<int, std::vector<int>> _availableRewards;
    bool _vip = false;

private:
    std::map<std::string, bool>* recordsOf(DailyCheckInType type);
    const std::map<std::string, bool>* recordsOf(DailyCheckInType type) const;
    // Trims the maps as at load; true when any lost entries.
    bool trimRecords();
};

}  // namespace kavren
