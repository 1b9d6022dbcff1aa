#pragma once
// The maker's other apps, for links from the game: per app its Android package name, a store
// link carrying a campaign referrer, and its Facebook scheme. The rows and the store address are
// build configuration (placeholders here, replaced per build). No screen calls these yet.
#include <string>
#include <unordered_map>

#ifndef MORE_GAMES_STORE_URL
#define MORE_GAMES_STORE_URL "https://play.google.com/store/apps/details?"
#endif

enum kMoreGameProductType : int {
    kMoreGameProduct0 = 0,
    kMoreGameProduct1,
    kMoreGameProduct2,
    kMoreGameProduct3,
    kMoreGameProduct4,
    kMoreGameProduct5,
    kMoreGameProduct6,
    kMoreGameProduct7,
};

struct Product {
    kMoreGameProductType _type = kMoreGameProduct0;
    std::string _appleId;
    std::string _packageName;
    std::string _appleProviderToken;
    std::string _utmSource;
    std::string _utmMedium;
    std::string _fbScheme;
};

inline constexpr const char kMoreGameStoreUrl[] = MORE_GAMES_STORE_URL;

// One row per type, built when the library loads and never changed.
extern const std::unordered_map<kMoreGameProductType, Product> kMoreGameProducts;

// The store page of the app with the referrer "utm_source=..&utm_medium=..&utm_campaign=<campaign>"
// as one percent-encoded value; the campaign goes in unchanged. "" for a type without a row.
std::string getMoreGameProductUrl(kMoreGameProductType type, const std::string& campaign);
// "" for a type without a row.
std::string getProductPackageName(kMoreGameProductType type);
// The Facebook scheme of the first row with that package name; "" when none has it.
std::string getFbInfoByPackageName(const std::string& packageName);
