/*
 * Converts the account record to and from JSON and maps provider types to names and Java-side
 * codes. readFrom lays the usable keys over the current fields, so what the record held before
 * shows through; a caller that wants only the answer's values starts from a fresh record.
 */
#include "Melvo/Classes/zkui/account/AccountInfo.h"

#include <cstdint>

#include "bridge/Melvo.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"

namespace zkui {

namespace {

using kavren::readNumber;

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
    // Read through a plain integer that starts at the current type, so a missing key writes the
    // same type back. A value outside the enum is kept as it is, and accountTypeName then calls it
    // anonymous.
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
