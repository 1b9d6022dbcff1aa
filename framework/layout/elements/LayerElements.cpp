/*
 * Each builder reads its keys from the JSON element and passes the results straight to an engine
 * create call. The maker and parent go unused: no node is added to a parent here.
 */
#include "framework/layout/elements/LayerElements.h"

#include "engine/scene/Scene.h"
#include "framework/layout/ValueReaders.h"

namespace kavren {

engine::Node* buildColorElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return engine::LayerColor::create(getColor(element, "color"));
}

engine::Node* buildRectElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    const engine::Size size = getSize(element, "size");
    return engine::LayerColor::create(getColor(element, "color"), size.width, size.height);
}

engine::Node* buildGradientColorElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return engine::LayerGradient::create(getColor(element, "stColor"), getColor(element, "endColor"));
}

engine::Node* buildGradientElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    // Presence decides here, so whatever getVec2 reads from a "vec" that is there is passed on,
    // even (0, 0).
    const engine::Vec2 direction = element.contains("vec") ? getVec2(element, "vec") : engine::Vec2(0, -1);
    return engine::LayerGradient::create(getColor(element, "start"), getColor(element, "end"), direction);
}

}  // namespace kavren
