#pragma once
// The tutorial's tip bubble: a nine-slice bubble with the small dog at its upper left and one
// bold text, which wraps at kWrapWidth; the bubble grows with the text but never below
// kMinWidth x kHeight. Its opacity cascades to the dog and the text. Made with
// kavren::make<TutorialTips>(parent). Main thread only.
#include <string>

#include "Classes/Daisy.h"
#include "engine/label/Label.h"
#include "engine/scene/ChildRef.h"
#include "engine/sprite/Scale9Sprite.h"

class TutorialTips : public engine::Scale9Sprite {
public:
    static constexpr const char* kBackground = "tutorial/bg.png";
    static constexpr engine::Rect kCapInsets{25, 25, 2, 2};
    static constexpr float kFontSize = 32;
    static constexpr float kWrapWidth = 460;
    static constexpr float kTextLeft = 98;
    static constexpr float kTextRightMargin = 28;
    static constexpr float kMinWidth = 300;
    static constexpr float kHeight = 168;
    static constexpr engine::Vec2 kDogPosition{20, 144};

    // The bubble's size for a label of `labelWidth`.
    static engine::Size bubbleSize(float labelWidth);

    TutorialTips() = default;
    std::string getDescription() const override { return "TutorialTips"; }

    // False when the bubble picture is missing.
    bool init() override;
    // A new label for `text`; the bubble takes the size it needs.
    void setText(const std::string& text);

    Daisy* getDog() const { return _dog.get(); }
    engine::Label* getLabel() const { return _label.get(); }

private:
    engine::ChildRef<Daisy> _dog;
    engine::ChildRef<engine::Label> _label;
};
