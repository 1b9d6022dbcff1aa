/*
 * Shows health as a row of heart sprites in which heart i is lit while i is below _currentHp.
 * init() makes the row through setMaxHp(); afterwards setCurrentHp() repaints every heart at once,
 * while loseHp() takes one point and animates just the heart it belongs to.
 */
#include "Melvo/Classes/zkui/widget/HpWidget.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/ValueReaders.h"

namespace zkui {

namespace {
constexpr float kHeartGap = 8;
constexpr float kShakeStep = 0.08f;
// The offsets add up to 0, so a heart ends where it began; six steps of 0.08 s take 0.48 s.
constexpr float kShakeOffsets[] = {-20, 35, -27, 18, -9, 3};
}  // namespace

bool HpWidget::init(const nlohmann::json& element) {
    return init(kavren::getString(element, "icon"), kavren::getInt(element, "max", 0));
}

bool HpWidget::init(const std::string& icon, int max) {
    if (!engine::ui::Widget::init()) return false;
    _icon = icon;
    setMaxHp(max);
    return true;
}

void HpWidget::setMaxHp(int n) {
    _maxHp = _currentHp = n;
    // The row is sized from its first heart, so an empty row has nothing to measure.
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) {
        engine::Sprite* heart = kavren::makeSprite(this, heartImage(true));
        if (!heart) {
            // An empty sprite takes the place of a missing image, so that index i in _hearts still
            // stands for point i + 1.
            heart = engine::Sprite::create();
            addChild(heart);
        }
        _hearts.push_back(heart);
    }
    const engine::Size heart = _hearts.front()->getContentSize();
    // Three hearts 40 wide give 3 x 40 + 2 x 8 = 136, with centres at 20, 68 and 116.
    setContentSize({n * heart.width + (n - 1) * kHeartGap, heart.height});
    for (int i = 0; i < n; ++i)
        _hearts[i]->setPosition({(i + 0.5f) * heart.width + kHeartGap * i, heart.height / 2});
}

void HpWidget::setCurrentHp(int n) {
    _currentHp = n;
    // An n above the row's length lights every heart; 0 or less turns them all off.
    for (size_t i = 0; i < _hearts.size(); ++i) kavren::setSpriteImage(_hearts[i], heartImage(static_cast<int>(i) < n));
}

void HpWidget::loseHp() {
    if (_currentHp < 1) return;
    --_currentHp;
    // After the decrement _currentHp is the index of the last lit heart: going from 3 to 2 shakes
    // _hearts[2]. A count set above the row's length has no heart to shake.
    if (_currentHp >= static_cast<int>(_hearts.size())) return;
    engine::Sprite* heart = _hearts[_currentHp];
    std::vector<engine::FiniteTimeAction*> steps;
    for (float dx : kShakeOffsets) steps.push_back(engine::MoveBy::create(kShakeStep, {dx, 0}));
    steps.push_back(engine::CallFunc::create([this, heart] { kavren::setSpriteImage(heart, heartImage(false)); }));
    heart->runAction(engine::Sequence::create(steps));
}

engine::Node* HpWidget::buildElement(kavren::NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return kavren::create<HpWidget>(element);
}

}  // namespace zkui
