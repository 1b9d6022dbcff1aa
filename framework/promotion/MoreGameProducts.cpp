/*
 * Keeps a fixed table of apps and answers lookups by type or by package name, with an empty string
 * when nothing matches. The map is filled during static initialisation and only read afterwards,
 * so static initialisers in other source files must not count on it being ready.
 */
#include "framework/promotion/MoreGameProducts.h"

namespace {

// Placeholder rows; every build supplies its own apps, ids and schemes.
constexpr const char* kUtmSource = "zindle_game";
constexpr const char* kUtmMedium = "cross_promotion";

std::unordered_map<kMoreGameProductType, Product> initMoreGameProducts() {
    struct Row {
        const char* appleId;
        const char* packageName;
        const char* fbScheme;
    };
    static constexpr Row kRows[] = {
        {"1000000001", "com.zindle.hiddenmanor", "fb100000000000001"},
        {"1000000002", "com.zindle.seekandfind", "fb100000000000002"},
        {"1000000003", "com.zindle.mysterytown", "fb100000000000003"},
        {"1000000004", "com.zindle.wordgarden", "fb100000000000004"},
        {"1000000005", "com.zindle.jigsawtrip", "fb100000000000005"},
        {"1000000006", "com.zindle.tilematch", "fb100000000000006"},
        {"1000000007", "com.zindle.spotdiff", "fb100000000000007"},
        {"1000000008", "com.zindle.colorbook", "fb100000000000008"},
    };
    std::unordered_map<kMoreGameProductType, Product> products;
    // A row's position is its type, so the rows must stay in enum order: the first becomes
    // kMoreGameProduct0, and inserting one in the middle shifts all later types.
    int type = 0;
    for (const Row& row : kRows) {
        const auto key = static_cast<kMoreGameProductType>(type++);
        products[key] = Product{key, row.appleId, row.packageName, "100000001", kUtmSource, kUtmMedium, row.fbScheme};
    }
    return products;
}

}  // namespace

const std::unordered_map<kMoreGameProductType, Product> kMoreGameProducts = initMoreGameProducts();

std::string getMoreGameProductUrl(kMoreGameProductType type, const std::string& campaign) {
    auto it = kMoreGameProducts.find(type);
    if (it == kMoreGameProducts.end()) return "";
    const Product& product = it->second;
    // "%3D" and "%26" are an escaped '=' and '&', which keep the three utm fields inside the
    // single referrer parameter. A raw '&' in the campaign would end that parameter, so callers
    // must pass it already encoded.
    return std::string(kMoreGameStoreUrl) + "id=" + product._packageName + "&referrer=utm_source%3D" +
           product._utmSource + "%26utm_medium%3D" + product._utmMedium + "%26utm_campaign%3D" + campaign;
}

std::string getProductPackageName(kMoreGameProductType type) {
    auto it = kMoreGameProducts.find(type);
    return it == kMoreGameProducts.end() ? "" : it->second._packageName;
}

std::string getFbInfoByPackageName(const std::string& packageName) {
    // The map is keyed by type, so this is a scan in unspecified order; package names must be
    // unique for a stable answer.
    for (const auto& [type, product] : kMoreGameProducts)
        if (product._packageName == packageName) return product._fbScheme;
    return "";
}
