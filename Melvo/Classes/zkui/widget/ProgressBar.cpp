/*
 * Draws progress as a bar, a text and an optional particle, driven by three numbers: the maximum,
 * _targetValue (where the bar is heading) and _shownValue (what the text says). The plain setters
 * make target and shown equal and update at once. progressToWithDuration() changes the target
 * first, then lets the bar, the text and the particle catch up after the delay. While counting,
 * _counter reports each number through onUpdate, which stores it as the shown value and redraws
 * the text.
 */
#include "Melvo/Classes/zkui/widget/ProgressBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/label/Label.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/ProgressActions.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/elements/KavrenProgressTimer.h"
#include "framework/spine/KavrenCache.h"
#include "framework/widget/ScoreController.h"

namespace zkui {

// The children have to exist before they can be styled, so the other init runs first. A "format"
// other than "number" or "percent" leaves the default, the number text.
bool ProgressBar::init(const nlohmann::json& element) {
    using namespace kavren;
    if (!init(getString(element, "img"), getString(element, "bg"), getRect(element, "bgRect"))) return false;
    if (isPresent(element, "textSize")) setTextSize(getFloat(element, "textSize", 0));
    if (isPresent(element, "textColor")) setTextColor(kavren::getColor(element, "textColor"));
    if (isPresent(element, "format")) {
        std::string format = getString(element, "format");
        if (format == "number") setTextFormat(kFormatNumber);
        else if (format == "percent") setTextFormat(kFormatPercent);
    }
    if (isPresent(element, "outlineColor"))
        setTextOutline(kavren::getColor(element, "outlineColor"), getInt(element, "outlineSize", -1));
    return true;
}

bool ProgressBar::init(const std::string& barImage, const std::string& backgroundFrame,
                       const engine::Rect& capInsets) {
    // A background that is no cached frame is taken as a file, so a bar stands in tests and tools.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(backgroundFrame);
    bool hasBackground = frame ? initWithSpriteFrame(frame, capInsets) : initWithFile(backgroundFrame, capInsets);
    // With neither a frame nor a file the bar is still made, only without a background.
    if (!hasBackground && !engine::Scale9Sprite::init()) return false;

    engine::Sprite* bar = kavren::makeSprite(nullptr, barImage);
    // An empty sprite replaces a missing bar image, so the timer and the size taken further down
    // still have a sprite to work with.
    if (!bar) bar = engine::Sprite::create();
    _barTimer = kavren::KavrenProgressTimer::create(bar);
    if (!_barTimer) return false;
    _barTimer->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at x 0 with a change rate along x only makes the bar grow from left to right at
    // full height.
    _barTimer->setMidpoint({0, 0.5f});
    _barTimer->setBarChangeRate({1, 0});
    _barTimer->setPercentage(0);
    addChild(_barTimer);

    _label = kavren::makeBoldLabel(this, "0/0", 28, engine::Color4B(0, 0, 0, 255));
    _counter = kavren::make<kavren::ScoreController>(this);
    if (_counter)
        _counter->onUpdate = [this](int current) {
            _shownValue = current;
            updateText();
        };

    // The node takes the bar image's size, not the background's. This comes after the children are
    // made, because the override also centres them.
    setContentSize(bar->getContentSize());
    setCascadeOpacityEnabled(true);
    return true;
}

// The null checks let this run before init() has made the bar and the label.
void ProgressBar::setContentSize(const engine::Size& size) {
    engine::Scale9Sprite::setContentSize(size);
    engine::Vec2 centre(size.width / 2, size.height / 2);
    if (_barTimer) _barTimer->setPosition(centre);
    if (_label) _label->setPosition(centre);
}

float ProgressBar::percentFor(int value) const {
    if (_maxValue <= 0) return 0;
    // 3 of 12 gives 25, and 15 of 10 is cut to 10 and gives 100.
    return static_cast<float>(std::min(value, _maxValue)) * 100.0f / static_cast<float>(_maxValue);
}

void ProgressBar::setValue(int value, int max) {
    _maxValue = max;
    // With shown equal to target, updateText() stops the counter, so a count still under way
    // cannot overwrite the new text.
    _targetValue = _shownValue = value;
    if (_barTimer) _barTimer->setPercentage(percentFor(value));
    updateText();
    placeParticle();
}

// Changes the numbers and the text, while the bar and the particle stay where they are.
void ProgressBar::setValueTextOnly(int value, int max) {
    _maxValue = max;
    _targetValue = _shownValue = value;
    updateText();
}

void ProgressBar::setMaxValue(int max) {
    _maxValue = max;
    // Ends any count-up by jumping to the target, then measures that target against the new
    // maximum: 30 of 60 fills 50 %, and with a maximum of 120 it fills 25 %.
    _shownValue = _targetValue;
    if (_barTimer) _barTimer->setPercentage(percentFor(_targetValue));
    updateText();
    placeParticle();
}

void ProgressBar::setCurValue(int value) { setValue(value, _maxValue); }

void ProgressBar::updateText() {
    // Comes before the label check and the format switch, so the counter stops even when no text
    // is drawn.
    if (_counter && _shownValue >= _targetValue) _counter->unscheduleUpdate();
    if (!_label) return;
    char text[64];
    switch (_textFormat) {
        case kFormatNone:
            _label->setVisible(false);
            return;
        case kFormatNumber:
            std::snprintf(text, sizeof text, "%d/%d", std::min(_shownValue, _maxValue), _maxValue);
            break;
        case kFormatPercent:
            // Integer division rounds down: 2 of 3 shows 66%.
            std::snprintf(text, sizeof text, "%d%%",
                          _maxValue > 0 ? std::min(_shownValue, _maxValue) * 100 / _maxValue : 0);
            break;
        default:
            return;
    }
    _label->setString(text);
}

engine::Vec2 ProgressBar::headPosition(float percent) const {
    const engine::Size& size = getContentSize();
    float barWidth = _barTimer && _barTimer->getSprite() ? _barTimer->getSprite()->getContentSize().width : 0;
    // The bar is centred in the node, so its left end lies half the spare width in. A node 200
    // wide with a bar 180 wide puts the head at 10 for 0 % and at 100 for 50 %.
    return {(size.width - barWidth) / 2 + barWidth * percent / 100.0f, size.height / 2};
}

void ProgressBar::placeParticle() {
    if (!_particle) return;
    // At a target of 0 or less there is no filled part to ride on, so the particle is hidden.
    _particle->setVisible(_targetValue > 0);
    _particle->setPosition(headPosition(_barTimer ? _barTimer->getPercentage() : 0));
}

void ProgressBar::progressToWithDuration(int value, float duration, float delay, bool countUp) {
    _targetValue = value;
    if (!_barTimer) return;
    // Drops an earlier progress together with its delay and its pending text start; the new fill
    // goes on from the percentage reached so far.
    _barTimer->stopAllActions();
    const float end = percentFor(value);
    // Runs when the delay is over and reads the shown, target and maximum values as they are then,
    // not as they were at the call.
    auto startText = [this, duration, countUp] {
        if (countUp && _counter) {
            _counter->setScore(std::min(_shownValue, _maxValue));
            // Equal lower and upper limits make the count last as long as the bar's fill.
            _counter->minDuration = _counter->maxDuration = std::max(duration, 0.0f);
            _counter->increaseTo(std::min(_targetValue, _maxValue));
        } else {
            _shownValue = _targetValue;
            updateText();
        }
    };
    // A delay of 0.2 and a duration of 0.3 start text and fill together at 0.2 s and end the fill
    // at 0.5 s.
    _barTimer->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(startText),
                                                  engine::ProgressTo::create(duration, end)));
    if (!_particle) return;
    _particle->setPosition(headPosition(_barTimer->getPercentage()));
    // Also cancels a Hide still waiting from an earlier run to 100 %, which would otherwise hide
    // the particle in the middle of this one.
    _particle->stopAllActions();
    _particle->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                                  engine::MoveTo::create(duration, headPosition(end))));
    // At a full bar the particle disappears 0.1 s after it arrives. This is a second action
    // running beside the move, so its wait has to include the delay and the duration.
    if (end >= 100)
        _particle->runAction(engine::Sequence::create(engine::DelayTime::create(duration + delay + 0.1f),
                                                      engine::Hide::create()));
}

void ProgressBar::setTextSize(float size) { kavren::setFontSize(_label, size); }

void ProgressBar::setTextColor(const engine::Color4B& color) {
    if (_label) _label->setTextColor(color);
}

void ProgressBar::setTextOutline(const engine::Color4B& color, int width) {
    if (_label) _label->enableOutline(color, width);
}

void ProgressBar::setTextFormat(int format) {
    _textFormat = format;
    updateText();
}

void ProgressBar::setTextVisible(bool visible) {
    if (_label) _label->setVisible(visible);
}

void ProgressBar::setProgressLabelZOrder(int z) {
    if (_label) _label->setLocalZOrder(z);
}

void ProgressBar::setParticle(const std::string& plist) {
    if (_particle) {
        _particle->removeFromParent();
        _particle = nullptr;
    }
    _particle = KavrenCache::getParticle(plist);
    if (!_particle) return;
    // Replaces the duration from the particle file, so the effect does not burn out while the bar
    // is in use.
    _particle->setDuration(engine::ParticleSystem::kDurationInfinity);
    addChild(_particle, 10);
    // Puts a particle set in the middle of the bar's life at the current head straight away.
    placeParticle();
}

engine::Node* ProgressBar::buildElement(kavren::NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return kavren::create<ProgressBar>(element);
}

}  // namespace zkui
