#pragma once
// The layout builder: turns a layout description (see XmlToJson.h) into a node tree.
// A maker builds one node per element through a chain of links (the game's own types in
// `makeCustomNode`, then the kit's types, then the framework's `makeCommonNode`), adds it to its
// parent, builds its children, arranges rows and columns and applies the common keys ("id",
// "z", "background", scales, "opacity", "anchor", "color", "rotate", "visible",
// "ignoreAnchor", "margin") and the alignment ("position", or "align" with offsets and safe
// insets). Makers have no state: make one on the stack per build.
// Nothing throws to the caller: an element whose build fails keeps what was done before the
// failure, and its parent goes on with its other children. Main thread only.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "framework/layout/containers/Packing.h"

namespace engine {
class ClippingNode;
}

namespace kavren {

class FlatButton;

// Values of "align".
enum class AlignType : int {
    None = 0,
    LeftBottom = 1,
    Left = 2,
    LeftTop = 3,
    Bottom = 4,
    Center = 5,
    Top = 6,
    RightBottom = 7,
    Right = 8,
    RightTop = 9,
};

class NodeMaker {
public:
    virtual ~NodeMaker() = default;

    // The element with its subtree, added to `parent` when that is not null; null when no link
    // knows the element's type (nothing is added and no child is built).
    virtual engine::Node* makeNode(engine::Node* parent, const nlohmann::json& element);
    // A new node of a type the concrete maker knows, added to no parent, or null.
    virtual engine::Node* makeCustomNode(const nlohmann::json& element) = 0;
    // The alignment named by the text of `key`; None for a missing or unlisted name.
    virtual AlignType getAlignType(const nlohmann::json& element, const std::string& key);
    virtual void alignNode(engine::Node* node, const nlohmann::json& element);
    // The common keys in order, then alignNode.
    virtual void setCommonProps(engine::Node* node, const nlohmann::json& element);

    // The framework's element types (see ElementTypes.h); null for any other type, and when
    // making the node fails or throws.
    engine::Node* makeCommonNode(engine::Node* parent, const nlohmann::json& element);

    // The "Clip" element (see elements/ClipElement.h); `parent` is not used.
    engine::ClippingNode* createClip(engine::Node* parent, const nlohmann::json& element);

    // The "Button" element's keys applied to `button` (see elements/ButtonElement.h); also used
    // by the kit's and the game's own button types. Null does nothing.
    static void setFlatButtonProps(FlatButton* button, const nlohmann::json& element);
};

// The maker of the builds that name none: its first link makes the game's installed types
// (installElementTables), the same types as the game's kavren::CustomNodeMaker.
class TableNodeMaker : public NodeMaker {
public:
    engine::Node* makeCustomNode(const nlohmann::json& element) override;
};

// The layout file (or XML text) converted with `params` and built by a TableNodeMaker (the
// game's types), or by `maker`. The root is added to `parent` when that is not null, else it is autoreleased and the
// caller must keep it. Null when the XML does not convert or no link knows the root's type.
engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path,
                              const nlohmann::json& params);
engine::Node* makeNodeWithXml(engine::Node* parent, const std::string& path,
                              const nlohmann::json& params, NodeMaker& maker);
engine::Node* makeNodeWithXmlData(engine::Node* parent, const std::string& xmlText,
                                  const nlohmann::json& params);
engine::Node* makeNodeWithXmlData(engine::Node* parent, const std::string& xmlText,
                                  const nlohmann::json& params, NodeMaker& maker);

// Whether the current language reads right to left (Arabic, Hebrew, Persian, Urdu).
bool isRightToLeftLanguage();

}  // namespace kavren
