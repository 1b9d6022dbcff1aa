#pragma once
// The code the update_answer fuzz target runs on one input, shared with the seed-corpus test so
// that both drive exactly the same paths. The input is the text of a "checkUpdate" answer: parsed
// and checked as the update checker does; an accepted answer must hold what the dialog then
// reads (a "result" object, 1 to 3 button objects with text titles and actions, an int "id" or
// none), else the target traps. Returns whether the answer was accepted.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/base/Json.h"
#include "framework/update/UpdateChecker.h"

namespace kavren::fuzz {

inline bool fuzzUpdateAnswer(const uint8_t* data, size_t size) {
    const nlohmann::json answer = parseJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!UpdateCheckerImpl::verifyResponse(answer)) return false;
    const auto result = answer.find("result");
    if (result == answer.end() || !result->is_object()) __builtin_trap();
    if (result->contains("id") && !UpdateCheckerImpl::messageId(*result)) __builtin_trap();
    const auto buttons = result->find("buttons");
    if (buttons == result->end() || !buttons->is_array() || buttons->empty() ||
        buttons->size() > static_cast<size_t>(UpdateCheckerImpl::kMaxButtons))
        __builtin_trap();
    for (const nlohmann::json& button : *buttons) {
        if (!button.is_object() || !button.at("title").is_string() || !button.at("action").is_string())
            __builtin_trap();
    }
    return true;
}

}  // namespace kavren::fuzz
