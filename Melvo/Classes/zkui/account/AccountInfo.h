#pragma once
// The player's server account record and its account file. The record is plain data: the
// account id, the session token, the display name and avatar URL, the provider type and the time
// (seconds since the epoch) of the last provider sign-in. Reading from JSON is lenient: a key
// that is missing or of another kind leaves its field as it was. The file "guid" in the writable
// folder holds the record as one MessagePack map; it carries the session token, so it is written
// whole (temporary name, then rename) with owner-only permissions, and never logged.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace zkui {

// Any other value can occur (a server answer, an old file) and counts as none of these.
enum AccountType : int32_t {
    kAccountAnonymous = 0,
    kAccountFacebook = 1,
    kAccountApple = 2,
    kAccountGoogle = 3,
};

// "facebook", "apple", "google"; "anonymous" for every other value.
const char* accountTypeName(int type);
// The Java side's provider code: 1 -> 1, 2 -> 50, 3 -> 51; any other type -> 99.
int socialPlatformOf(int type);

struct AccountInfo {
    int32_t id = 0;
    std::string token;
    std::string name;
    std::string avatar;
    AccountType type = kAccountAnonymous;
    int64_t ts = 0;

    void clear() { *this = AccountInfo(); }

    // Keys "id", "token", "name", "avatar", "type", "ts"; texts only from strings, numbers only
    // from numbers that fit the field.
    void readFrom(const nlohmann::json& object);
    // An object with all six keys.
    nlohmann::json toJson() const;

    bool operator==(const AccountInfo&) const = default;
};

// The engine's writable folder + "guid".
std::string getAccountFile();

}  // namespace zkui
