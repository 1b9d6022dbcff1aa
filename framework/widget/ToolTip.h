#pragma once
// A speech-bubble tip: bold white 28-point text wrapped at 450 on a nine-slice background image
// (cap insets (48, 48, 2, 2)), shown at a position on a parent (the running scene when null). It
// fades in over 0.3 s, stays 2 s, fades out over 0.3 s and removes itself. At most one tip is on
// screen: while one is current (`getCurrentToolTip`), `show` returns it unchanged, whatever text
// is asked for; it stops being current when it leaves the scene. Main thread only.
#include <string>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine

namespace kavren {

class ToolTip : public engine::ui::Widget {
public:
    static constexpr float kFontSize = 28;
    static constexpr float kTextWidth = 450;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kStaySeconds = 2.0f;

    // The current tip, or a new one at `position` on `parent`; null when the tip cannot be made
    // (a missing background image, or no parent and no running scene).
    static ToolTip* show(const std::string& background, const std::string& text, const engine::Vec2& position,
                         const engine::Vec2& offset = engine::Vec2::ZERO, engine::Node* parent = nullptr);
    static ToolTip* getCurrentToolTip() { return _currentToolTip; }

    ToolTip() = default;
    ~ToolTip() override;
    std::string getDescription() const override { return "ToolTip"; }

    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::ui::Widget::init;

public:
    bool init(const std::string& background, const std::string& text, const engine::Vec2& offset);
    // The background becomes at least `height` tall.
    void setMinHeight(float height);

    // The background centred in the tip; the label centred in the background, moved by the text
    // offset.
    virtual void updateLayout();
    // Makes the background and the label and sizes both the background and the tip.
    virtual bool makeContent();
    virtual void showEnterAnimation(float duration);

    void onExit() override;

    const std::string& getBackgroundName() const { return _backgroundName; }
    const std::string& getText() const { return _text; }
    const engine::Vec2& getTextOffset() const { return _textOffset; }
    engine::ui::Scale9Sprite* getBackground() const { return _background; }
    engine::Label* getLabel() const { return _label; }

private:
    static inline ToolTip* _currentToolTip = nullptr;

    std::string _backgroundName;
    std::string _text;
    engine::Vec2 _textOffset;
    // Children, held by the tree.
    engine::ui::Scale9Sprite* _background = nullptr;
    engine::Label* _label = nullptr;
};

}  // namespace kavren
