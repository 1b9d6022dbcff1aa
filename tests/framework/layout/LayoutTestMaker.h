#pragma once
// Test-only pieces for the layout builder's tests: a maker that knows a few element types
// (the product's tables are still empty), and readable printing of geometry values.
#include <ostream>
#include <stdexcept>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"

namespace engine {
// Internal linkage: other test files of the folder may print these types their own way.
[[maybe_unused]] static void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")";
}
[[maybe_unused]] static void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
[[maybe_unused]] static void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
}  // namespace engine

namespace kavren::test {

// "Sprite" from "src" (frame first), "Widget" as a UI widget, "Container", "Row", "Column" and
// "Button" as plain nodes; "Throw" throws while it is made.
class LayoutTestMaker : public NodeMaker {
public:
    engine::Node* makeCustomNode(const nlohmann::json& element) override {
        const std::string type = elementType(element);
        if (type == "Sprite") return makeSprite(nullptr, getString(element, "src"));
        if (type == "Widget") return engine::ui::Widget::create();
        if (type == "Container" || type == "Row" || type == "Column" || type == "Button")
            return engine::Node::create();
        if (type == "Throw") throw std::runtime_error("test element refuses to be made");
        return nullptr;
    }
};

}  // namespace kavren::test
