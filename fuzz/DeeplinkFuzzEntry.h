#pragma once
// The code the bonus_link fuzz target runs on one input, shared with the seed-corpus test. The
// input is a link's text, optionally followed by a NUL byte and the body of the redemption
// answer. The link is read as the deep-link helper reads it: a token it names must be one that
// can be redeemed and must enter both API paths as one segment that decodes back to it, else the
// target traps. The answer is read as the bonus manager reads it and, when it grants, its reward
// chosen as the reward handler does (coins only above 0). Returns whether a reward is granted.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/BonusManager.h"
#include "Classes/DeeplinkHelper.h"
#include "framework/net/UrlPath.h"

namespace deeplink_fuzz {

// The segment `path` holds between "bonus/consume/" and `suffix`; traps when it has another shape.
inline std::string segmentOf(const std::string& path, const std::string& suffix) {
    const std::string prefix = "bonus/consume/";
    if (path.size() < prefix.size() + suffix.size() || path.compare(0, prefix.size(), prefix) != 0 ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        __builtin_trap();
    const std::string segment = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    if (segment.empty() || segment.find_first_of("/?#") != std::string::npos) __builtin_trap();
    return segment;
}

inline bool fuzzBonusLink(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string token = DeeplinkHelperImpl::tokenOf(input.substr(0, nul));
    if (token.empty()) return false;
    if (!BonusManager::isRedeemable(token)) __builtin_trap();
    for (const std::string& segment : {segmentOf(BonusManager::redemptionPath(token), "/multiple"),
                                       segmentOf(BonusManager::consumptionPath(token), "")}) {
        if (kavren::urltext::decode(segment, false) != token) __builtin_trap();
    }
    if (nul == std::string::npos) return false;
    nlohmann::json rewards;
    if (BonusManager::readAnswer(input.substr(nul + 1), rewards) != BonusManager::Answer::kGranted) return false;
    const DeeplinkHelperImpl::Reward reward = DeeplinkHelperImpl::chooseReward(rewards);
    if (reward.type == DeeplinkHelperImpl::Reward::kCoins && reward.count <= 0) __builtin_trap();
    if (reward.type != DeeplinkHelperImpl::Reward::kNone && !rewards.is_array()) __builtin_trap();
    return reward.type != DeeplinkHelperImpl::Reward::kNone;
}

}  // namespace deeplink_fuzz
