/*
 * Offers coins for a cleared stage, kFreeCoins at once or kVideoCoins for a rewarded ad, and pays
 * one of them a single time. A tap goes through choose(); the free amount leads straight to
 * showReward(), the video amount only when onRewardReceived() reports the ad. showReward() starts
 * the coin animation, whose end calls finish() to collect event items, report the result and
 * dismiss. _busy blocks further taps and is cleared when the ad fails, while _rewarded is never
 * cleared once set.
 */
#include "Classes/StageZindleDialog.h"

#include <algorithm>

#include "Classes/AdManager.h"
#include "Classes/CoinHud.h"
#include "Classes/Daisy.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "Classes/SharedEffects.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/reward/RewardAnimation.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/label/RichText.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/effects/Motion.h"
#include "framework/label/LabelFactory.h"
#include "framework/label/RichTextFactory.h"
#include "framework/layout/Align.h"
#include "framework/spine/KavrenCache.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/strings/StringTables.h"

using namespace engine;

namespace {

const Color4B kWhite(255, 255, 255, 255);
// For the dialog's lifetime: the largest finite repeat count.
constexpr unsigned kEndless = 4294967294u;

}  // namespace

// The children are added back to front: turning light, coins, count, sparkles. The node is
// returned without a parent or a position, which the caller supplies.
Node* createOpenGiftNode(int count) {
    Node* gift = Node::create();
    gift->setAnchorPoint({0.5f, 0.5f});
    gift->setCascadeOpacityEnabled(true);
    if (Sprite* light = kavren::makeSprite(gift, "done/star_light.png"))
        light->runAction(RepeatForever::create(RotateBy::create(15, 360)));
    kavren::makeSprite(gift, "zkui/coin/3.png");
    if (Label* label = kavren::makeBoldLabel(gift, std::to_string(count), 70, kWhite)) {
        label->enableOutline(Color4B(0, 0, 0, 255), 3);
        label->setPosition(0, -92);
        // showReward() finds the label by this name to count it up.
        label->setName(StageZindleDialog::kCountLabelId);
    }
    if (ParticleSystem* sparkles = KavrenCache::getParticle("particle/light_coins.plist")) {
        sparkles->setPosition(0, 0);
        gift->addChild(sparkles);
    }
    return gift;
}

StageZindleDialog::~StageZindleDialog() = default;

bool StageZindleDialog::init(GameData* data, kavren::SpineAnimation* giftBox) {
    // Stored before the base initialises, because makeContent() reads both fields.
    _data = data;
    _giftBox = giftBox;
    return DialogBase::init(0);
}

void StageZindleDialog::makeContent() {
    _bgOpacity = kDimmerOpacity;
    _content = Node::create();
    // Two levels on purpose: finish() hides `inner` with all the offers, while the event entry
    // hangs on _content and stays visible to receive its items.
    Node* inner = Node::create();
    _content->addChild(inner);
    _inner = inner;

    if (Scene* scene = Director::getInstance()->getRunningScene())
        if (Node* hud = kavren::create<CoinHud>()) {
            // The coin display belongs to the scene, not to the dialog, so dismissing the dialog
            // does not take it away; finish() removes it.
            scene->addChild(hud, 501);
            // Puts the left edge at 36 whatever the anchor: with anchor 0.5, width 200 and scale
            // 1, x is 136.
            hud->setPositionX(36 + hud->getAnchorPoint().x * hud->getContentSize().width * hud->getScaleX());
            _coinHud = hud;
        }

    // The manager hands the event over retained.
    auto event = engine::adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (event && event->isStarted())
        if (auto* entry = kavren::create<MiniEventEntry>()) {
            _content->addChild(entry, 500);
            float top = kavren::getSafeAreaRect().getMaxY();
            if (kavren::exp::isBannerOnTop()) top -= kavren::exp::getBannerAdHeight();
            // Keeps the entry 15 below the safe area or the top banner. With a visible height of
            // 1280, a safe top of 1240 and a banner of 100, `top` is 1140 and the margin 155.
            kavren::Align(entry).rightMargin(127).topMargin(kavren::getVisibleSize().height + 15 - top);
            _eventEntry = entry;
        }

    if (auto* dog = kavren::make<Daisy>(inner, Daisy::kPlaceStageWin)) {
        dog->play(Daisy::kAnimStageDoneLoop);
        kavren::Align(dog).centerX(0).centerY(336);
        // Made without a parent so that it can be added at z -1, behind the dog.
        if (Sprite* ribbon = kavren::makeSprite(nullptr, kRibbon)) {
            dog->addChild(ribbon, -1);
            ribbon->setPosition(0, -12);
            if (Label* title = kavren::makeBoldLabel(ribbon, kavren::L_STR(kGiftKey), 48, kWhite)) {
                title->enableOutline(Color4B(0x79, 0x0a, 0x95, 255), 3);
                const float width = title->getContentSize().width;  // with its outline
                // Only shrinks: a title 400 wide gets 340 / 400 = 0.85, one 200 wide stays at 1.
                // An empty width is kept out of the division.
                title->setScale(width > 0 ? std::min(340 / width, 1.0f) : 1.0f);
                title->setAnchorPoint({0.5f, 0.5f});
                kavren::Align(title).centerX(0).centerY(8);
            }
        }
    }

    const std::string text =
        kavren::formatLocalised(kClearedKey, {_data ? _data->getStage() : 0}, kavren::FormatUse::AtMost);
    kavren::RichTextStyle style;
    style.font = kavren::defaultBoldFontName();
    style.size = 32;
    style.color = "#FFFFFF";
    kavren::RichTextStyle highlight;
    highlight.color = "#FFEE7F";
    if (RichText* line = kavren::makeRichText(inner, text, style, {{"R", highlight}})) {
        // Fixes the width for wrapping and leaves the height to the text; formatText() then lays
        // it out, so the alignment below has a real size to work with.
        line->setContentSize(Size(568, 0));
        line->formatText();
        line->setAnchorPoint({0.5f, 0.5f});
        kavren::Align(line).centerX(0).centerY(248);
    }

    // The caller's own gift box is moved into the dialog, not copied, so it is hidden together
    // with `inner`.
    if (_giftBox) kavren::resetParent(_giftBox.get(), inner);

    Node* gift = createOpenGiftNode(kFreeCoins);
    inner->addChild(gift);
    gift->setPosition(kavren::getVisibleSize().width / 2, kavren::getVisibleSize().height / 2);
    // Stays hidden for 0.633 s, then pops from half to full size in 0.1 s.
    gift->setVisible(false);
    gift->setScale(0.5f);
    gift->runAction(Sequence::create(DelayTime::create(0.633f), Show::create(), ScaleTo::create(0.1f, 1.0f)));

    if (auto* video = kavren::make<zkui::UnifiedButton>(inner)) {
        video->setContentSize(Size(476, zkui::UnifiedButton::HEIGHT_BIG));
        video->showAdLabel(true);
        video->setIcon(kCoinIcon);
        video->setText("+" + std::to_string(kVideoCoins));
        video->setLabelOffset(Vec2(10, 12));
        video->setColorStyle(zkui::UnifiedButton::kDefault);
        video->enableOutline(Color4B(0, 0, 0, 153), 4);
        kavren::Align(video).centerX(0).centerY(-294);
        video->setOpacity(0);
        // The pulse closes a Sequence, which needs actions of finite length; a huge repeat count
        // serves where RepeatForever could not.
        video->runAction(Sequence::create(DelayTime::create(0.9f), FadeIn::create(0.3f),
                                          static_cast<FiniteTimeAction*>(
                                              zkui::makePulseAction(1.0f, DelayTime::create(1.5f), nullptr, kEndless))));
        video->setName(kVideoButtonName);
        video->setCallBack([this] { choose(kVideoCoins); });
        _videoButton = video;
    }

    if (auto* free = kavren::make<kavren::FlatButton>(inner, kCoinIcon)) {
        free->setText("+" + std::to_string(kFreeCoins), 45);
        free->setTextAlign(kavren::FlatButton::kTextAlignHorizontal);
        free->enableBold();
        free->setLabelOffset(Vec2(8, 0));
        kavren::Align(free).centerX(0).centerY(-434);
        const Size size = free->getContentSize();
        LayerColor* underline = LayerColor::create(kWhite, size.width * free->getScaleX() + 10, 2);
        underline->setPosition(0, -2 - 2);
        free->addChild(underline);
        free->setVisible(false);
        free->setOpacity(0);
        // Appears 0.5 s after the video button has begun to fade in, so the video offer is seen
        // first.
        free->runAction(Sequence::create(DelayTime::create(1.4f), Show::create(), FadeIn::create(0.3f)));
        free->setName(kFreeButtonName);
        free->setCallBack([this] { choose(kFreeCoins); });
        _freeButton = free;
    }
}

void StageZindleDialog::choose(int amount) {
    if (_busy) return;
    _busy = true;
    setButtonVisible(false);
    // The amount also tells which button was tapped, so the two constants must differ. Nothing is
    // paid on the video path here; _busy stays set until the ad's answer arrives.
    if (amount == kVideoCoins)
        AdManager::shared()->showRewarded(kRewardPlacement, nullptr);
    else
        showReward(amount);
}

void StageZindleDialog::showEnterAnimation(float delay) {
    setOpacity(0);
    // The dialog's own opacity is the dimmer and stops at _bgOpacity, while the content fades to
    // full on its own.
    runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0.1f, _bgOpacity)));
    if (!_content) return;
    kavren::enableCascadeOpacityRecursively(_content);
    // Must follow the recursive call, which reaches the gift box inside the content and would
    // switch its cascade on again.
    if (_giftBox) _giftBox->setCascadeOpacityEnabled(false);
    _content->setOpacity(0);
    _content->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0.1f)));
}

void StageZindleDialog::showExitAnimation() { removeFromParent(); }

void StageZindleDialog::onEnter() {
    DialogBase::onEnter();
    AdManager::shared()->reportRvButtonShow(kRewardPlacement, nullptr);
    // Paired with the removal in onExit(), so the ad manager holds the dialog as a listener only
    // while it is on stage.
    AdManager::shared()->addAdListener(this);
}

void StageZindleDialog::onExit() {
    AdManager::shared()->removeAdListener(this);
    DialogBase::onExit();
}

void StageZindleDialog::onRewardReceived(int placement) {
    // The listener may hear of other placements, so only this dialog's own one pays.
    if (placement == kRewardPlacement) showReward(kVideoCoins);
}

void StageZindleDialog::onRewardFailed(int placement) {
    // A failure reported after the payout must not bring the buttons back.
    if (placement != kRewardPlacement || _rewarded) return;
    setButtonVisible(true);
    // Opens the choice again: the player can retry the video or take the free coins.
    _busy = false;
}

void StageZindleDialog::setButtonVisible(bool visible) {
    if (_videoButton) _videoButton->setVisible(visible);
    if (_freeButton) _freeButton->setVisible(visible);
}

void StageZindleDialog::showReward(int amount) {
    // A repeated reward answer ends here and pays nothing more.
    if (_rewarded) return;
    _rewarded = true;
    _busy = true;
    setButtonVisible(false);
    // "More than kFreeCoins" stands for the video here, below and in finish(), so kVideoCoins has
    // to stay the larger amount.
    const std::string way = amount > kFreeCoins ? zkui::kPropChangeWayRV : zkui::kPropChangeWayFree;
    // The callbacks hold a reference, so the dialog outlives the coin animation even if it leaves
    // the scene meanwhile.
    RefPtr<StageZindleDialog> self(this);
    auto pay = [self, amount, way] {
        zkui::RewardAnimation::rewardCoin(amount, way, [self, amount] { self->finish(amount); });
    };
    if (amount > kFreeCoins) {
        // The last argument is a whole-number ratio: 10 free and 30 video coins would give 3, and
        // a remainder would be dropped. The payment follows 0.5 s later.
        increaseCoinsTo(kavren::findChildById<Label>(_inner.get(), kCountLabelId), kFreeCoins, amount / kFreeCoins);
        runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(pay)));
    } else {
        pay();
    }
}

void StageZindleDialog::finish(int amount) {
    if (_inner) _inner->setVisible(false);
    const int result = amount > kFreeCoins ? kResultVideo : kResultFree;
    RefPtr<StageZindleDialog> self(this);
    // The result is reported before the dialog is dismissed. The captured reference keeps the
    // dialog valid through both calls, and while items are still being collected.
    auto close = [self, result] {
        if (self->_coinHud) self->_coinHud->removeFromParent();
        self->notifyCallback(result);
        self->dismiss();
    };
    const int items = _data ? _data->getEventItemCount() : 0;
    // A waiting event reward is enough to go through the entry, even with 0 items.
    if (_eventEntry && (items >= 1 || MiniEventManager::shared()->hasEventReward())) {
        const Size size = _content ? _content->getContentSize() : Size();
        // makeContent() gives _content no size of its own, so a zero size falls back to half the
        // visible one. At 720 x 1280 that is (360, 640), and the items start from (360, 793).
        const Size half = size.width > 0 || size.height > 0 ? Size(size.width / 2, size.height / 2)
                                                            : Size(kavren::getVisibleSize().width / 2,
                                                                   kavren::getVisibleSize().height / 2);
        // Closing is handed over as the callback, so it waits for the collection.
        _eventEntry->collectItems(items, 0.3f, Vec2(half.width, half.height + 153), close);
    } else {
        close();
    }
}
