#pragma once
// The game's props at start-up: the process-wide prop store with the coin balance starting at
// 200 on a fresh install (a stored balance is kept), put into the kit's default data stores.
// The application's launch calls it once; a later call finds the same store. Main thread.
namespace zkui {
class PropStore;
}

inline constexpr int kInitialCoins = 200;

zkui::PropStore* setUpDefaultPropStore();
