/*
 * Keeps one replaceable bundle lookup for the whole program and formats the amounts it yields.
 */
#include "Melvo/Classes/zkui/widget/buttons/ShopBundles.h"

#include <utility>

#include "Melvo/Classes/zkui/data/PropStore.h"

namespace zkui {

namespace {
ShopBundleSource& source() {
    // Built on the first call, so a source can be installed even during static initialisation.
    static ShopBundleSource installed;
    return installed;
}
}  // namespace

void setShopBundleSource(ShopBundleSource newSource) { source() = std::move(newSource); }

std::vector<ShopItem> getShopBundleItems(const std::string& bundleId) {
    // Calling an empty std::function would throw.
    if (!source()) return {};
    return source()(bundleId);
}

std::string formatShopItemAmount(const ShopItem& item) {
    if (item.prop == kPropTypeCoin) return std::to_string(item.amount);
    return "x" + std::to_string(item.amount);
}

}  // namespace zkui
