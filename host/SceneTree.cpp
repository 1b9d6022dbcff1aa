/*
 * Prints a node tree as indented text, one line per node in depth-first order, each parent above
 * its children, through a recursion that appends to a single string.
 */
#include "host/SceneTree.h"

#include <cstdio>

#include "engine/scene/Node.h"

namespace host {

namespace {
void describe(const engine::Node* node, int depth, std::string& out) {
    char line[256];
    const auto& p = node->getPosition();
    const auto& s = node->getContentSize();
    // `%*s` pads an empty string to depth * 2 columns, so depth 3 starts with six spaces.
    std::snprintf(line, sizeof line, "%*s%s%s%s (%.1f, %.1f) %.1fx%.1f z=%d%s\n", depth * 2, "",
                  node->getDescription().c_str(), node->getName().empty() ? "" : " #",
                  node->getName().c_str(), p.x, p.y, s.width, s.height, node->getLocalZOrder(),
                  node->isVisible() ? "" : " hidden");
    out += line;
    for (auto* child : node->getChildren()) describe(child, depth + 1, out);
}
}  // namespace

std::string describeTree(const engine::Node* root) {
    std::string out;
    if (root) describe(root, 0, out);
    else out = "(no running scene)\n";
    return out;
}

}  // namespace host
