#pragma once
// The framework's fixed texts: the legal pages, the feedback and file-service endpoints, the
// feedback signing key, the easter-egg texts and the rights notice. The signing key is a build
// setting (GAME_MD5_KEY), defined in one place and never logged.
//
// The endpoints are absolute addresses fixed at their first use (thread safe): the service's base
// "https://<host>/" (build settings GAME_FEEDBACK_HOST and GAME_FILES_HOST), which the environment
// variables GAME_FEEDBACK_BASE_URL and GAME_FILES_BASE_URL override under the rules of
// framework/net/BaseAddress.h, followed by the path.
#include <string>
#include <string_view>

namespace kavren {

inline constexpr const char* kPrivacyUrl = "https://www.zarvick.example/privacy.html";
inline constexpr const char* kTermsUrl = "https://www.zarvick.example/useragreement.html";

// Reads like a constant string.
class ServiceUrl {
public:
    enum class Endpoint { Feedback, GetToken, PreUpload, Upload };
    explicit constexpr ServiceUrl(Endpoint endpoint) : _endpoint(endpoint) {}
    const std::string& str() const;
    const char* c_str() const { return str().c_str(); }
    operator const std::string&() const { return str(); }

private:
    Endpoint _endpoint;
};

inline constexpr ServiceUrl kFeedbackUrl{ServiceUrl::Endpoint::Feedback};
inline constexpr ServiceUrl kGetTokenUrl{ServiceUrl::Endpoint::GetToken};
inline constexpr ServiceUrl kPreUploadFileUrl{ServiceUrl::Endpoint::PreUpload};
inline constexpr ServiceUrl kUploadFileUrl{ServiceUrl::Endpoint::Upload};

inline bool operator==(const ServiceUrl& url, std::string_view text) { return url.str() == text; }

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
