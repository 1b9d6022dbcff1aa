/*
 * Makes the plain nodes of a layout; only the line reads its element, the others ignore it and
 * return what the engine's create gives.
 */
#include "framework/layout/elements/NodeElements.h"

#include "engine/sprite/DrawNode.h"
#include "engine/ui/Widget.h"
#include "framework/layout/ValueReaders.h"

namespace kavren {

engine::Node* buildContainerElement(NodeMaker&, engine::Node*, const nlohmann::json&) {
    return engine::Node::create();
}

engine::Node* buildWidgetElement(NodeMaker&, engine::Node*, const nlohmann::json&) {
    return engine::ui::Widget::create();
}

engine::Node* buildLineElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    engine::DrawNode* line = engine::DrawNode::create(getFloat(element, "width", engine::DrawNode::kDefaultLineWidth));
    // Drawing needs the node, so a failed create ends here; the other builders can hand a null
    // straight on.
    if (!line) return nullptr;
    line->drawLine(getVec2(element, "from"), getVec2(element, "to"), engine::Color4F(getColor(element, "color")));
    return line;
}

}  // namespace kavren
