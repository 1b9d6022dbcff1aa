#pragma once
// The code the file_answer fuzz target runs on one input, shared with the seed-corpus test so that
// both drive exactly the same paths. The input is the text of a file-service answer, read the
// ways the feedback form reads it: as the upload-token answer, as the pre-upload answer (after a
// request that succeeded and after one that failed) and as the upload answer. What the readers
// make of it must agree with the text (a stored picture's URL is the answer's "data"."url" or
// empty, a failed request never counts as stored, a token read is the answer's), else the target
// traps. Returns whether any reader takes the answer as a success: a token, a stored picture, or
// an uploaded one.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/base/Json.h"
#include "framework/feedback/FeedbackDialog.h"

namespace kavren::fuzz {

inline bool fuzzFileServiceAnswer(const uint8_t* data, size_t size) {
    using Outcome = FeedbackDialog::PreUploadOutcome;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    auto member = [](const nlohmann::json* value, const char* key) -> const nlohmann::json* {
        if (!value || !value->is_object()) return nullptr;
        auto it = value->find(key);
        return it == value->end() ? nullptr : &*it;
    };
    const nlohmann::json* dataValue = member(&answer, "data");
    const nlohmann::json* urlValue = member(dataValue, "url");
    const std::string expectedUrl = urlValue && urlValue->is_string() ? urlValue->get<std::string>() : std::string();

    std::string token = "kept";
    const bool hasToken = FeedbackDialog::readTokenAnswer(text, token);
    const nlohmann::json* tokenValue = member(dataValue, "token");
    if (hasToken != (tokenValue != nullptr)) __builtin_trap();
    if (token != "kept" && !(tokenValue && tokenValue->is_string() && *tokenValue == token)) __builtin_trap();

    const Outcome afterOk = FeedbackDialog::readPreUploadAnswer(true, text);
    const Outcome afterFailure = FeedbackDialog::readPreUploadAnswer(false, text);
    if (afterFailure.kind == Outcome::Kind::Stored) __builtin_trap();
    if (afterOk.kind == Outcome::Kind::Stored && afterOk.url != expectedUrl) __builtin_trap();

    std::string url = "none";
    const bool uploaded = FeedbackDialog::readUploadAnswer(true, text, url);
    if (uploaded && url != expectedUrl) __builtin_trap();
    std::string never;
    if (FeedbackDialog::readUploadAnswer(false, text, never)) __builtin_trap();
    return hasToken || afterOk.kind == Outcome::Kind::Stored || uploaded;
}

}  // namespace kavren::fuzz
