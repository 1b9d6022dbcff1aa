#pragma once
// Mini events with steps of the test's choice, held by the manager without files, and a search
// of the nodes a payout leaves about the scene.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "engine/base/Ref.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Node.h"

namespace event_test {

inline MiniEventReward step(int goal, int kind, int coins) { return {goal, kind, {{0, coins}}}; }

inline int64_t now() { return static_cast<int64_t>(engine::Clock::systemSeconds()); }

// An event with these steps starting at `start` (a minute ago by default), `found` items in,
// made the manager's active one.
inline engine::RefPtr<MiniEvent> holdEvent(std::vector<MiniEventReward> steps, int found = 0,
                                           int64_t start = now() - 60) {
    auto event = engine::adoptRef(new MiniEvent());
    event->setConfig({MiniEventConfig::kDefaultHours, std::move(steps)});
    event->setStartTime(start);
    event->addFoundCount(found);
    MiniEventManager::shared()->setActiveEvent(event.get());
    return event;
}

// Nodes of type T at any depth below `root`, with the name when one is given.
template <class T>
void collectNodes(engine::Node* root, const std::string& name, std::vector<T*>& out) {
    if (!root) return;
    for (engine::Node* child : root->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child))
            if (name.empty() || child->getName() == name) out.push_back(typed);
        collectNodes(child, name, out);
    }
}
template <class T>
std::vector<T*> all(engine::Node* root, const std::string& name = "") {
    std::vector<T*> out;
    collectNodes(root, name, out);
    return out;
}

}  // namespace event_test
