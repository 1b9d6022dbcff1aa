/*
 * Keeps a light sweep aligned with a button face that shifts when pressed. A flag records whether
 * the pressed offset applies, so each shift is undone once.
 */
#include "Classes/ZindlePlayButton.h"

#include "Classes/SharedEffects.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"

engine::Node* ZindlePlayButton::buildElement(kavren::NodeMaker&, engine::Node*, const nlohmann::json& element) {
    auto* button = kavren::make<ZindlePlayButton>(nullptr);
    if (!button) return nullptr;
    kavren::NodeMaker::setFlatButtonProps(button, element);
    return button;
}

void ZindlePlayButton::onPressStateChangedToNormal() {
    kavren::FlatButton::onPressStateChangedToNormal();
    // Two releases in a row subtract the offset once, because the first clears the flag.
    if (_flashClip && _flashPressed) _flashClip->setPosition(_flashClip->getPosition() - getClickInnerOffset());
    _flashPressed = false;
}

void ZindlePlayButton::onPressStateChangedToPressed() {
    kavren::FlatButton::onPressStateChangedToPressed();
    if (_flashClip && !_flashPressed) _flashClip->setPosition(_flashClip->getPosition() + getClickInnerOffset());
    _flashPressed = true;
}

void ZindlePlayButton::runFlashAni(float delay) {
    if (_flashClip) return;
    runBtnFlashAndScaleAnim(this, delay);
    _flashClip = getChildByName(kFlashLightName);
    // A sweep built while pressed starts at the pressed place.
    if (_flashClip && isPressed()) {
        // A press before the sweep existed already set the flag, so without this shift the release
        // would subtract an offset never added.
        _flashClip->setPosition(_flashClip->getPosition() + getClickInnerOffset());
        _flashPressed = true;
    }
}
