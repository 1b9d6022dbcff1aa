#pragma once
// Where the coin shop was opened from, reported with the shop's statistics.
namespace kavren::exp {

enum IapRoute : int {
    kRouteUnknown = 0,
    kRouteHomeShop = 1,
    kRouteHomeCoinHud = 2,
    kRouteDoneCoinHud = 3,
};

}  // namespace kavren::exp
