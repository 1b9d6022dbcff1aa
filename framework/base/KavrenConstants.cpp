#include "framework/base/KavrenConstants.h"

#include "framework/strings/StringTables.h"

#ifndef GAME_MD5_KEY
#error "GAME_MD5_KEY must come from the build (CMake cache variable GAME_MD5_KEY)"
#endif
#ifndef GAME_FEEDBACK_API_KEY
#error "GAME_FEEDBACK_API_KEY must come from the build (CMake cache variable GAME_FEEDBACK_API_KEY)"
#endif

namespace kavren {

const char* const kMd5Key = GAME_MD5_KEY;
const char* const kFeedbackApiKey = GAME_FEEDBACK_API_KEY;

std::string COPYRIGHT_FORMAT(const std::string& year) {
    static constexpr std::string_view kPlaceholder = "<Year>";
    std::string text = L_STR(kCopyrightKey);
    // Scanning on after the inserted year, so a year that itself holds "<Year>" cannot loop.
    for (size_t pos = text.find(kPlaceholder); pos != std::string::npos;
         pos = text.find(kPlaceholder, pos + year.size())) {
        text.replace(pos, kPlaceholder.size(), year);
    }
    return text;
}

}  // namespace kavren
