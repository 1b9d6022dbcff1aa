#pragma once
// The kit's standard coloured button: a FlatButton whose background ("zkui/btn/bg_s" up to height
// 62 or with the shadow off, else "zkui/btn/bg_l") and font size (32 / 42 / 56) follow its height,
// tinted by one of eight colour styles, with an optional ad badge in the top corner, a light sweep
// and a pulse. `pressStateListener` hears 0 (normal), 1 (pressed) and 2 (disabled) so screens can
// move their own nodes with the button. Made with kavren::make<UnifiedButton>(parent) or from the
// layout element "UnifiedButton" (init(json)). Main thread only.
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/scene/ChildRef.h"
#include "framework/layout/ElementTypes.h"
#include "framework/widget/FlatButton.h"

namespace engine {
class Action;
class ClippingNode;
class FiniteTimeAction;
class Sprite;
}  // namespace engine

namespace zkui {

// The kit's pulse: scale to base x 1.2, x 0.98, x 1, x 1.18, x 0.98, x 1 (0.16, 0.16, 0.08 s each
// pair of three), then the optional tails, repeated `times` times.
engine::Action* makePulseAction(float base, engine::FiniteTimeAction* tail1, engine::FiniteTimeAction* tail2,
                                unsigned times);

class UnifiedButton : public kavren::FlatButton {
public:
    enum ColorStyle : int { kDefault = 0, kGreen, kBlue, kOrange, kBlack, kPink, kRed, kPurple };

    static constexpr float HEIGHT_SMALL = 62;
    static constexpr float HEIGHT_MEDIUM = 122;
    static constexpr float HEIGHT_BIG = 178;
    static constexpr int kAdBadgeZ = 20;
    static constexpr int kFlashLightZ = 1000;

    // The layout element "UnifiedButton"; null when init fails.
    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
    // The font size for a content height: 32 up to 62, 56 from 150, else 42.
    static float fontSizeForHeight(float height);

    UnifiedButton() = default;
    std::string getDescription() const override { return "UnifiedButton"; }

    bool init() override;
    // init(), then "style" (a colour name), then the "Button" keys.
    virtual bool init(const nlohmann::json& element);
    virtual void updateBackground();
    virtual void updateBackgroundColor();
    // The sweep's stencil: the button's shape less 26 at the bottom.
    virtual engine::Node* makeFlashLightStencil();

    // Resizing to the current size changes nothing.
    void setContentSize(const engine::Size& size) override;
    using kavren::FlatButton::getContentSize;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

    // A value outside 0..7 keeps the tint and only re-applies it.
    void setColorStyle(int style);
    void disableShadow(bool disabled);
    // False hides an existing badge; true makes it on first use and shows it.
    void showAdLabel(bool show);
    void alignAdLabel();
    // Once per button; later calls do nothing.
    void runFlashLightAnimation();
    // The pulse, calling `callback` at the end of each round before the 3 s pause.
    void runDefaultScaleAnimation(const std::function<void()>& callback);

    bool isShadowDisabled() const { return _shadowDisabled; }
    const engine::Color4B& getTint() const { return _tint; }
    engine::Sprite* getAdBadge() const { return _adBadge; }
    engine::ClippingNode* getFlashLight() const { return _flashLight; }

    std::function<void(int)> pressStateListener;

private:
    void notifyPressState(int state) {
        if (pressStateListener) pressStateListener(state);
    }

    engine::Color4B _tint{53, 171, 9, 255};
    engine::ChildRef<engine::Sprite> _adBadge;
    engine::ChildRef<engine::ClippingNode> _flashLight;
    bool _shadowDisabled = false;
};

}  // namespace zkui
