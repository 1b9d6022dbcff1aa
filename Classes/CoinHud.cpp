/*
 * Turns the coin balance into the layout of a tappable pill and animates coins arriving on it.
 * Each balance change, and each entry to the stage, runs one layout pass that sizes the label
 * first, then the pill from the label, then places icon and label in the pill. A collect animation
 * takes a raise at its start and gives it back as the last step of its action sequence, so it
 * shares the raise counter with other owners. The store pointer doubles as the "listening" flag:
 * set on enter, cleared on exit.
 */
#include "Classes/CoinHud.h"

#include <algorithm>
#include <cmath>

#include "Classes/ShopDialog.h"
#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"

using namespace engine;

namespace {

const Color4B kWhite(255, 255, 255, 255);

zkui::PropStore* propStore() { return zkui::DataStores::getDefault()->getPropStore(); }

Node* findNamedInRunningScene() {
    return kavren::findChildById<Node>(Director::getInstance()->getRunningScene(), CoinHud::NAME);
}

}  // namespace

// The kit declares it and aims its flying coins with it; any node of that name seen through the
// protocol counts, so the kit's own doubles are found as the game's display is.
zkui::CoinHudProtocol* zkui::CoinHudProtocol::findCurrent() {
    return dynamic_cast<zkui::CoinHudProtocol*>(findNamedInRunningScene());
}

CoinHud* CoinHud::getCurrent() { return dynamic_cast<CoinHud*>(findNamedInRunningScene()); }

Node* CoinHud::buildElement(kavren::NodeMaker&, Node*, const nlohmann::json&) { return kavren::create<CoinHud>(); }

CoinHud::~CoinHud() {
    // Only matters if the display is destroyed while still listening; after onExit the pointer is
    // null and this does nothing.
    if (_store) _store->removeListener(zkui::kPropTypeCoin, this);
}

bool CoinHud::init() {
    if (!FlatButton::init(std::string())) return false;
    setName(NAME);
    setBackground(kBackground, Rect(40, 35, 2, 2));

    if (Sprite* icon = kavren::makeSprite(nullptr, kCoinIcon)) {
        addChild(icon, 1);
        _coinIcon = icon;
        // Kept because the pulses scale the icon; they start from and return to this value.
        _iconScale = icon->getScale();
        // The plus icon is a child of the coin icon, so it moves and pulses with it.
        if (Sprite* add = kavren::makeSprite(icon, kAddIcon)) {
            add->setPosition(icon->getContentSize().width - 5, 8);
            _addIcon = add;
        }
    }
    if (Label* label = kavren::makeBoldLabel(nullptr, "", 32, kWhite)) {
        addChild(label, 1);
        _countLabel = label;
    }
    setCallBack([this] { openShop(); });
    // Gives the pill a size and places its children before it first enters the stage.
    onPropChanged(zkui::kPropTypeCoin, "");

    setLocalZOrder(kZOrder);
    _savedZOrder = kZOrder;
    // The strip of the visible height above the safe area, plus 40: with a visible height of 1280
    // and a safe area ending at 1240, the margin is 80 before any top banner is added.
    float margin = kavren::getVisibleSize().height - kavren::getSafeAreaRect().getMaxY() + 40;
    if (kavren::exp::isBannerOnTop()) margin += kavren::exp::getBannerAdHeight();
    kavren::Align(this).topMargin(margin);
    return true;
}

Vec2 CoinHud::getCoinIconWorldPosition() { return convertToWorldSpace(Vec2(36, 12)); }

void CoinHud::onPropChanged(const std::string&, const std::string&) {
    const zkui::PropStore* store = propStore();
    // Without a store the display shows 0.
    const int balance = store ? store->get(zkui::kPropTypeCoin) : 0;
    float labelWidth = 0;
    if (_countLabel) {
        _countLabel->setString(std::to_string(balance));
        // The content size ignores the label's scale, so a scale left by an earlier balance does
        // not distort this measurement.
        labelWidth = _countLabel->getContentSize().width;
        // A label 125 wide is scaled to 0.8 and so fills exactly 100.
        _countLabel->setScale(labelWidth > kMaxLabelWidth ? kMaxLabelWidth / labelWidth : 1.0f);
    }
    // Uses the unscaled label width: 20 gives 108, clamped up to 120; 60 gives 148; 125 gives 213,
    // clamped down to 182.
    const Size size(std::clamp(labelWidth + 88, kMinWidth, kMaxWidth), kHeight);
    setContentSize(size);
    if (_coinIcon) {
        const Size icon = _coinIcon->getContentSize();
        // Adding the anchor's share of the scaled width puts the icon's left edge at x = 14
        // whatever its anchor.
        _coinIcon->setPosition(14 + _coinIcon->getAnchorPoint().x * icon.width * _coinIcon->getScaleX(),
                               size.height / 2 + 4);
    }
    if (_countLabel)
        _countLabel->setPosition(size.width / 2 + (balance > 10 ? 22 : 18), size.height / 2 + 4);
}

void CoinHud::setIconAddVisible(bool visible) {
    if (_addIcon) _addIcon->setVisible(visible);
}

void CoinHud::raise() {
    // Only the first raise saves the z order; a nested one would save 600 and lose the resting
    // value.
    if (_raiseCount++ == 0) {
        _savedZOrder = getLocalZOrder();
        setLocalZOrder(kRaisedZOrder);
    }
}

void CoinHud::lower() {
    // Keeps an unmatched call from driving the count below zero, which would stop the next raise
    // from lifting the display.
    if (_raiseCount == 0) return;
    if (--_raiseCount == 0) setLocalZOrder(_savedZOrder);
}

void CoinHud::showCoinCollect(int amount, int count, float delay) {
    if (count < 1) return;
    raise();
    // One pulse per five coins, rounded up: 5 coins give 1, 6 give 2, 12 give 3.
    const int pulses = static_cast<int>(std::ceil(count * 0.2));
    Vector<FiniteTimeAction*> steps;
    steps.pushBack(DelayTime::create(std::max(delay, 0.0f)));
    for (int i = 0; i < pulses; ++i) {
        steps.pushBack(CallFunc::create([this] {
            if (!_coinIcon) return;
            if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
                const Size icon = _coinIcon->getContentSize();
                light->setPosition(icon.width / 2, icon.height / 2);
                _coinIcon->addChild(light, -1);
            }
            Sounds::playEffect(Sounds::kSfxCoinShine);
            // From the resting scale: a pulse cut short by the next must not shrink the icon.
            _coinIcon->stopActionByTag(kPulseActionTag);
            Action* pulse = Sequence::create(ScaleTo::create(0.1f, _iconScale * 0.8f), ScaleTo::create(0.07f, _iconScale));
            pulse->setTag(kPulseActionTag);
            _coinIcon->runAction(pulse);
        }));
        // Equals the pulse's own 0.1 + 0.07 s, so the pulses follow one another without a gap.
        steps.pushBack(DelayTime::create(0.17f));
    }
    // Gives back the raise taken above once the last pulse has had its time.
    steps.pushBack(CallFunc::create([this] { lower(); }));
    runAction(Sequence::create(steps));
    showCollectLabel(amount);
}

// The label hangs below the pill: its bottom edge starts at y = -75 and rises to -60 while fading
// in. It waits out its own fixed delay, independent of the coins' delay, and removes itself at the
// end.
void CoinHud::showCollectLabel(int amount) {
    Label* label = kavren::makeBoldLabel(nullptr, "+" + std::to_string(amount), 40, kWhite);
    if (!label) return;
    addChild(label, 1);
    label->setAnchorPoint({0.5f, 0.0f});
    label->setPosition(getContentSize().width / 2, -75);
    label->setOpacity(0);
    label->runAction(Sequence::create(DelayTime::create(kCollectLabelShowDelay),
                                      Spawn::create(FadeIn::create(0.3f), MoveBy::create(0.3f, Vec2(0, 15))),
                                      DelayTime::create(0.5f), FadeOut::create(0.2f), RemoveSelf::create()));
}

void CoinHud::openShop() { kavren::show<ShopDialog>(static_cast<kavren::exp::IapRoute>(_route)); }

void CoinHud::onEnter() {
    FlatButton::onEnter();
    if (!_store && (_store = propStore())) _store->addListener(zkui::kPropTypeCoin, this);
    // The balance may have changed while the display was off stage and not listening.
    onPropChanged(zkui::kPropTypeCoin, "");
}

void CoinHud::onExit() {
    if (_store) _store->removeListener(zkui::kPropTypeCoin, this);
    // Lets the next onEnter register again and keeps the destructor from removing the listener
    // twice.
    _store = nullptr;
    FlatButton::onExit();
}
