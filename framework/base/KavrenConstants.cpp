/*
 * Supplies the texts that depend on the build or on run-time lookups: two keys taken from macros,
 * the service addresses and the rights notice. The addresses are built together on the first
 * `str()` call and then served from one static array, while the notice is assembled anew on each
 * call.
 */
#include "framework/base/KavrenConstants.h"

#include <array>
#include <cstdlib>

#include "framework/net/BaseAddress.h"
#include "framework/strings/StringTables.h"

#ifndef GAME_MD5_KEY
#error "GAME_MD5_KEY must come from the build (CMake cache variable GAME_MD5_KEY)"
#endif
#if !defined(GAME_FEEDBACK_HOST) || !defined(GAME_FILES_HOST)
#error "GAME_FEEDBACK_HOST and GAME_FILES_HOST must come from the build (CMake cache variables)"
#endif
#ifndef GAME_FEEDBACK_API_KEY
#error "GAME_FEEDBACK_API_KEY must come from the build (CMake cache variable GAME_FEEDBACK_API_KEY)"
#endif

namespace kavren {

const char* const kMd5Key = GAME_MD5_KEY;
const char* const kFeedbackApiKey = GAME_FEEDBACK_API_KEY;

const std::string& ServiceUrl::str() const {
    static const std::array<std::string, 4> urls = [] {
        // The paths below are appended without a separator, which is why the default bases end in
        // a slash.
        const std::string feedback = resolveBaseAddress("GAME_FEEDBACK_BASE_URL", std::getenv("GAME_FEEDBACK_BASE_URL"),
                                                        "https://" GAME_FEEDBACK_HOST "/");
        const std::string files = resolveBaseAddress("GAME_FILES_BASE_URL", std::getenv("GAME_FILES_BASE_URL"),
                                                     "https://" GAME_FILES_HOST "/");
        return std::array<std::string, 4>{feedback + "api/v2/feedbackinsert", files + "api/v1/token",
                                          files + "api/v1/preUpload", files + "api/v1/upload"};
    }();
    // The enumerator's value is the index, so the array must keep the order of `Endpoint`: Upload
    // is 3 and picks "api/v1/upload".
    return urls[static_cast<size_t>(_endpoint)];
}

std::string COPYRIGHT_FORMAT(const std::string& year) {
    static constexpr std::string_view kPlaceholder = "<Year>";
    std::string text = L_STR(kCopyrightKey);
    // Scanning on after the inserted year, so a year that itself holds "<Year>" cannot loop.
    for (size_t pos = text.find(kPlaceholder); pos != std::string::npos;
         pos = text.find(kPlaceholder, pos + year.size())) {
        // With the placeholder at index 2 and the year "2024", the next search starts at 6.
        text.replace(pos, kPlaceholder.size(), year);
    }
    return text;
}

}  // namespace kavren
