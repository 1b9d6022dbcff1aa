#include "framework/scene/TransitionKeepList.h"

#include <algorithm>
#include <vector>

#include "framework/effects/Motion.h"

namespace kavren {
namespace {

std::vector<engine::Node*>& keptNodes() {
    static std::vector<engine::Node*> nodes;
    return nodes;
}

// The top of the tree `node` stands in (its scene while it is shown).
const engine::Node* rootOf(const engine::Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

}  // namespace

void TransitionKeepList::add(engine::Node* node) {
    if (!node || contains(node)) return;
    keptNodes().push_back(node);
}

void TransitionKeepList::remove(engine::Node* node) {
    auto& nodes = keptNodes();
    auto it = std::find(nodes.begin(), nodes.end(), node);
    if (it != nodes.end()) nodes.erase(it);
}

bool TransitionKeepList::contains(const engine::Node* node) {
    const auto& nodes = keptNodes();
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

size_t TransitionKeepList::size() { return keptNodes().size(); }

void TransitionKeepList::moveInto(engine::Scene* scene) {
    if (!scene) return;
    const std::vector<engine::Node*> nodes = keptNodes();
    for (engine::Node* node : nodes) {
        // Off the list first: a node that lists itself again as it enters stays listed.
        remove(node);
        engine::RefPtr<engine::Node> hold(node);
        // A node in no tree is simply added: its position is already one in its new parent.
        const bool placed = node->getParent() != nullptr;
        const engine::Vec2 oldDisplacement = rootOf(node)->getPosition();
        resetParent(node, scene);
        if (!placed || node->getParent() != scene) continue;
        // Scenes only move during a transition: take both displacements out.
        node->setPosition(node->getPosition() + scene->getPosition() - oldDisplacement);
    }
}

}  // namespace kavren
