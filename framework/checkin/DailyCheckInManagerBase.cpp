/*
 * Counts a player's check-ins, remembers which rewards were claimed and works out what can be
 * claimed now. The count and the times of the last check-in and last dialog are preferences; the
 * claims are a MessagePack file, written after each change. `checkIn` raises the count at most
 * once per local day and starts a new week only after the seventh day's reward is claimed.
 * `getAvailableRewards` lists the open rewards and notes their days in `_availableRewards`, which
 * `claimAvailableRewards` then marks, so the listing must come first.
 */
#include "framework/checkin/DailyCheckInManagerBase.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/base/Json.h"
#include "framework/widget/calendar/CalendarDates.h"

namespace kavren {

namespace {

using json = nlohmann::json;

// A week here is seven check-ins, not a calendar week.
constexpr int kWeekDays = 7;
constexpr size_t kGiftBoxes = 5;

// A missing key reads as 0, which the callers take as "never checked in" or "never shown".
int readPref(const char* key) { return engine::PreferenceStore::getInstance()->getIntegerForKey(key, 0); }

// Flushed at once, as every preference write of the game is.
void writePref(const char* key, int value) {
    auto* store = engine::PreferenceStore::getInstance();
    store->setIntegerForKey(key, value);
    store->flush();
}

int64_t now() { return static_cast<int64_t>(engine::Clock::systemSeconds()); }

// Entries in key order up to the first value that is not a boolean.
void readClaims(const json& j, const char* key, std::map<std::string, bool>& claims) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return;
    // Filled aside and moved in at the end: an object replaces the old claims whole, while a
    // missing or wrongly typed section leaves them alone.
    std::map<std::string, bool> read;
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        if (!entry->is_boolean()) break;
        read[entry.key()] = entry->get<bool>();
    }
    claims = std::move(read);
}

// The whole text as a day count; false for anything else.
bool parseDay(const std::string& text, int64_t& value) {
    // Ten characters at most keep the number far inside 64 bits.
    if (text.empty() || text.size() > 10) return false;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Text left over after the number makes it invalid, so "12a" fails; a leading sign or space is
    // accepted by `strtoll`.
    if (*end != '\0') return false;
    value = v;
    return true;
}

bool fitsInt(int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

}  // namespace

void from_json(const json& j, DailyCheckInRecord& record) {
    if (!j.is_object()) return;
    readClaims(j, "common", record.common);
    readClaims(j, "giftbox", record.giftbox);
    readClaims(j, "vip", record.vip);
}

void to_json(json& j, const DailyCheckInRecord& record) {
    j = json{{"giftbox", record.giftbox}, {"common", record.common}, {"vip", record.vip}};
}

void from_json(const json& j, DailyCheckInRewardsItem& item) {
    item.type = opt<int>(j, "type", item.type);
    item.count = opt<int>(j, "count", item.count);
}

void from_json(const json& j, DailyCheckInRewards& rewards) {
    rewards.type = opt<int>(j, "type", rewards.type);
    if (!j.is_object()) return;
    auto it = j.find("items");
    if (it == j.end() || !it->is_array()) return;
    // The old items go only when a new array is present. Elements that are not objects are left
    // out, so later ones move up.
    rewards.items.clear();
    for (const json& element : *it) {
        if (!element.is_object()) continue;
        DailyCheckInRewardsItem item;
        from_json(element, item);
        rewards.items.push_back(item);
    }
}

// Appends to `lists` without clearing it. A configuration without an item array is skipped, but a
// reward that is not an object becomes a default one, so the rewards after it keep their
// positions.
void from_json(const json& j, std::vector<std::vector<DailyCheckInRewards>>& lists) {
    if (!j.is_object()) return;
    auto configs = j.find("configs");
    if (configs == j.end() || !configs->is_array()) return;
    for (const json& element : *configs) {
        if (!element.is_object()) continue;
        auto items = element.find("items");
        if (items == element.end() || !items->is_array()) continue;
        std::vector<DailyCheckInRewards> list;
        for (const json& reward : *items) {
            DailyCheckInRewards r;
            if (reward.is_object()) from_json(reward, r);
            list.push_back(std::move(r));
        }
        lists.push_back(std::move(list));
    }
}

DailyCheckInManagerBase::DailyCheckInManagerBase() { loadRecords(); }

std::string DailyCheckInManagerBase::getRecordFilePath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kRecordFileName;
}

// An unreadable file gives null and leaves the record as it is. The file is written back only if
// trimming removed something.
void DailyCheckInManagerBase::loadRecords() {
    json value = parseMsgPackFile(getRecordFilePath());
    if (!value.is_null()) from_json(value, _record);
    if (trimRecords()) saveRecords();
}

void DailyCheckInManagerBase::saveRecords() {
    json value;
    to_json(value, _record);
    writeMsgPackFile(getRecordFilePath(), value);
}

bool DailyCheckInManagerBase::trimRecords() {
    bool trimmed = resizeRecords(_record.giftbox, 5);
    // The call stands left of `||` so that it runs even when an earlier map was already trimmed.
    trimmed = resizeRecords(_record.vip, kWeekDays) || trimmed;
    trimmed = resizeRecords(_record.common, kWeekDays) || trimmed;
    return trimmed;
}

void DailyCheckInManagerBase::tidyUp() {
    if (trimRecords()) saveRecords();
}

// Keeps the `n` highest days. The map orders its keys as text, with "10" before "9", so they are
// sorted by number first: for days 1 to 9 and n = 7, days 2 and 1 are erased. Returns true only if
// something was removed.
bool DailyCheckInManagerBase::resizeRecords(std::map<std::string, bool>& records, int n) {
    if (n < 0 || records.size() <= static_cast<size_t>(n)) return false;
    std::vector<std::string> keys;
    for (const auto& entry : records) keys.push_back(entry.first);
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return std::atoi(a.c_str()) > std::atoi(b.c_str());
    });
    for (size_t i = static_cast<size_t>(n); i < keys.size(); ++i) records.erase(keys[i]);
    return true;
}

// Missed days do not reset the count; a later check-in simply adds one. The time is stored last,
// after it has been compared with the current one.
void DailyCheckInManagerBase::checkIn() {
    if (isLocked()) return;
    int count = getCheckInDays();
    if (count == 0) {
        writePref(kContinueCheckInDaysKey, 1);
    } else {
        const int64_t last = getLastCheckInTime();
        const int64_t t = now();
        // A stored time at or after the present, as when the clock was set back, counts as already
        // checked in.
        if (last >= t || sameLocalDay(last, t)) return;
        if (count % kWeekDays != 0) {
            // Inside a week the count rises whether or not rewards were claimed.
            writePref(kContinueCheckInDaysKey, count + 1);
        } else if (hasRewardsClaimed(count, _vip ? kCheckInTypeVip : kCheckInTypeCommon)) {
            // At 7, 14 and so on the count moves only if that day's reward was claimed, in the VIP
            // list for a VIP and else in the common one. Otherwise it stays, but the check-in time
            // is still renewed, so the dialog can show that day. The claims are cleared only after
            // this test has read them.
            writePref(kContinueCheckInDaysKey, count + 1);
            clearDailyCheckInWeeklyRecords();
        }
    }
    updateLastCheckInTime();
}

int DailyCheckInManagerBase::getCheckInDays() const { return readPref(kContinueCheckInDaysKey); }

int DailyCheckInManagerBase::getLastCheckInTime() const { return readPref(kLastCheckInTimeKey); }

void DailyCheckInManagerBase::updateLastCheckInTime() { writePref(kLastCheckInTimeKey, static_cast<int32_t>(now())); }

// True if the dialog was never shown. After that it needs a last showing on an earlier day and a
// check-in today, so `checkIn` has to run first on a new day.
bool DailyCheckInManagerBase::checkIfNeedShowDialog() {
    if (isLocked()) return false;
    const int64_t shown = readPref(kShownTimeKey);
    if (shown == 0) return true;
    const int64_t t = now();
    if (shown >= t || sameLocalDay(shown, t)) return false;
    return sameLocalDay(getLastCheckInTime(), t);
}

void DailyCheckInManagerBase::updateLastShownTime() { writePref(kShownTimeKey, static_cast<int32_t>(now())); }

std::map<std::string, bool>* DailyCheckInManagerBase::recordsOf(DailyCheckInType type) {
    // Shares the lookup of the const version; casting const away is valid because this object is
    // not const here.
    return const_cast<std::map<std::string, bool>*>(std::as_const(*this).recordsOf(type));
}

const std::map<std::string, bool>* DailyCheckInManagerBase::recordsOf(DailyCheckInType type) const {
    switch (type) {
        case kCheckInTypeCommon: return &_record.common;
        case kCheckInTypeVip: return &_record.vip;
        case kCheckInTypeGiftBox: return &_record.giftbox;
    }
    // Reached only by a value outside the three types; callers test for null.
    return nullptr;
}

// A day without an entry counts as unclaimed, the same as one stored as false.
bool DailyCheckInManagerBase::hasRewardsClaimed(int day, DailyCheckInType type) const {
    const auto* records = recordsOf(type);
    if (!records) return false;
    auto it = records->find(std::to_string(day));
    return it != records->end() && it->second;
}

void DailyCheckInManagerBase::claimRewards(int day, DailyCheckInType type) {
    if (auto* records = recordsOf(type)) (*records)[std::to_string(day)] = true;
    saveRecords();
}

// Gift box claims stay, as their days do not follow the week; `trimRecords` limits them to the
// five highest.
void DailyCheckInManagerBase::clearDailyCheckInWeeklyRecords() {
    _record.common.clear();
    _record.vip.clear();
    saveRecords();
}

DailyCheckInRewards DailyCheckInManagerBase::getDailyCheckInRewards(int day, DailyCheckInType type) {
    DailyCheckInRewards reward;
    if (day < 1) return reward;
    if (type == kCheckInTypeCommon || type == kCheckInTypeVip) {
        const char* key = type == kCheckInTypeCommon ? "common" : "vip";
        if (!_rewardsConfigs.is_object()) return reward;
        auto it = _rewardsConfigs.find(key);
        if (it == _rewardsConfigs.end() || !it->is_array() || it->empty()) return reward;
        const int n = static_cast<int>(it->size());
        // The list repeats from its start: with 7 entries, day 7 takes index 6 and day 8 index 0.
        const int index = day % n == 0 ? n - 1 : day % n - 1;
        const json& element = (*it)[static_cast<size_t>(index)];
        if (element.is_object()) from_json(element, reward);
        return reward;
    }
    if (type != kCheckInTypeGiftBox) return reward;
    getCurGiftBoxesConfigs();
    if (!_rewardsConfigs.is_object()) return reward;
    auto it = _rewardsConfigs.find("giftbox");
    if (it == _rewardsConfigs.end() || !it->is_array()) return reward;
    const json* best = nullptr;
    int bestDay = 0;
    for (const json& element : *it) {
        if (!element.is_object()) continue;
        const int boxDay = opt<int>(element, "day", 0);
        // Takes the entry with the highest "day" strictly below the asked day; among equals the
        // first stays. With entries for 0, 10 and 30, day 10 gets the one for 0 and day 11 the one
        // for 10. If none is below, the default reward is returned.
        if (boxDay < day && (!best || boxDay > bestDay)) {
            best = &element;
            bestDay = boxDay;
        }
    }
    if (best) from_json(*best, reward);
    return reward;
}

// Gives the check-in days on which gift boxes fall, at most five. A non-empty result is kept and
// handed out again without reading the count; an empty one is worked out anew on the next call.
std::vector<int> DailyCheckInManagerBase::getCurGiftBoxesConfigs() {
    if (!_curGiftBoxesConfigs.empty()) return _curGiftBoxesConfigs;
    // Anything but an object of int arrays counts as no schedule.
    if (!_giftBoxesConfigs.is_object()) return {};
    std::map<std::string, std::vector<int>> schedule;
    for (auto it = _giftBoxesConfigs.begin(); it != _giftBoxesConfigs.end(); ++it) {
        if (!it->is_array()) return {};
        std::vector<int> days;
        for (const json& v : *it) {
            if (!v.is_number_integer() || !fitsInt(v.get<int64_t>())) return {};
            days.push_back(v.get<int>());
        }
        schedule[it.key()] = std::move(days);
    }
    const int64_t count = getCheckInDays();
    std::vector<int> boxes;
    for (const auto& [key, days] : schedule) {
        int64_t start = 0;
        // A key is the count after which its entry applies. Keys that are not numbers are skipped,
        // and so are those the count has not yet passed.
        if (!parseDay(key, start) || start >= count) continue;
        // Two or more numbers are the box days themselves; a single number is the step between
        // boxes.
        if (days.size() >= 2) {
            boxes.insert(boxes.end(), days.begin(), days.end());
        } else if (days.size() == 1) {
            // 64 bits: a large step must not overflow.
            const int64_t c = days[0];
            // Boxes come in runs of five steps, and `e` is the number of full runs since `start`.
            // A count exactly on the end of a run still belongs to it, hence `e - 1`. With start 0
            // and step 3, count 15 gives 3, 6, 9, 12, 15, and count 16 gives 18, 21, 24, 27, 30.
            const int64_t e = c == 0 ? 0 : (count - start) / (5 * c);
            const int64_t k = start + e * 5 * c == count ? e - 1 : e;
            const int64_t first = start + k * 5 * c + c;
            for (int64_t i = 0; i < 5; ++i)
                if (fitsInt(first + i * c)) boxes.push_back(static_cast<int>(first + i * c));
        }
    }
    // Only the last five days gathered stay, so entries read later push out earlier ones.
    if (boxes.size() > kGiftBoxes) boxes.erase(boxes.begin(), boxes.end() - static_cast<std::ptrdiff_t>(kGiftBoxes));
    _curGiftBoxesConfigs = boxes;
    return _curGiftBoxesConfigs;
}

std::vector<DailyCheckInRewards> DailyCheckInManagerBase::getAvailableRewards() {
    // Emptied first, so that a second call does not list the same days twice.
    _availableRewards.clear();
    const int count = getCheckInDays();
    const std::vector<int> boxes = getCurGiftBoxesConfigs();
    // Days before the current week. A count of 7 gives 0 and looks at days 1 to 7; a count of 8
    // gives 7 and looks at 8 to 14. The correction keeps a full week current until the next
    // check-in.
    const int weekStart = kWeekDays * (count / kWeekDays - (count > 0 && count % kWeekDays == 0 ? 1 : 0));
    std::vector<DailyCheckInRewards> result;
    for (int i = 1; i <= kWeekDays; ++i) {
        const int day = weekStart + i;
        if (day <= count) {
            if (!hasRewardsClaimed(day, kCheckInTypeCommon)) {
                result.push_back(getDailyCheckInRewards(day, kCheckInTypeCommon));
                _availableRewards[kCheckInTypeCommon].push_back(day);
            }
            if (_vip && !hasRewardsClaimed(day, kCheckInTypeVip)) {
                result.push_back(getDailyCheckInRewards(day, kCheckInTypeVip));
                _availableRewards[kCheckInTypeVip].push_back(day);
            }
        }
        // Boxes share the loop, one per pass, so their rewards stand between the daily ones in the
        // result. A box beyond the count is not yet open.
        if (i <= static_cast<int>(kGiftBoxes) && static_cast<size_t>(i) <= boxes.size()) {
            const int box = boxes[static_cast<size_t>(i - 1)];
            if (box <= count && !hasRewardsClaimed(box, kCheckInTypeGiftBox)) {
                result.push_back(getDailyCheckInRewards(box, kCheckInTypeGiftBox));
                _availableRewards[kCheckInTypeGiftBox].push_back(box);
            }
        }
    }
    return result;
}

// Marks the days noted by the last listing and writes the record file once for each. Without a
// listing it does nothing.
void DailyCheckInManagerBase::claimAvailableRewards() {
    for (DailyCheckInType type : {kCheckInTypeCommon, kCheckInTypeVip, kCheckInTypeGiftBox}) {
        auto it = _availableRewards.find(type);
        if (it == _availableRewards.end()) continue;
        for (int day : it->second) claimRewards(day, type);
    }
}

// The stored times stay, but with the count at 0 `checkIn` does not look at them, so a new first
// check-in is possible on the same day.
void DailyCheckInManagerBase::clearData() {
    _record = {};
    _curGiftBoxesConfigs.clear();
    writePref(kContinueCheckInDaysKey, 0);
    engine::FileUtils::getInstance()->removeFile(getRecordFilePath());
}

}  // namespace kavren
