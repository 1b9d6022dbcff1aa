/*
 * Holds one timed card challenge: its catalogue entry, its content (reward steps and card links)
 * and the player's saved state. The entry, content and state are read separately, and the readers
 * check JSON types so that bad input leaves defaults or earlier values in place. Progress is the
 * "lv" counter inside _state; the reward methods compare it with the steps in _rewards, which they
 * expect in ascending level order. Changing the counter writes the state file at once. Card and
 * piece totals come from UserData and ChallengeManager instead.
 */
#include "Classes/Challenge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Classes/ChallengeManager.h"
#include "Classes/UserData.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "framework/strings/StringTables.h"

namespace {

int64_t nowSeconds() {
    return static_cast<int64_t>(std::floor(engine::Clock::systemSeconds()));
}

// The key's leading digits as a number (0 without any), capped rather than overflowing.
int leadingNumber(const std::string& key) {
    int64_t value = 0;
    for (char ch : key) {
        if (ch < '0' || ch > '9') break;
        // Capping after each digit keeps the next value * 10 well inside 64 bits, however long the
        // key is. "12a" gives 12.
        value = std::min<int64_t>(value * 10 + (ch - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(value);
}

int saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

ChallengeRewardItem readItem(const nlohmann::json& value) {
    ChallengeRewardItem item;
    kavren::readNumber(value, "type", item.type);
    kavren::readNumber(value, "count", item.count);
    return item;
}

ChallengeReward readReward(const nlohmann::json& value) {
    ChallengeReward reward;
    kavren::readNumber(value, "level", reward.level);
    kavren::readNumber(value, "type", reward.type);
    if (value.is_object()) {
        auto items = value.find("items");
        if (items != value.end() && items->is_array())
            for (const auto& item : *items) reward.items.push_back(readItem(item));
    }
    return reward;
}

// False, leaving `links`, unless every value is an array of card numbers that fit an int.
bool readLinks(const nlohmann::json& value, std::unordered_map<std::string, std::set<int>>& links) {
    if (!value.is_object()) return false;
    // Filled apart from the result and moved over at the end, so a bad card late in the data
    // cannot leave half the links behind.
    std::unordered_map<std::string, std::set<int>> read;
    for (const auto& [key, cards] : value.items()) {
        if (!cards.is_array()) return false;
        std::set<int>& set = read[key];
        for (const auto& card : cards) {
            // Unsigned numbers are tested first because one above the int64 range would turn
            // negative when read as int64 and could slip past the other checks. 2147483648 is
            // refused.
            if (card.is_number_unsigned() ? card.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                                          : !card.is_number_integer() || card.get<int64_t>() < std::numeric_limits<int>::min() ||
                                                card.get<int64_t>() > std::numeric_limits<int>::max())
                return false;
            set.insert(static_cast<int>(card.get<int64_t>()));
        }
    }
    links = std::move(read);
    return true;
}

}  // namespace

Challenge::~Challenge() = default;

engine::RefPtr<Challenge> Challenge::fromEntry(const nlohmann::json& entry) {
    int id = 0;
    // The id has to be a JSON integer, so 7.5 or "7" yields null. contains() comes first because
    // indexing a const object with an absent key is undefined.
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
        !kavren::readNumber(entry, "id", id))
        return nullptr;
    auto challenge = engine::adoptRef(new Challenge());
    challenge->readEntry(entry);
    return challenge;
}

void Challenge::readEntry(const nlohmann::json& entry) {
    // Each field is replaced only when its key is present with the right type; the others keep
    // their value, so an entry can also update an existing challenge.
    if (!entry.is_object()) return;
    if (auto id = entry.find("id"); id != entry.end() && id->is_number_integer()) kavren::readNumber(entry, "id", _id);
    if (auto name = entry.find("name"); name != entry.end() && name->is_string()) _name = name->get<std::string>();
    if (auto color = entry.find("color"); color != entry.end() && color->is_string()) _color = color->get<std::string>();
    if (auto count = entry.find("totalCardCount"); count != entry.end() && count->is_number_integer())
        kavren::readNumber(entry, "totalCardCount", _totalCardCount);
}

nlohmann::json Challenge::toEntry() const {
    return {{"id", _id}, {"name", _name}, {"color", _color}, {"totalCardCount", _totalCardCount}};
}

std::string Challenge::getLocalizedName() const {
    return kavren::L_STR(_name);
}

namespace {

std::string folderOf(int id) {
    return "res/challenge/" + std::to_string(id) + "/";
}

}  // namespace

std::string Challenge::getCardImg(int cardIndex) const {
    // cardIndex counts from 0, while file names and links count from 1. For challenge 3, index 4
    // and background 2 this gives "res/challenge/3/img_2_5.webp".
    return folderOf(_id) + "img_" + std::to_string(getBgIndex(cardIndex + 1)) + "_" + std::to_string(cardIndex + 1) +
           ".webp";
}

std::string Challenge::getCardBg(int cardIndex) const {
    return folderOf(_id) + "img_bg_" + std::to_string(getBgIndex(cardIndex + 1)) + ".webp";
}

std::string Challenge::getItemPlaceHolder(int cardIndex) const {
    return folderOf(_id) + "img_placeholder_" + std::to_string(getBgIndex(cardIndex + 1)) + ".webp";
}

std::string Challenge::getBoardBg() const {
    return folderOf(_id) + "bg_board.webp";
}

std::string Challenge::getPlayDialogBg() const {
    return folderOf(_id) + "img_dialog.webp";
}

std::string Challenge::getContentPath() const {
    return folderOf(_id) + "config";
}

int Challenge::getBgIndex(int cardNumber) const {
    // The map has no fixed order, so the smallest matching number is taken to keep the answer
    // stable: if keys "2" and "5" both list card 7, the result is 2. A card in no list gets
    // background 1.
    int best = -1;
    for (const auto& [key, cards] : _links)
        if (cards.count(cardNumber)) {
            const int index = leadingNumber(key);
            if (best < 0 || index < best) best = index;
        }
    return best < 0 ? 1 : best;
}

int Challenge::getCardTotalPieces(int cardIndex) const {
    return ChallengeManager::getCardTotalPieces(this, cardIndex);
}

int Challenge::getCollectedCardCount() const {
    return UserData::shared()->getChallengeCardCollectedCount(_id);
}

int Challenge::getCollectedPiecesCount() const {
    return UserData::shared()->getChallengeCollectedTotalPieces(_id);
}

bool Challenge::isCardCollectionCompleted() const {
    return getCollectedCardCount() >= _totalCardCount;
}

int Challenge::getState() const {
    const int64_t now = nowSeconds();
    // The start second itself counts as running. With a start of 1000 and a run of 500 seconds,
    // 1499 is still running and 1500 is over.
    if (now < _startTime) return kStateWaiting;
    // Compared on the clock's side: a start read from a damaged file may lie near either end of
    // the range.
    return _startTime > now - kRunSeconds ? kStateRunning : kStateOver;
}

bool Challenge::isStarted() const {
    return nowSeconds() >= _startTime;
}

int Challenge::getCurLv() const {
    return getIntValue("lv");
}

void Challenge::setCurLv(int levels) {
    setIntValue("lv", levels);
}

void Challenge::onGameFinished() {
    const int levels = getCurLv();
    // The counter stops at the largest int, since adding one more would overflow.
    if (levels < std::numeric_limits<int>::max()) setCurLv(levels + 1);
}

// A key that was not stored reads as 0, which is how a new challenge starts at level 0.
int Challenge::getIntValue(const std::string& key) const {
    int value = 0;
    kavren::readNumber(_state, key.c_str(), value);
    return value;
}

void Challenge::setIntValue(const std::string& key, int value) {
    kavren::putJsonValue(_state, key, value);
    // Every change rewrites the whole state file, so setting many values in a loop costs one write
    // each.
    saveState();
}

// Counts the steps reached, whether or not anything was claimed: with steps at 5, 10 and 20, level
// 10 gives 2. The loop stops at the first step above the level, so a step out of order hides those
// after it.
int Challenge::getClaimedRewardIndex() const {
    const int levels = getCurLv();
    int reached = 0;
    for (const auto& reward : _rewards) {
        if (reward.level > levels) break;
        ++reached;
    }
    return reached;
}

bool Challenge::hasReward() const {
    const int levels = getCurLv();
    // Needs an exact match, so this is true only while the counter stands on a step and turns
    // false after the next finished game.
    return std::any_of(_rewards.begin(), _rewards.end(), [levels](const ChallengeReward& r) { return r.level == levels; });
}

bool Challenge::isCompleted() const {
    // Only the last step is compared, and a challenge without rewards counts as completed.
    return _rewards.empty() || getCurLv() >= _rewards.back().level;
}

ChallengeReward Challenge::getCurReward() const {
    const int levels = getCurLv();
    for (const auto& reward : _rewards)
        if (reward.level >= levels) return reward;
    return {};
}

// Returns goal and progress within the current step. With steps at 5, 10 and 20, a count of 7
// gives {5, 2} and a count of 10 gives {5, 5}, a full bar rather than the start of the next step.
std::pair<int, int> Challenge::getGoalAndProgress(int count) const {
    if (_rewards.empty()) return {0, count};
    for (size_t i = 0; i < _rewards.size(); ++i) {
        if (_rewards[i].level < count) continue;
        if (i == 0) return {_rewards[0].level, count};
        // Steps out of order or far apart (damaged content) must not overflow.
        const int64_t base = _rewards[i - 1].level;
        return {saturated(_rewards[i].level - base), saturated(count - base)};
    }
    // Past the last step nothing is subtracted: a count of 25 gives {20, 25}, so progress can
    // exceed the goal.
    return {_rewards.back().level, count};
}

void Challenge::loadConfigs() {
    const nlohmann::json root = kavren::parseJsonFile(getContentPath());
    readContent(root);
}

void Challenge::readContent(const nlohmann::json& root) {
    if (!root.is_object()) return;
    // Rewards and links are each filled only while empty, so reading the content again does not
    // append the rewards twice.
    if (_rewards.empty()) {
        auto rewards = root.find("rewards");
        if (rewards != root.end() && rewards->is_array())
            for (const auto& reward : *rewards) _rewards.push_back(readReward(reward));
    }
    if (_links.empty()) {
        auto links = root.find("links");
        if (links != root.end()) readLinks(*links, _links);
    }
}

void Challenge::loadState() {
    // State already in memory wins over the file, so a repeated call cannot undo newer progress.
    if (!_state.is_null()) return;
    nlohmann::json value = kavren::parseMsgPackFile(getStateFilePath());
    // A damaged file that decodes to something else counts as no state.
    if (value.is_object()) _state = std::move(value);
}

void Challenge::saveState() {
    // A failed write is only logged; the value in memory stays and goes out with the next save.
    if (!kavren::writeMsgPackFile(getStateFilePath(), _state))
        engine::log(engine::LogLevel::Warn, "challenge: could not write " + getStateFilePath());
}

void Challenge::zindleUp() {
    // Resets to an empty object rather than null, so loadState() treats the state as loaded. The
    // level then reads as 0 and the file is gone until the next save.
    if (_state.is_object()) _state = nlohmann::json::object();
    engine::FileUtils::getInstance()->removeFile(getStateFilePath());
}

std::string Challenge::getStateFilePath() const {
    // The id is part of the name, as in "state_7", so challenges do not overwrite one another.
    return ChallengeManager::shared()->getRootDir() + "state_" + std::to_string(_id);
}
