#pragma once
// A box that keeps padding around its content child (its first child) and draws an optional
// nine-slice background at its own size. Its size is the child's size plus the padding, cut to
// maxSize (each positive side that is smaller) and grown to minSize (the extra split evenly on
// both sides); a child larger than the room left inside is scaled down uniformly to fit, and is
// placed with its lower-left corner at the padding's lower-left corner.
// Lazy: adding a child or a setter marks it dirty, and it lays out at the next drawing, when the
// child's size changed since the last layout, or when its size is read. A layout run by a size
// read is repeated at the next drawing, so the child ends where the padding puts it even when
// someone placed it between (the layout builder centres children it has measured the box for).
// Only the first child is laid out. Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/sprite/Scale9Sprite.h"

namespace kavren {

class NodeMaker;

class Padding : public engine::Scale9Sprite {
public:
    Padding() = default;
    ~Padding() override = default;

    // No background.
    bool init() override;
    // Background of the frame `frameName` (or else the image file), sliced by `capInsets`;
    // false when neither exists.
    bool init(const std::string& frameName, const engine::Rect& capInsets);
    // Frame first, then the file; a missing image leaves the background as it was.
    void setBackground(const std::string& frameName, const engine::Rect& capInsets);

    // (left, bottom, right, top) in the rectangle's (x, y, width, height).
    void setPadding(const engine::Rect& padding) { _padding = padding; _dirty = true; }
    const engine::Rect& getPadding() const { return _padding; }
    // (0, 0) means no limit; a side of 0 limits nothing on that axis.
    void setMinSize(const engine::Size& size) { _minSize = size; _dirty = true; }
    const engine::Size& getMinSize() const { return _minSize; }
    void setMaxSize(const engine::Size& size) { _maxSize = size; _dirty = true; }
    const engine::Size& getMaxSize() const { return _maxSize; }

    void requestLayout() { _dirty = true; }
    // The content child's size, (0, 0) without a child.
    engine::Size getChildContentSize() const;
    // Dirty, or the content child's size is not the one of the last layout.
    bool isLayoutDirty() const;
    void doLayout();

    // Lays out first when the layout is due and none is running.
    const engine::Size& getContentSize() const override;
    // Every form of adding a child ends in this one.
    using engine::Scale9Sprite::addChild;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    void visit() override;

    std::string getDescription() const override { return "Padding"; }

    // The "Padding" element: "bg" with "rect", "padding", "maxSize", "minSize".
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    engine::Node* contentChild() const { return _children.empty() ? nullptr : _children.at(0); }

    engine::Rect _padding;
    engine::Size _minSize, _maxSize;
    engine::Size _lastChildSize;
    bool _dirty = false;
    bool _inLayout = false;
    // A size read laid out before the first drawing: lay out again when drawn.
    bool _layoutAtVisit = false;
    // The padding itself scaled the child, so it gives the scale back once the child fits.
    bool _scaledChild = false;
};

}  // namespace kavren
