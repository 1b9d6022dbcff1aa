#pragma once
// The code the progress-sync fuzz target runs on one input, shared with the seed-corpus test:
// the body of the "accountData/v2" answer, optionally followed by a NUL byte and the body of the
// "accountData/achievement" answer, merged into empty record tables as the sync merges them.
// Afterwards every card holds 0 up to its total pieces, each card and special puzzle appears once,
// the tables hold what the caches hold, and merging the pushes built from the result changes
// nothing; else the target traps. Works in the engine's writable folder (the fuzz main makes a
// temporary one). Returns whether either body carried a payload to merge.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/ChallengeManager.h"
#include "Classes/ChallengeRecordManager.h"
#include "Classes/SpecialRecordManager.h"
#include "Classes/UserData.h"
#include "framework/base/Json.h"

namespace progress_fuzz {

namespace detail {

using Triple = std::tuple<int, int, int>;

inline void reset() {
    ChallengeRecordManager::shared()->clearData();
    SpecialRecordManager::shared()->clearData();
    UserData* user = UserData::shared();
    user->clearAllChallengeProgressCache();
    user->clearAllChallengeRecordCache();
    user->clearAllSpecialRecordCache();
}

inline std::vector<Triple> sorted(std::vector<Triple> items) {
    std::sort(items.begin(), items.end());
    return items;
}

// (challenge, card, pieces) of the pushed "cards" text; traps on a duplicate or a value out of range.
inline std::vector<Triple> pushedPieces() {
    const std::string text = UserData::shared()->getChallengeProgressData();
    if (text.empty()) return {};
    const nlohmann::json cards = nlohmann::json::parse(text, nullptr, false);
    if (!cards.is_object()) __builtin_trap();
    std::vector<Triple> pieces;
    for (const auto& [key, entries] : cards.items()) {
        const int challengeId = std::stoi(key);
        for (const nlohmann::json& entry : entries) {
            const int card = entry.at("idx").get<int>(), p = entry.at("p").get<int>();
            if (card < 0 || card >= 1000 || p < 0 || p > ChallengeManager::getCardTotalPiecesById(challengeId, card))
                __builtin_trap();
            pieces.emplace_back(challengeId, card, p);
        }
    }
    return sorted(pieces);
}

// (challenge, card, date) of the pushed "collection" group.
inline std::vector<Triple> pushedCards() {
    const nlohmann::json group = UserData::shared()->getChallengeRecordData();
    std::vector<Triple> cards;
    if (group.is_null()) return cards;
    for (const nlohmann::json& entry : group.at("l")) {
        int32_t challengeId = 0, card = 0;
        if (!UserData::decodeCollectionId(entry.at("id").get<int64_t>(), challengeId, card)) __builtin_trap();
        cards.emplace_back(challengeId, card, entry.at("date").get<int>());
    }
    return sorted(cards);
}

inline std::vector<int> pushedSpecialIds() {
    const nlohmann::json group = UserData::shared()->getSpecialRecordData();
    std::vector<int> ids;
    if (!group.is_null())
        for (const nlohmann::json& entry : group.at("l")) ids.push_back(entry.at("id").get<int>());
    std::sort(ids.begin(), ids.end());
    return ids;
}

inline bool hasDuplicateCard(const std::vector<Triple>& items) {
    for (size_t i = 1; i < items.size(); ++i)
        if (std::get<0>(items[i]) == std::get<0>(items[i - 1]) && std::get<1>(items[i]) == std::get<1>(items[i - 1]))
            return true;
    return false;
}

inline void check() {
    const std::vector<Triple> pieces = pushedPieces(), cards = pushedCards();
    const std::vector<int> specials = pushedSpecialIds();
    if (hasDuplicateCard(pieces) || hasDuplicateCard(cards)) __builtin_trap();
    if (std::adjacent_find(specials.begin(), specials.end()) != specials.end()) __builtin_trap();

    std::unordered_multimap<int, ChallengeProgress> progressRows;
    ChallengeRecordManager::shared()->loadProgress(progressRows);
    std::vector<Triple> fromTable;
    for (const auto& [id, row] : progressRows) fromTable.emplace_back(row.challenge_id, row.card_index, row.progress);
    if (sorted(fromTable) != pieces) __builtin_trap();

    std::unordered_multimap<int, ChallengeRecord> recordRows;
    ChallengeRecordManager::shared()->loadRecords(recordRows);
    fromTable.clear();
    for (const auto& [id, row] : recordRows) fromTable.emplace_back(row.challenge_id, row.card_index, row.create_time);
    if (sorted(fromTable) != cards) __builtin_trap();

    std::unordered_map<int, SpecialRecord> specialRows;
    SpecialRecordManager::shared()->loadRecords(specialRows);
    std::vector<int> specialTable;
    for (const auto& [pid, row] : specialRows) specialTable.push_back(pid);
    std::sort(specialTable.begin(), specialTable.end());
    if (specialTable != specials) __builtin_trap();

    // What the pushes carry, merged back, is what is already here.
    UserData* user = UserData::shared();
    user->mergeChallengeProgress({{"cards", user->getChallengeProgressData()}});
    user->mergeAchievementGroups(nlohmann::json::array({user->getChallengeRecordData(), user->getSpecialRecordData()}));
    if (pushedPieces() != pieces || pushedCards() != cards || pushedSpecialIds() != specials) __builtin_trap();
}

}  // namespace detail

inline bool fuzzProgressSync(const uint8_t* bytes, size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const size_t split = input.find('\0');
    const std::string achievementsBody = split == std::string::npos ? std::string() : input.substr(split + 1);
    detail::reset();
    UserData* user = UserData::shared();
    bool accepted = false;
    const nlohmann::json common = UserData::answerPayload(input.substr(0, split));
    if (common.is_object()) {
        accepted = true;
        user->mergeChallengeProgress(common);
    }
    const nlohmann::json achievements = UserData::answerPayload(achievementsBody);
    if (achievements.is_object() && achievements.contains("accountAchievements")) {
        accepted = true;
        user->mergeAchievementGroups(achievements["accountAchievements"]);
    }
    detail::check();
    return accepted;
}

}  // namespace progress_fuzz
