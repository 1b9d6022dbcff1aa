#pragma once
// The kit's speech bubble: a nine-slice "zkui/widget/bubble_name.png" around a bold white text,
// with an arrow pointing at a target node. showOn puts it on the target's scene at z 1000 beside
// the target and keeps it inside the screen margins (left/right for bubbles above or below, the
// bottom for bubbles beside). Any touch begin dismisses it (fade out 0.1 s, then removed) and
// still reaches the nodes below. Made through kavren::make(parent, text, fontSize).
// Main thread only.
#include <string>

#include "engine/sprite/Scale9Sprite.h"

namespace engine {
class Action;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
}  // namespace engine

namespace zkui {

class TextBubble : public engine::Scale9Sprite {
public:
    enum AlignPosition : int { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };
    struct Margin {
        float left = 15, top = 20, right = 15, bottom = 20;
    };

    TextBubble() = default;
    ~TextBubble() override = default;
    std::string getDescription() const override { return "TextBubble"; }

    virtual bool init(const std::string& text, float fontSize);
    using engine::Scale9Sprite::init;
    virtual void doLayout();

    void setMaxWidth(float width) { _maxWidth = width; _layoutDirty = true; }
    void setMargin(const Margin& margin) { _margin = margin; _layoutDirty = true; }
    void forceDoLayout() { _layoutDirty = true; doLayout(); }

    // The fade-in, or null when the target is in no scene.
    engine::Action* showOn(engine::Node* target, int position);
    engine::Action* showOnTop(engine::Node* target) { return showOn(target, kTop); }
    engine::Action* showOnLeft(engine::Node* target) { return showOn(target, kLeft); }
    engine::Action* display();
    void dismiss();

    float getMaxWidth() const { return _maxWidth; }
    const Margin& getMargin() const { return _margin; }
    bool isDismissing() const { return _dismissing; }
    engine::Label* getLabel() const { return _label; }
    engine::Sprite* getArrow() const { return _arrow; }

    void onEnter() override;
    void onExit() override;

private:
    engine::Label* _label = nullptr;
    engine::Sprite* _arrow = nullptr;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    Margin _margin;
    float _maxWidth = 280;
    bool _dismissing = false;
    bool _layoutDirty = true;
};

}  // namespace zkui
