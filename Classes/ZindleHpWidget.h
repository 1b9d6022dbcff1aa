#pragma once
// The hearts counter of both play scenes: a heart icon and the number of hearts left on a
// rounded background (114 x 53, anchored at its middle). A lost heart shakes the icon and then
// shows the new number; hearts coming back pop the icon under a light burst and float a "+n"
// text (left in the widget, invisible, afterwards). The counter claims and swallows every touch
// inside its box, so taps on it never reach the picture below. Made with
// kavren::make<ZindleHpWidget>(parent, hearts). Main thread only.
#include <string>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/label/Label.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

class ZindleHpWidget : public engine::Node {
public:
    static constexpr float kHeartX = -16;
    static constexpr float kHeartScale = 0.34f;
    static constexpr float kLoseLabelDelay = 0.267f;
    static constexpr float kReviveLabelDelay = 0.3f;

    ZindleHpWidget() = default;
    ~ZindleHpWidget() override = default;
    std::string getDescription() const override { return "ZindleHpWidget"; }

    bool init(int hearts);
    void loseHp(int hearts);
    void revive(int hearts);
    void setCurHp(int hearts);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch*, engine::Event*) {}
    void onTouchEnded(engine::Touch*, engine::Event*) {}
    void onTouchCancelled(engine::Touch*, engine::Event*) {}

    engine::Sprite* getHeartIcon() const { return _heartIcon.get(); }
    engine::Label* getCountLabel() const { return _countLabel.get(); }

protected:
    using engine::Node::init;

private:
    // Shows `hearts` on the label after `delay` (an action on the label, so it ends with it).
    void showCountLater(int hearts, float delay);

    engine::ChildRef<engine::Sprite> _heartIcon;
    engine::ChildRef<engine::Label> _countLabel;
};
