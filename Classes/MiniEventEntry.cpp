#include "Classes/MiniEventEntry.h"

void MiniEventEntry::collectItems(int, float, const engine::Vec2&, std::function<void()> then) {
    // No badge is ever made while no event exists; should one be, it has nothing to collect.
    if (then) then();
}
