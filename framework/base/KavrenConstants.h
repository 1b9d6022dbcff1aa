#pragma once
// The framework's fixed texts: the legal pages, the feedback and file-service endpoints, the
// feedback signing key, the easter-egg texts and the rights notice. The signing key is a build
// setting (GAME_MD5_KEY), defined in one place and never logged.
#include <string>

namespace kavren {

inline constexpr const char* kPrivacyUrl = "https://www.zarvick.example/privacy.html";
inline constexpr const char* kTermsUrl = "https://www.zarvick.example/useragreement.html";
inline constexpr const char* kFeedbackUrl = "https://feedback.zarvick.example/api/v2/feedbackinsert";
inline constexpr const char* kGetTokenUrl = "https://files.zarvick.example/api/v1/token";
inline constexpr const char* kUploadFileUrl = "https://files.zarvick.example/api/v1/upload";
inline constexpr const char* kPreUploadFileUrl = "https://files.zarvick.example/api/v1/preUpload";

// The key the feedback feature mixes into the MD5 signature of its messages.
extern const char* const kMd5Key;
// The app's key for the file service's upload token (build setting GAME_FEEDBACK_API_KEY); never
// logged.
extern const char* const kFeedbackApiKey;

inline constexpr const char* kEasterEggLogo = "ZARVICK";
inline constexpr const char* kEasterEggPoem =
    "Seek with patience, look with wonder:\neach picture keeps a secret for the curious eye.";

// Localisation key of the rights notice; its text holds "<Year>".
inline constexpr const char* kCopyrightKey = "COPYRIGHT";

// The localised rights notice with every "<Year>" replaced by `year`.
std::string COPYRIGHT_FORMAT(const std::string& year);

}  // namespace kavren
