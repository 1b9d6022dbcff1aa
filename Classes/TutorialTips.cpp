/*
 * Builds the bubble and dog once in init, then lets each setText replace the label and resize the
 * bubble around it.
 */
#include "Classes/TutorialTips.h"

#include <algorithm>

#include "engine/media/SpriteFrameCache.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"

engine::Size TutorialTips::bubbleSize(float labelWidth) {
    // A label 100 wide gives 226, raised to 300; one 400 wide gives 526.
    return {std::max(kMinWidth, labelWidth + kTextLeft + kTextRightMargin), kHeight};
}

bool TutorialTips::init() {
    // A sheet may carry the bubble; without one the loose picture of that name serves.
    const bool loaded = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kBackground)
                            ? initWithSpriteFrameName(kBackground, kCapInsets)
                            : initWithFile(kBackground, kCapInsets);
    // A failed picture stops here, before any child is made; a missing dog does not fail init.
    if (!loaded) return false;
    _dog = kavren::make<Daisy>(this, Daisy::kPlaceTutorial);
    if (_dog) {
        _dog->setPosition(kDogPosition);
        _dog->play(Daisy::kAnimTutorialLoop);
    }
    setCascadeOpacityEnabled(true);
    return true;
}

void TutorialTips::setText(const std::string& text) {
    if (_label) _label->removeFromParent();
    _label = kavren::makeBoldLabel(this, text, kFontSize, {51, 51, 51, 255});
    if (!_label) return;
    // The width is limited only for long text, so short text keeps its natural width for
    // bubbleSize below.
    if (_label->getContentSize().width > kWrapWidth) _label->setDimensions(kWrapWidth, 0);
    const engine::Size size = bubbleSize(_label->getContentSize().width);
    setContentSize(size);
    _label->setAnchorPoint({0, 0.5f});
    _label->setPosition(kTextLeft, size.height / 2);
}
