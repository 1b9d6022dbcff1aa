#pragma once
// Runs the actions of every node. An action added during a frame first steps in the next one.
// Finished actions are stopped and released; removing a node's actions while they step is safe.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt, uint64_t frame);

private:
    struct Entry {
        Action* action = nullptr;  // retained
        uint64_t addedInFrame = 0;
        bool removed = false;
        bool stopped = false;
    };
    struct TargetEntry {
        Node* target = nullptr;  // retained while it has actions
        std::vector<Entry> actions;
        bool paused = false;
    };
    void purge(TargetEntry& entry);
    // During a pass a removed action is stopped at once, so nothing of it runs later in the pass.
    void markRemoved(Entry& e);

    std::vector<TargetEntry*> _order;  // first-come order of targets
    std::unordered_map<const Node*, TargetEntry*> _targets;
    bool _updating = false;
};

}  // namespace engine
