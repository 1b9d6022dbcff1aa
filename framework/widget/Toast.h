#pragma once
// A transient message: white 32-point text in the rounded box "toast_bg.png" (the label plus 60
// on each side and 20 above and below; text wider than 400 wraps at 400), centred a quarter of
// the way up the visible area and moved by an offset. It fades in over 0.2 s, stays 1 s, fades
// out over 0.2 s and removes itself: 1.4 s in all. Toasts go on the running scene as it is (a
// running transition included) at z 1000; several may overlap. Without "toast_bg.png" there is
// no toast. Main thread only.
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine

namespace kavren {

class Toast : public engine::Node {
public:
    static constexpr const char* kBackgroundImage = "toast_bg.png";
    static constexpr int kZOrder = 1000;
    static constexpr float kFontSize = 32;
    static constexpr float kMaxTextWidth = 400;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kStaySeconds = 1.0f;

    // The new toast on the running scene, or null (no running scene, no background image).
    static Toast* show(const std::string& text, const engine::Vec2& offset = engine::Vec2::ZERO);

    Toast() = default;
    std::string getDescription() const override { return "Toast"; }

    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::Node::init;

public:
    bool init(const std::string& text, const engine::Vec2& offset);

    engine::ui::Scale9Sprite* getBackground() const { return _background; }
    engine::Label* getLabel() const { return _label; }

private:
    // Children, held by the tree.
    engine::ui::Scale9Sprite* _background = nullptr;
    engine::Label* _label = nullptr;
};

}  // namespace kavren
