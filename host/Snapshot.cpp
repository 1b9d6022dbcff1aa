#include "host/Snapshot.h"

#include <cstdio>
#include <fstream>

#include "engine/label/Label.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace host {

namespace {

std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

void draw(const engine::Node* node, float height, std::string& out) {
    if (!node->isVisible()) return;
    const auto& size = node->getContentSize();
    engine::Rect box = node->getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
    float top = height - box.getMaxY();
    char buf[512];
    std::string caption;
    const char* stroke = "#8899aa";
    if (auto* label = dynamic_cast<const engine::Label*>(node)) {
        caption = label->getString();
        stroke = "#2266cc";
    } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        caption = sprite->getResourceName();
        stroke = "#22aa55";
    }
    if (size.width > 0 && size.height > 0) {
        std::snprintf(buf, sizeof buf,
                      "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" "
                      "stroke=\"%s\" stroke-width=\"1\"><title>%s %s</title></rect>\n",
                      box.getMinX(), top, box.size.width, box.size.height, stroke,
                      escape(node->getDescription()).c_str(), escape(node->getName()).c_str());
        out += buf;
    }
    if (!caption.empty()) {
        std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"14\" fill=\"%s\">", box.getMinX() + 2,
                      top + 16, stroke);
        out += buf;
        out += escape(caption);
        out += "</text>\n";
    }
    for (auto* child : node->getChildren()) draw(child, height, out);
}

}  // namespace

std::string snapshotSvg(const engine::Node* scene, float width, float height) {
    char head[256];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                  "viewBox=\"0 0 %.1f %.1f\">\n<rect width=\"100%%\" height=\"100%%\" fill=\"#ffffff\"/>\n",
                  width, height, width, height);
    std::string out = head;
    if (scene) draw(scene, height, out);
    out += "</svg>\n";
    return out;
}

bool writeSnapshot(const engine::Node* scene, float width, float height, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << snapshotSvg(scene, width, height);
    return static_cast<bool>(file);
}

}  // namespace host
