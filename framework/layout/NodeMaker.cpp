/*
 * Builds a tree of nodes from a JSON layout description. makeNode() asks the custom maker, then
 * the installed kit table, then the common types; it attaches the result to its parent, calls
 * itself for the children and finally applies the common keys. The XML entry points convert their
 * input to JSON and hand it to the same method. Errors are logged and caught per element, so a bad
 * child does not stop its siblings.
 */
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
#include "framework/layout/LayoutMembers.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/XmlToJson.h"

namespace kavren {

namespace {

// Far below the default z of 0, so the picture sorts behind the element's other children unless
// one is given an even lower z.
constexpr int kBackgroundZOrder = -100;

// Missing values are filled from earlier ones: 10, 20 gives {10, 20, 10, 20} and 10, 20, 30 gives
// {10, 20, 30, 20}. Values after the fourth are ignored.
engine::ui::Margin marginOf(const std::vector<float>& v) {
    switch (v.size()) {
        case 0: return {};
        case 1: return {v[0], v[0], v[0], v[0]};
        case 2: return {v[0], v[1], v[0], v[1]};
        case 3: return {v[0], v[1], v[2], v[1]};
        default: return {v[0], v[1], v[2], v[3]};
    }
}

// Only widgets carry a layout parameter; for other nodes the key has no effect.
void applyMargin(engine::Node* node, const nlohmann::json& element) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget) return;
    std::vector<float> values;
    parseFloats(getString(element, "margin"), values);
    auto* parameter = engine::ui::LinearLayoutParameter::create();
    // A margin without readable numbers still installs a fresh parameter, with its default margin.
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
    // The point is used in the node's own coordinates: under a 640 x 960 parent the sprite sits at
    // (320, 480) whatever the node's size. Without a parent getCenter() falls back to the visible
    // size.
    sprite->setPosition(getCenter(node->getParent()));
    node->addChild(sprite, kBackgroundZOrder);
}

}  // namespace

engine::Node* NodeMaker::makeNode(engine::Node* parent, const nlohmann::json& element) {
    // Declared outside the try, so that a failure further down still returns the node made so far.
    engine::Node* node = nullptr;
    try {
        // The custom maker comes first, so it can replace a kit or common type of the same name.
        node = makeCustomNode(element);
        if (!node) node = buildFromTable(installedKitTypes(), *this, parent, element);
        if (!node) node = makeCommonNode(parent, element);
        if (!node) return nullptr;
        // Attached before the children and common keys are handled, because the background and
        // alignment steps look at the parent. If a later step throws, the node stays attached.
        if (parent) parent->addChild(node);

        const LayoutMembers m(element);
        // This only switches the flag on; a false value leaves the node's own setting alone.
        if (readBool(m.cascadeOpacity, true)) node->setCascadeOpacityEnabled(true);

        if (m.size) {
            engine::Size size = readSize(m.size);
            engine::Size visible = getVisibleSize();
            // A negative size means the visible size on that axis: -1 x 100 on a 1280 wide screen
            // becomes 1280 x 100. It is set before the children are made, so they can measure this
            // node.
            if (size.width < 0) size.width = visible.width;
            if (size.height < 0) size.height = visible.height;
            node->setContentSize(size);
        }

        // Pairs each child with its description for the row and column layout. The entry pointers
        // stay valid because the element is not changed meanwhile.
        std::vector<MadeChild> made;
        if (m.children && m.children->is_array()) {
            made.reserve(m.children->size());
            for (const nlohmann::json& entry : *m.children) {
                const std::string_view type = elementTypeName(entry);
                // An action makes no child. It is started on this node at its place in the list,
                // before later children exist and before the common keys are applied.
                if (type == "Action") {
                    if (isPresent(entry, "src"))
                        layoutLinks().runActionFile(node, getString(entry, "src"));
                    else
                        layoutLinks().runActionDescription(node, entry);
                } else if (type != "Animation") {
                    // A child that could not be made is left out of the list; "Animation" entries
                    // are passed over.
                    if (engine::Node* child = makeNode(node, entry)) made.push_back({child, &entry});
                }
            }
        }

        const std::string_view type = elementTypeName(element);
        // Needs the finished children, and runs before the node's own scale, anchor and alignment
        // are set.
        if (type == "Row") layoutRow(node, element, made);
        else if (type == "Column") layoutColumn(node, element, made);

        setCommonProps(node, element);

        if (type == "Button" && readBool(m.mask, false)) layoutLinks().enableClickMask(node);
    } catch (const std::exception& e) {
        // If the custom or kit step threw, node is still null and the common types are not tried.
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
        // A throwing builder is logged and turned into null, so makeNode() stops before attaching
        // anything.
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
    const LayoutMembers m(element);
    // An empty id or a z of 0 leaves what the builder set.
    if (std::string id = readString(m.id); !id.empty()) node->setName(id);
    if (int z = readInt(m.z, 0); z != 0) node->setLocalZOrder(z);
    // A missing image only loses the picture: the element must still be placed and hidden as
    // its other keys say.
    if (m.background) addBackground(node, element);

    // "scale" wins over the per-axis keys: scale 2 with scaleX 3 gives 2 on both axes.
    if (m.scale) {
        node->setScale(readFloat(m.scale, 1));
    } else {
        if (m.scaleX) node->setScaleX(readFloat(m.scaleX, 1));
        if (m.scaleY) node->setScaleY(readFloat(m.scaleY, 1));
    }
    if (m.opacity) node->setOpacity(static_cast<uint8_t>(readInt(m.opacity, 255)));
    if (m.anchor) node->setAnchorPoint(readVec2(m.anchor));
    if (m.color) {
        engine::Color4B c = readColor(m.color);
        // The colour's alpha is dropped here; transparency comes from "opacity".
        node->setColor(engine::Color3B(c.r, c.g, c.b));
    }
    if (m.rotate) node->setRotation(readFloat(m.rotate, 0));
    if (m.visible) node->setVisible(readBool(m.visible, false));
    if (m.ignoreAnchor) node->setIgnoreAnchorPointForPosition(readBool(m.ignoreAnchor, false));
    if (m.margin) applyMargin(node, element);

    // Kept last, since a position worked out from the anchor, the scale and the ignore-anchor flag
    // needs their final values.
    alignNode(node, element);
}

engine::Node* TableNodeMaker::makeCustomNode(const nlohmann::json& element) {
    // Game builders reached this way get a null parent, so they cannot measure it; makeNode()
    // attaches the node afterwards.
    return buildFromTable(installedGameTypes(), *this, nullptr, element);
}

engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path,
                              const nlohmann::json& params, NodeMaker& maker) {
    nlohmann::json description = xmlToJson(path, params);
    // A null description ends the call before the maker is used, so the parent is left untouched.
    if (description.is_null()) return nullptr;
    return maker.makeNode(parent, description);
}

engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path,
                              const nlohmann::json& params) {
    // The maker lives only for this call, so a builder must not keep the reference it is given.
    TableNodeMaker maker;
    return makeNodeWithXml(parent, path, params, maker);
}

engine::Node* makeNodeWithXmlData(engine::Node* parent, const std::string& xmlText,
                                  const nlohmann::json& params, NodeMaker& maker) {
    // Takes the XML text itself instead of a path; from here on the steps are the same.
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
