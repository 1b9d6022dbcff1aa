#pragma once
// Small readers shared by the home suites.
#include <string>
#include <vector>

#include "Classes/Daisy.h"
#include "engine/scene/Node.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/spine/ZarvickSpine.h"

namespace home_test {

// The direct children of `parent` of type T, in order.
template <class T>
std::vector<T*> childrenOf(engine::Node* parent) {
    std::vector<T*> found;
    for (engine::Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

// What the dog shows on its track; "" when nothing plays.
inline std::string playing(const Daisy* dog) {
    engine::spine::TrackEntry* entry = dog->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack);
    return entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
}

}  // namespace home_test
