#pragma once
// The code the challenge fuzz targets run on one input, shared with the seed-corpus test. Each
// works in the engine's writable folder (the fuzz main makes a temporary one):
//   challenge_infos    the bytes as the rotation's "challenge/infos": read, the round's choice
//                      inside the catalogue, saved with its four keys and read back the same;
//                      true when the file decoded to a map
//   challenge_state    the bytes as "challenge/state_0": a level count read, a win added and read
//                      back, the run ended with nothing coming back; true when it decoded to a map
//   challenge_content  the bytes as a content file's JSON text: steps and links read, the reward
//                      arithmetic over counts around every step, every card's paths; true when the
//                      text is an object
// A broken rule traps.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Challenge.h"
#include "Classes/ChallengeManager.h"
#include "engine/base/Data.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"

namespace challenge_fuzz {

namespace detail {

inline void writeInput(const std::string& path, const uint8_t* bytes, size_t size) {
    auto* files = engine::FileUtils::getInstance();
    files->createDirectory(ChallengeManager::shared()->getRootDir());
    files->writeDataToFile(engine::Data(bytes, size), path);
}

inline engine::RefPtr<Challenge> record() {
    return Challenge::fromEntry({{"id", 0}, {"name", "DAISY"}, {"totalCardCount", 40}});
}

struct Infos {
    int round, id;
    int64_t lastOpen;
    bool shown;
    bool operator==(const Infos&) const = default;
};

inline Infos infosOf(const ChallengeManager* manager) {
    return {manager->getRound(), manager->getActiveChallengeId(), manager->getLastOpenTime(),
            manager->isChallengeDialogShown()};
}

}  // namespace detail

inline bool fuzzChallengeInfos(const uint8_t* bytes, size_t size) {
    ChallengeManager* manager = ChallengeManager::shared();
    manager->loadLocalChallenges();
    manager->clearData();
    const std::string path = manager->getRootDir() + "infos";
    detail::writeInput(path, bytes, size);
    const bool map = kavren::parseMsgPackFile(path).is_object();
    manager->loadInfos();
    if (Challenge* chosen = manager->getChallengeByRound(manager->getRound())) {
        if (!manager->getChallenges().contains(chosen)) __builtin_trap();
        // A start from the file, wherever it lies, has a state.
        chosen->_startTime = manager->getLastOpenTime();
        const int state = chosen->getState();
        if (state < Challenge::kStateWaiting || state > Challenge::kStateOver) __builtin_trap();
    }
    const detail::Infos read = detail::infosOf(manager);
    manager->saveInfos();
    const nlohmann::json saved = kavren::parseMsgPackFile(path);
    if (!saved.is_object() || saved.size() != 4 || !saved["challengeDialogShown"].is_boolean()) __builtin_trap();
    for (const char* key : {"activeChallengeId", "lastOpenTime", "round"})
        if (!saved[key].is_number_integer()) __builtin_trap();
    manager->clearData();
    kavren::writeMsgPackFile(path, saved);
    manager->loadInfos();
    if (!(detail::infosOf(manager) == read)) __builtin_trap();
    return map;
}

inline bool fuzzChallengeState(const uint8_t* bytes, size_t size) {
    auto challenge = detail::record();
    detail::writeInput(challenge->getStateFilePath(), bytes, size);
    challenge->loadState();
    const bool map = challenge->_state.is_object();
    if (!map && !challenge->_state.is_null()) __builtin_trap();
    const int before = challenge->getCurLv();
    challenge->onGameFinished();
    if (before < INT_MAX && challenge->getCurLv() != before + 1) __builtin_trap();
    auto again = detail::record();
    again->loadState();
    if (again->getCurLv() != challenge->getCurLv()) __builtin_trap();
    challenge->zindleUp();
    if (challenge->getCurLv() != 0) __builtin_trap();
    auto fresh = detail::record();
    fresh->loadState();
    if (fresh->getCurLv() != 0) __builtin_trap();
    return map;
}

inline bool fuzzChallengeContent(const uint8_t* bytes, size_t size) {
    const nlohmann::json root = kavren::parseJson(std::string(reinterpret_cast<const char*>(bytes), size));
    auto challenge = detail::record();
    challenge->readContent(root);
    const std::vector<ChallengeReward>& steps = challenge->_rewards;
    std::vector<int> counts = {INT_MIN, -1, 0, 1, INT_MAX};
    for (size_t i = 0; i < steps.size() && i < 64; ++i)
        for (int delta : {-1, 0, 1})
            if ((delta < 0 && steps[i].level > INT_MIN) || (delta > 0 && steps[i].level < INT_MAX) || delta == 0)
                counts.push_back(steps[i].level + delta);
    for (int count : counts) {
        const std::pair<int, int> goal = challenge->getGoalAndProgress(count);
        if (steps.empty() && goal != std::make_pair(0, count)) __builtin_trap();
        // The level count as the state holds it, without writing the file for each.
        challenge->_state = {{"lv", count}};
        const int claimed = challenge->getClaimedRewardIndex();
        if (claimed < 0 || static_cast<size_t>(claimed) > steps.size()) __builtin_trap();
        if (steps.empty() && (!challenge->isCompleted() || challenge->hasReward())) __builtin_trap();
        const ChallengeReward current = challenge->getCurReward();
        if (current.level < count && !(current.level == 0 && current.items.empty() && current.type == 0)) __builtin_trap();
    }
    const std::string folder = "res/challenge/0/";
    for (int card = 0; card < challenge->_totalCardCount; ++card) {
        if (challenge->getBgIndex(card + 1) < 0) __builtin_trap();
        for (const std::string& path : {challenge->getCardImg(card), challenge->getCardBg(card), challenge->getItemPlaceHolder(card)})
            if (path.rfind(folder, 0) != 0) __builtin_trap();
    }
    return root.is_object();
}

}  // namespace challenge_fuzz
