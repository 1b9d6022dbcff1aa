#pragma once
// The event game's counter beside the level dog: the event item's picture with the number found
// in the stage, which pops in with the stage's intro, bounces as each find lands and shows a check
// mark when the stage's last item arrives. Hidden until its enter animation. Made with
// kavren::make<EventItemButton>(parent, iconName). Main thread only.
#include <functional>
#include <string>

#include "engine/label/Label.h"
#include "engine/scene/ChildRef.h"
#include "engine/sprite/Sprite.h"
#include "framework/widget/FlatButton.h"

class EventItemButton : public kavren::FlatButton {
public:
    static constexpr float kSize = 88;
    static constexpr const char* kFont = "fonts/Nunito-Black.ttf";
    static constexpr const char* kDoneMark = "special/img_pic_done.png";
    // The icon's resting scale while the button shows.
    static constexpr float kIconScale = 0.3f;
    // The enter animation's callback comes this long after its start.
    static constexpr float kEnterSeconds = 0.933f;

    EventItemButton() = default;
    ~EventItemButton() override = default;
    std::string getDescription() const override { return "EventItemButton"; }

    using kavren::FlatButton::init;
    bool init(const std::string& iconName);

    // Shown, popping in; `callback` (may be empty) after kEnterSeconds.
    void runEnterAnimation(const std::function<void()>& callback);
    // The label shrinks away and the check mark pops in.
    void runFinishAnimation();
    // The icon's squash as a find lands, after `delay`.
    void runImpactAnimation(float delay);
    void setLabelText(const std::string& text);
    // Back to a new stage's look: "0", no check mark, hidden until the next enter animation.
    void resetUI();

    engine::Label* getCountLabel() const { return _countLabel.get(); }
    engine::Sprite* getDoneMark() const { return _doneMark.get(); }

private:
    engine::ChildRef<engine::Label> _countLabel;
    engine::ChildRef<engine::Sprite> _doneMark;
};
