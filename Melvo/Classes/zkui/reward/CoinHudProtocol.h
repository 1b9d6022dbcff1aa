#pragma once
// What the kit needs of the game's coin display: where its coin icon is on screen, and a way to
// tell it that flying coins are on their way. The game's display implements it; the flying coins
// of RewardAnimation land on `findCurrent()`.
#include "engine/base/Types.h"

namespace zkui {

// Node name of the game's coin display, by which `findCurrent()` finds it.
inline constexpr const char* kCoinHudName = "coin_hud";

class CoinHudProtocol {
public:
    virtual ~CoinHudProtocol() = default;

    // The coin icon's position in world coordinates.
    virtual engine::Vec2 getCoinIconWorldPosition() = 0;
    // `count` coins carrying `amount` arrive after `delay` seconds.
    virtual void showCoinCollect(int amount, int count, float delay) = 0;

    // The running scene's descendant named kCoinHudName, seen through this interface; null when
    // no scene runs, nothing has the name, or the node is not a coin display. Defined by the game
    // beside its display (every link of the kit takes the game's library).
    static CoinHudProtocol* findCurrent();
};

}  // namespace zkui
