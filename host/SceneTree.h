#pragma once
// Text picture of a node tree for the host's output.
#include <string>

namespace engine { class Node; }

namespace host {
std::string describeTree(const engine::Node* root);
}
