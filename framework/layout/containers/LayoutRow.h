#pragma once
// A row that mirrors its children horizontally in a right-to-left language. The layout builder
// arranges a "Row" left to right once; at the next drawing the row turns each child around its
// own width: the child's left edge's distance from the row's left side becomes its right edge's
// distance from the row's right side (anchor (1, y) from then on).
// Each child is mirrored once. The row keeps the x it gave each child: a later run (a child
// added, requestLayout) leaves a child standing there alone, and mirrors a child that is new or
// was moved away from it from where it stands now. Runs only while the language reads right to
// left and enableRTL is on. A row of size (0, 0) takes its nearest sized ancestor's size, or the
// visible size, before mirroring. Main thread only.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ChildRef.h"
#include "engine/scene/Node.h"

namespace kavren {

class NodeMaker;

class LayoutRow : public engine::Node {
public:
    LayoutRow() = default;
    ~LayoutRow() override = default;

    bool init() override { return init(true); }
    bool init(bool enableRTL);

    bool isEnableRTL() const { return _enableRTL; }
    void requestLayout() { _dirty = true; }
    // Dirty, the language reads right to left and enableRTL is on.
    bool isLayoutDirty() const;
    // Mirrors the children not yet mirrored where they stand; clears dirty.
    void doLayout();

    // Every form of adding a child ends in this one.
    using engine::Node::addChild;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    void visit() override;

    std::string getDescription() const override { return "LayoutRow"; }

    // The "Row" element: "enableRTL" (default false); the builder arranges its children.
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    struct Mirrored {
        engine::ChildRef<engine::Node> child;  // cleared by the child's removal
        float x = 0;
    };
    void mirror(engine::Node* child, float rowWidth);

    bool _dirty = false;
    bool _enableRTL = true;
    std::vector<Mirrored> _mirrored;
};

}  // namespace kavren
