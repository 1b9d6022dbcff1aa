/*
 * Shows the time left until a stored end time. Nothing is counted down: each refresh subtracts the
 * current system time from _endTime, so a late or missed tick causes no drift. init() builds the
 * children from the element, setLeftSeconds() fixes the end time, and onEnter() starts the
 * one-second tick that calls updateText(). Each refresh ends in doLayout(), because the node's
 * width follows the label's.
 */
#include "Melvo/Classes/zkui/widget/CountdownClock.h"

#include <cmath>

#include "engine/label/Label.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/platform/Clock.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/ValueReaders.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "framework/utils/TimeUtils.h"

namespace zkui {

namespace {

// Names the tick, so that updateText() can stop it by the same key that onEnter() started it with.
const char* const kUpdateKey = "updateText";

// Whole seconds, rounded down: 100.9 becomes 100. The end time and every later reading go through
// here, so their difference is a whole number too.
int64_t nowSeconds() { return static_cast<int64_t>(std::floor(engine::Clock::systemSeconds())); }

}  // namespace

bool CountdownClock::init(const nlohmann::json& element) {
    using namespace kavren;
    if (!engine::Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    if (isPresent(element, "bg")) setBackground(getString(element, "bg"), getRect(element, "bgRect"));
    _label = makeBoldLabel(this, "", 20, engine::Color4B(255, 255, 255, 255));
    if (isPresent(element, "textSize")) setTextSize(getFloat(element, "textSize", 0));
    if (isPresent(element, "textColor")) setTextColor(kavren::getColor(element, "textColor"));
    _clock = make<SpineAnimation>(this, "zkui_spine/clock.skel");
    // Plays on track 1; the stop animation later uses the same track and so replaces this loop.
    if (_clock) _clock->setAnimation(1, "clock_loop", true);
    doLayout();
    return true;
}

void CountdownClock::setBackground(const std::string& image, const engine::Rect& capInsets) {
    // A cached sprite frame is preferred; a name that is not in the cache is tried as an image
    // file.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(image);
    auto* background = frame ? engine::Scale9Sprite::createWithSpriteFrame(frame, capInsets)
                             : engine::Scale9Sprite::create(image, capInsets);
    if (!background) return;
    addChild(background, -1);
    _background = background;
}

void CountdownClock::setTextSize(float size) { kavren::setFontSize(_label, size); }

void CountdownClock::setTextColor(const engine::Color4B& color) {
    if (_label) _label->setTextColor(color);
}

void CountdownClock::setLeftSeconds(int64_t seconds) {
    _endTime = nowSeconds() + seconds;
    updateText();
}

void CountdownClock::updateText() {
    // With an end time of 1000, a reading of 940 leaves 60, and a reading of 1000 leaves 0, which
    // already counts as finished. An _endTime still at its initial 0 shows as finished too.
    int64_t left = _endTime - nowSeconds();
    if (left <= 0) {
        if (_label) _label->setString(kavren::L_STR("Finished"));
        if (_clock) _clock->setAnimation(1, "clock_stop", false);
        unschedule(kUpdateKey);
    } else if (_label) {
        _label->setString(kavren::formatDuration(static_cast<int32_t>(left)));
    }
    doLayout();
}

// A text 100 wide gives a node of 160 x 56 with the label at x 90, which keeps 40 free on the left
// for the clock.
void CountdownClock::doLayout() {
    float w = _label ? _label->getContentSize().width * _label->getScaleX() : 0;
    engine::Size size(w + 60, 56);
    setContentSize(size);
    if (_background) {
        _background->setContentSize(size);
        _background->setPosition({size.width / 2, size.height / 2});
    }
    if (_label) _label->setPosition({w / 2 + 40, 28});
    if (_clock) _clock->setPosition({0, 28});
}

void CountdownClock::onEnter() {
    engine::Node::onEnter();
    schedule([this](float) { updateText(); }, 1.0f, kUpdateKey);
}

engine::Node* CountdownClock::buildElement(kavren::NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return kavren::create<CountdownClock>(element);
}

}  // namespace zkui
