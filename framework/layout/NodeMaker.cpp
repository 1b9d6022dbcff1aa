#include "framework/layout/NodeMaker.h"
#include "framework/layout/Geometry.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/Widget.h"
#include "framework/base/Json.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/Align.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/LayoutLinks.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/XmlToJson.h"

namespace kavren {

namespace {

constexpr int kBackgroundZOrder = -100;

engine::ui::Margin marginOf(const std::vector<float>& v) {
    switch (v.size()) {
        case 0: return {};
        case 1: return {v[0], v[0], v[0], v[0]};
        case 2: return {v[0], v[1], v[0], v[1]};
        case 3: return {v[0], v[1], v[2], v[1]};
        default: return {v[0], v[1], v[2], v[3]};
    }
}

void applyMargin(engine::Node* node, const nlohmann::json& element) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget) return;
    std::vector<float> values;
    parseFloats(getString(element, "margin"), values);
    auto* parameter = engine::ui::LinearLayoutParameter::create();
    if (!values.empty()) parameter->setMargin(marginOf(values));
    widget->setLayoutParameter(parameter);
}

// Placed at the centre of the node's parent, as layouts of full-screen panels expect.
void addBackground(engine::Node* node, const nlohmann::json& element) {
    std::string name = opt(element, "background", "");
    engine::Sprite* sprite = makeSprite(nullptr, name);
    if (!sprite) {
        engine::logf(engine::LogLevel::Warn, "layout: background image missing: \"%s\"",
                     name.c_str());
        return;
    }
    sprite->setPosition(getCenter(node->getParent()));
    node->addChild(sprite, kBackgroundZOrder);
}

}  // namespace

engine::Node* NodeMaker::makeNode(engine::Node* parent, const nlohmann::json& element) {
    engine::Node* node = nullptr;
    try {
        node = makeCustomNode(element);
        if (!node) node = buildFromTable(installedKitTypes(), *this, parent, element);
        if (!node) node = makeCommonNode(parent, element);
        if (!node) return nullptr;
        if (parent) parent->addChild(node);

        if (getBool(element, "cascadeOpacity", true)) node->setCascadeOpacityEnabled(true);

        if (isPresent(element, "size")) {
            engine::Size size = getSize(element, "size");
            engine::Size visible = getVisibleSize();
            if (size.width < 0) size.width = visible.width;
            if (size.height < 0) size.height = visible.height;
            node->setContentSize(size);
        }

        std::vector<MadeChild> made;
        auto children = element.find("children");
        if (children != element.end() && children->is_array()) {
            for (const nlohmann::json& entry : *children) {
                const std::string_view type = elementTypeName(entry);
                if (type == "Action") {
                    if (isPresent(entry, "src"))
                        layoutLinks().runActionFile(node, getString(entry, "src"));
                    else
                        layoutLinks().runActionDescription(node, entry);
                } else if (type != "Animation") {
                    if (engine::Node* child = makeNode(node, entry)) made.push_back({child, &entry});
                }
            }
        }

        const std::string_view type = elementTypeName(element);
        if (type == "Row") layoutRow(node, element, made);
        else if (type == "Column") layoutColumn(node, element, made);

        setCommonProps(node, element);

        if (type == "Button" && getBool(element, "mask", false)) layoutLinks().enableClickMask(node);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "layout: building \"%s\" failed: %s",
                     elementType(element).c_str(), e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Warn, "layout: building \"%s\" failed",
                     elementType(element).c_str());
    }
    return node;
}

engine::Node* NodeMaker::makeCommonNode(engine::Node* parent, const nlohmann::json& element) {
    ElementBuilder build = findElementType(commonElementTypes(), elementTypeName(element));
    if (!build) {
        // The last link of the chain: nobody knows this type.
        engine::logf(engine::LogLevel::Warn, "layout: unknown element type \"%s\"", elementType(element).c_str());
        return nullptr;
    }
    try {
        return build(*this, parent, element);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "layout: making \"%s\" failed: %s",
                     elementType(element).c_str(), e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Warn, "layout: making \"%s\" failed",
                     elementType(element).c_str());
    }
    return nullptr;
}

void NodeMaker::setCommonProps(engine::Node* node, const nlohmann::json& element) {
    if (!node) return;
    if (std::string id = getString(element, "id"); !id.empty()) node->setName(id);
    if (int z = getInt(element, "z", 0); z != 0) node->setLocalZOrder(z);
    // A missing image only loses the picture: the element must still be placed and hidden as
    // its other keys say.
    if (isPresent(element, "background")) addBackground(node, element);

    if (isPresent(element, "scale")) {
        node->setScale(getFloat(element, "scale", 1));
    } else {
        if (isPresent(element, "scaleX")) node->setScaleX(getFloat(element, "scaleX", 1));
        if (isPresent(element, "scaleY")) node->setScaleY(getFloat(element, "scaleY", 1));
    }
    if (isPresent(element, "opacity")) node->setOpacity(static_cast<uint8_t>(getInt(element, "opacity", 255)));
    if (isPresent(element, "anchor")) node->setAnchorPoint(getVec2(element, "anchor"));
    if (isPresent(element, "color")) {
        engine::Color4B c = getColor(element, "color");
        node->setColor(engine::Color3B(c.r, c.g, c.b));
    }
    if (isPresent(element, "rotate")) node->setRotation(getFloat(element, "rotate", 0));
    if (isPresent(element, "visible")) node->setVisible(getBool(element, "visible", false));
    if (isPresent(element, "ignoreAnchor"))
        node->setIgnoreAnchorPointForPosition(getBool(element, "ignoreAnchor", false));
    if (isPresent(element, "margin")) applyMargin(node, element);

    alignNode(node, element);
}

engine::Node* TableNodeMaker::makeCustomNode(const nlohmann::json& element) {
    return buildFromTable(installedGameTypes(), *this, nullptr, element);
}

engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path,
                              const nlohmann::json& params, NodeMaker& maker) {
    nlohmann::json description = xmlToJson(path, params);
    if (description.is_null()) return nullptr;
    return maker.makeNode(parent, description);
}

engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path,
                              const nlohmann::json& params) {
    TableNodeMaker maker;
    return makeNodeWithXml(parent, path, params, maker);
}

engine::Node* makeNodeWithXmlData(engine::Node* parent, const std::string& xmlText,
                                  const nlohmann::json& params, NodeMaker& maker) {
    nlohmann::json description = xmlDataToJson(xmlText, params);
    if (description.is_null()) return nullptr;
    return maker.makeNode(parent, description);
}

engine::Node* makeNodeWithXmlData(engine::Node* parent, const std::string& xmlText,
                                  const nlohmann::json& params) {
    TableNodeMaker maker;
    return makeNodeWithXmlData(parent, xmlText, params, maker);
}

}  // namespace kavren
