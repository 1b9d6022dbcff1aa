/*
 * Stores the device facts in one process-wide record and maps language values to codes. Each
 * Device method passes a small lambda to one helper, which runs it on the record under a mutex, so
 * a getter sees a whole value and never a half-written one.
 */
#include "engine/platform/Device.h"

#include <iterator>
#include <mutex>

namespace engine {

namespace {

struct DeviceState {
    int dpi = 480;
    bool astc = false;
    LanguageType language = LanguageType::English;
    std::string appVersion = "1.0.0";
    std::optional<std::vector<int>> safeAreaInsets;
    int safeAreaQueries = 0;
};

// Kept outside DeviceState so that reset can assign a fresh record; a mutex cannot be assigned.
std::mutex& mutex() {
    static std::mutex m;
    return m;
}

DeviceState& state() {
    static DeviceState s;
    return s;
}

// The plain auto return type makes getters hand back copies, which stay valid after the lock is
// released. The mutex is not recursive, so a lambda given here must not call another Device
// method.
template <typename F>
auto locked(F&& f) {
    std::lock_guard lock(mutex());
    return f(state());
}

}  // namespace

const char* languageCode(LanguageType language) {
    static constexpr const char* kCodes[] = {
        "en", "zh", "fr", "it", "de", "es", "nl", "ru", "ko", "ja", "",   "pt", "ar",
        "nb", "pl", "tr", "uk", "ro", "",   "",   "zh_TW", "hi", "vi", "th", "ms", "he",
        "id", "fi", "da", "el", "sv", "rm", "fil", "bn", "kk", "cs", "fa", "ur", "sk",
    };
    auto index = static_cast<int>(language);
    // The table is indexed by the enum's number, so its order must follow LanguageType: 20 gives
    // "zh_TW", 18 gives "". A number cast from outside, such as -1 or 39, also gives "".
    if (index < 0 || index >= static_cast<int>(std::size(kCodes))) return "";
    return kCodes[index];
}

bool isRightToLeft(LanguageType language) {
    switch (language) {
        case LanguageType::Arabic:
        case LanguageType::Hebrew:
        case LanguageType::Persian:
        case LanguageType::Urdu: return true;
        default: return false;
    }
}

int Device::getDPI() { return locked([](DeviceState& s) { return s.dpi; }); }
void Device::setDPI(int dpi) { locked([&](DeviceState& s) { s.dpi = dpi; }); }

bool Device::isAstcSupported() { return locked([](DeviceState& s) { return s.astc; }); }
void Device::setAstcSupported(bool supported) { locked([&](DeviceState& s) { s.astc = supported; }); }

LanguageType Device::getCurrentLanguage() { return locked([](DeviceState& s) { return s.language; }); }
void Device::setCurrentLanguage(LanguageType language) {
    locked([&](DeviceState& s) { s.language = language; });
}

std::string Device::getAppVersion() { return locked([](DeviceState& s) { return s.appVersion; }); }
void Device::setAppVersion(const std::string& version) {
    locked([&](DeviceState& s) { s.appVersion = version; });
}

std::optional<std::vector<int>> Device::getSafeAreaInsets() {
    return locked([](DeviceState& s) {
        // Counted under the same lock as the read, and also when the answer is nullopt.
        ++s.safeAreaQueries;
        return s.safeAreaInsets;
    });
}

void Device::setSafeAreaInsets(std::optional<std::vector<int>> insets) {
    locked([&](DeviceState& s) { s.safeAreaInsets = std::move(insets); });
}

int Device::getSafeAreaInsetQueries() { return locked([](DeviceState& s) { return s.safeAreaQueries; }); }

// Replacing the whole record also sets the count of inset queries back to 0.
void Device::reset() { locked([](DeviceState& s) { s = DeviceState{}; }); }

}  // namespace engine
