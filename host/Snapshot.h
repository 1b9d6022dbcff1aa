#pragma once
// An SVG picture of a scene so a person can look at a screen: every node as its box in design
// units, sprites with their image names, labels with their text.
#include <string>

namespace engine { class Node; }

namespace host {
std::string snapshotSvg(const engine::Node* scene, float width, float height);
bool writeSnapshot(const engine::Node* scene, float width, float height, const std::string& path);
}
