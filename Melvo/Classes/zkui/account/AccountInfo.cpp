#include "Melvo/Classes/zkui/account/AccountInfo.h"

#include <cstdint>
#include <limits>

#include "bridge/Melvo.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"

namespace zkui {

namespace {

// A number that does not fit the field counts as missing, as any other bad value does.
template <class T>
void readNumber(const nlohmann::json& object, const char* key, T& field) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return;
    if (it->is_number_float()) {
        double value = it->template get<double>();
        if (kavren::detail::fitsIn<T>(value)) field = static_cast<T>(value);
    } else if (it->is_number_unsigned()) {
        uint64_t value = it->template get<uint64_t>();
        if (value <= static_cast<uint64_t>(std::numeric_limits<T>::max())) field = static_cast<T>(value);
    } else {
        int64_t value = it->template get<int64_t>();
        if (value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max())
            field = static_cast<T>(value);
    }
}

void readText(const nlohmann::json& object, const char* key, std::string& field) {
    auto it = object.find(key);
    if (it != object.end() && it->is_string()) field = it->get<std::string>();
}

}  // namespace

const char* accountTypeName(int type) {
    switch (type) {
        case kAccountFacebook: return "facebook";
        case kAccountApple: return "apple";
        case kAccountGoogle: return "google";
        default: return "anonymous";
    }
}

int socialPlatformOf(int type) {
    switch (type) {
        case kAccountFacebook: return melvo::kSocialPlatform::kFacebook;
        case kAccountApple: return melvo::kSocialPlatform::kApple;
        case kAccountGoogle: return melvo::kSocialPlatform::kGoogle;
        default: return 99;
    }
}

void AccountInfo::readFrom(const nlohmann::json& object) {
    if (!object.is_object()) return;
    readNumber(object, "id", id);
    readText(object, "token", token);
    readText(object, "name", name);
    readText(object, "avatar", avatar);
    int32_t typeValue = type;
    readNumber(object, "type", typeValue);
    type = static_cast<AccountType>(typeValue);
    readNumber(object, "ts", ts);
}

nlohmann::json AccountInfo::toJson() const {
    return {{"id", id}, {"token", token}, {"name", name}, {"avatar", avatar}, {"type", static_cast<int32_t>(type)},
            {"ts", ts}};
}

std::string getAccountFile() { return engine::FileUtils::getInstance()->getWritablePath() + "guid"; }

}  // namespace zkui
