/*
 * Keeps retained actions in one list per node and steps them once per update. addAction starts an
 * action at once and stamps it with the frame count, and update walks the nodes in order of
 * arrival. While update runs, _updating makes removals mark entries instead of erasing them, so
 * indices and TargetEntry pointers stay valid; purge erases the marked entries after the pass.
 * Outside a pass a removal purges straight away. _targets and _order hold the same TargetEntry
 * pointers, one for lookup and one for order, so both must change together.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Director.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto it = _targets.find(target);
    TargetEntry* entry;
    if (it == _targets.end()) {
        entry = new TargetEntry;
        entry->target = target;
        // The paused argument counts for a new target alone; a target that already has actions
        // keeps its current state.
        entry->paused = paused;
        target->retain();
        _targets[target] = entry;
        _order.push_back(entry);
    } else {
        entry = it->second;
    }
    action->retain();
    // Listed before it starts, so code run by startWithTarget can already find the action by its
    // tag.
    entry->actions.push_back({action, Director::getInstance()->getFrameCount(), false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto* entry : _order)
        for (auto& e : entry->actions)
            if (e.action == action && !e.removed) {
                markRemoved(e);
                if (!_updating) purge(*entry);
                return;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (auto& e : it->second->actions) markRemoved(e);
    if (!_updating) purge(*it->second);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (auto& e : it->second->actions)
        if (!e.removed && e.action->getTag() == tag) { markRemoved(e); break; }
    if (!_updating) purge(*it->second);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (auto& e : it->second->actions)
        if (e.action->getTag() == tag) markRemoved(e);
    if (!_updating) purge(*it->second);
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    // The targets are copied first because purge erases from _order.
    for (auto* entry : _order) targets.push_back(entry->target);
    for (auto* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return nullptr;
    // An action marked during a pass stays in the list until purge, so the flag has to be tested
    // here.
    for (auto& e : it->second->actions)
        if (!e.removed && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second->actions.begin(), it->second->actions.end(),
                                             [](const Entry& e) { return !e.removed; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto* entry : _order) n += getNumberOfRunningActionsInTarget(entry->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second->paused = false;
}

void ActionManager::markRemoved(Entry& e) {
    if (e.removed) return;
    // Set before stop(), so a removal made from inside stop() returns early. Outside a pass,
    // stop() is left to purge.
    e.removed = true;
    if (_updating) {
        e.stopped = true;
        e.action->stop();
    }
}

// Drops removed entries; releasing the last action may release the target and so the entry.
void ActionManager::purge(TargetEntry& entry) {
    // Split by whether markRemoved has already called stop(): dropped actions still need it,
    // stopped ones just need the release.
    std::vector<Action*> dropped, stopped;
    auto& v = entry.actions;
    for (auto it = v.begin(); it != v.end();) {
        if (it->removed) {
            (it->stopped ? stopped : dropped).push_back(it->action);
            it = v.erase(it);
        } else {
            ++it;
        }
    }
    bool empty = v.empty();
    Node* target = entry.target;
    // Both containers let go of the entry before the stop() and release() calls below, which may
    // call back into the manager. The entry is gone after the delete, hence the copies of empty
    // and target.
    if (empty) {
        _targets.erase(target);
        _order.erase(std::find(_order.begin(), _order.end(), &entry));
        delete &entry;
    }
    for (auto* a : dropped) {
        a->stop();
        a->release();
    }
    for (auto* a : stopped) a->release();
    // Released last, since stop() may still use the node.
    if (empty) target->release();
}

void ActionManager::update(float dt, uint64_t frame) {
    _updating = true;
    // Targets added during this pass wait for the next frame, like their actions.
    std::vector<TargetEntry*> order = _order;
    for (auto* entry : order) {
        if (entry->paused) continue;
        entry->target->retain();  // an action may remove its own node
        for (size_t i = 0; i < entry->actions.size(); ++i) {
            // A copy, since step() may add an action to this target and reallocate the vector. An
            // action added in frame 10 is skipped by the update for frame 10 and first steps in
            // the one for frame 11.
            Entry e = entry->actions[i];
            if (e.removed || e.addedInFrame >= frame) continue;
            e.action->retain();
            e.action->step(dt);
            if (e.action->isDone()) {
                // Mark by pointer: stepping may have appended to the list.
                for (auto& x : entry->actions)
                    if (x.action == e.action) x.removed = true;
            }
            e.action->release();
            // A step may pause its own target; the actions after it then wait.
            if (entry->paused) break;
        }
        entry->target->release();
    }
    // Cleared before purging, so a removal made from a stop() inside purge takes effect at once.
    // Finished actions get their stop() there, as they were marked without the stopped flag.
    _updating = false;
    for (auto* entry : std::vector<TargetEntry*>(_order)) {
        bool any = std::any_of(entry->actions.begin(), entry->actions.end(), [](const Entry& e) { return e.removed; });
        if (any) purge(*entry);
    }
}

}  // namespace engine
