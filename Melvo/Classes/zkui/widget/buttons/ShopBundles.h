#pragma once
// Where the shop cards learn what a bundle holds: the owner installs a source that maps a bundle
// id to its items (a prop name and an amount each). Without a source, or for an unknown id, a
// bundle holds nothing. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace zkui {

struct ShopItem {
    std::string prop;
    int amount = 0;
};

using ShopBundleSource = std::function<std::vector<ShopItem>(const std::string& bundleId)>;

// An empty source forgets the installed one.
void setShopBundleSource(ShopBundleSource source);
std::vector<ShopItem> getShopBundleItems(const std::string& bundleId);
// The text a card shows for an item: the number for coins, "x<amount>" for any other prop.
std::string formatShopItemAmount(const ShopItem& item);

}  // namespace zkui
