/*
 * Plays a reward box opening over a dimmed screen and offers ways to claim the amount. openSingle
 * moves the box, shows the content and gathers both in a dim layer on the scene; the built-in
 * buttons or slider join that layer, so removing it clears the whole presentation. The x2 buttons
 * pay through this class, with _claimed and _waitingForAd guarding against double payment, while
 * the slider pays through callbacks copied into it.
 */
#include "Melvo/Classes/zkui/gift/GiftBox.h"

#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "framework/base/Kavren.h"
#include "framework/effects/Motion.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/ShallowTouches.h"

namespace zkui {

namespace {

// Clear at once and fully visible at delay + 0.3 s: with the delays used below, the ad button at
// 1.3 s and the plain claim at 1.8 s.
void fadeInLater(engine::Node* node, float delay) {
    node->setOpacity(0);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.3f)));
}

void fadeOutNamed(engine::Node* root, const char* name, float seconds) {
    engine::Node* node = kavren::findChildById(root, name);
    if (!node) return;
    // A parent's opacity reaches only children it cascades to; without this they would stay
    // visible while the parent fades.
    kavren::enableCascadeOpacityRecursively(node);
    node->runAction(engine::FadeOut::create(seconds));
}

}  // namespace

bool GiftBox::init(const std::string& skeleton, const std::string& atlas) {
    if (!Node::init()) return false;
    _boxAnimation = kavren::make<kavren::SpineAnimation>(this, skeleton, atlas);
    if (!_boxAnimation) return false;
    _boxAnimation->setAnimation(1, "box_stop", false);
    coinIcon = "zkui/coin/ic_btn.png";
    return true;
}

void GiftBox::addDimLayer(int z) {
    _dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    kavren::make<kavren::ShallowTouches>(_dimLayer.get());
    engine::Node* scene = getScene();
    // The box need not be in a scene yet; the layer then goes to the current one. With neither,
    // the layer exists but hangs nowhere.
    if (!scene) scene = kavren::getCurrentScene();
    if (scene) scene->addChild(_dimLayer.get(), z);
}

// The open style, icon, placement, ad and reward callbacks and factories are read during this call
// or copied into the slider, so they have to be set before it.
void GiftBox::openSingle(engine::Node* content, int amount, int claimType, const std::string& sliderSkeleton,
                         int boxType, float delay, uint8_t opacity) {
    _amount = amount;
    _claimType = claimType;
    const bool chest = boxType == kBoxChest;

    addDimLayer(kDimZOrder);
    _dimLayer->setOpacity(0);
    _dimLayer->runAction(engine::Sequence::create(engine::DelayTime::create(chest ? 0.2f : 0.0f),
                                                  engine::FadeTo::create(0.3f, opacity)));

    const engine::Vec2 target = kavren::getCenter(nullptr) + engine::Vec2(0, 150);
    if (chest) {
        // Style 0 moves at once for 0.6 s; style 1 waits 0.2 s and arrives at 0.73 s. With another
        // value the chest neither opens nor moves.
        if (openStyle == 0) {
            _boxAnimation->setAnimation(1, "box_open", false);
            runAction(engine::MoveTo::create(0.6f, target));
        } else if (openStyle == 1) {
            _boxAnimation->setAnimation(1, "box_open", false);
            runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::MoveTo::create(0.53f, target)));
        }
    } else {
        // The box opens only after both 0.2 s moves have ended; the reference keeps the animation
        // alive until then.
        engine::RefPtr<kavren::SpineAnimation> box(_boxAnimation);
        runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(0.2f, 1.0f), engine::MoveTo::create(0.2f, target)),
            engine::CallFunc::create([box] { box->setAnimation(1, "box_open", false); })));
    }

    if (content) {
        _dimLayer->addChild(content);
        content->setScale(0.5f);
        // Hidden at half size until the delay is over, then grown to full size in 0.1 s.
        content->setVisible(false);
        content->setPosition(target + engine::Vec2(0, 20));
        content->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                                    engine::ScaleTo::create(0.1f, 1.0f)));
    }

    // The dim layer becomes the box's parent, so removing the layer takes the box along; dismiss
    // has to allow for that.
    kavren::resetParent(this, _dimLayer.get());

    // A factory replaces both built-in choices, whatever the claim type. Otherwise the slider
    // waits 1.1 s for a chest, or delay + 0.32 s for another box: 0.72 s for a delay of 0.4.
    if (claimButtonsFactory) {
        claimButtonsFactory(amount, claimType);
    } else if (claimType == kClaimSlider) {
        createVaryTimesClaimButtons(amount, sliderSkeleton, chest ? 1.1f : delay + 0.32f);
    } else if (claimType == kClaimX2) {
        createX2ClaimButtons(amount);
    }
}

// Offers the claim without an opening. Unlike openSingle, it does not fade the dim layer in and
// does not ask claimButtonsFactory.
void GiftBox::createClaimButtons(int amount, int claimType, float delay, const std::string& sliderSkeleton) {
    _amount = amount;
    _claimType = claimType;
    addDimLayer(kClaimOnlyDimZOrder);
    if (claimType == kClaimSlider)
        createVaryTimesClaimButtons(amount, sliderSkeleton, delay);
    else if (claimType == kClaimX2)
        createX2ClaimButtons(amount);
}

void GiftBox::createX2ClaimButtons(int amount) {
    _amount = amount;
    // The layer is the buttons' parent, so addDimLayer has to run first; without it nothing is
    // made.
    if (!_dimLayer) return;
    engine::Node* layer = _dimLayer.get();
    const engine::Vec2 center = kavren::getCenter(layer);

    auto* adButton = kavren::make<UnifiedButton>(layer);
    if (adButton) {
        adButton->setName(kAdClaimButtonName);
        adButton->setContentSize(engine::Size(456, UnifiedButton::HEIGHT_BIG));
        adButton->showAdLabel(true);
        adButton->setText(kavren::L_STR("CLAIM x 2"));
        adButton->setPosition(center + engine::Vec2(0, -220));
        adButton->addClickEventListener([this](engine::Ref*) { onAdClaimClicked(); });
        fadeInLater(adButton, 1.0f);
    }

    auto* claimButton = kavren::make<kavren::FlatButton>(layer, std::string());
    if (claimButton) {
        claimButton->setName(kClaimButtonName);
        claimButton->setText(kavren::L_STR("CLAIM"), 48);
        claimButton->enableBold();
        claimButton->enableUnderline();
        kavren::Align(claimButton).belowCenter(adButton, 60);
        claimButton->addClickEventListener([this](engine::Ref*) { onClaimClicked(); });
        fadeInLater(claimButton, 1.5f);
    }
}

void GiftBox::createVaryTimesClaimButtons(int amount, const std::string& sliderSkeleton, float delay) {
    _amount = amount;
    if (!_dimLayer) return;
    auto* slider = kavren::make<GiftSlider>(_dimLayer.get(), sliderSkeleton, coinIcon, amount, sliderButtonFactory);
    if (!slider) return;
    slider->setName(kSliderName);
    slider->setPlacement(adPlacement);
    slider->setOpacity(0);
    // Sinks by 50 while fading in, so it comes to rest 50 below the place where it was made.
    slider->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::FadeIn::create(0.3f), engine::MoveBy::create(0.3f, engine::Vec2(0, -50)))));
    // The slider may outlive the box's pay: it calls back through the box's callbacks copied now.
    auto reward = rewardCallback;
    // A multiplier of 3 on an amount of 100 pays 300. A reward callback set on the box after this
    // point does not reach the slider.
    slider->onReward = [reward, amount](int multiplier) {
        if (reward) reward(multiplier * amount);
    };
    slider->onAdClaim = adClaimCallback;
}

void GiftBox::hideClaimButtons(float seconds) {
    if (!_dimLayer) return;
    // Goes by the stored claim type and looks the nodes up by name; a missing one is skipped. They
    // are only faded and stay in the layer.
    if (_claimType == kClaimSlider) {
        fadeOutNamed(_dimLayer.get(), kSliderName, seconds);
    } else if (_claimType == kClaimX2) {
        fadeOutNamed(_dimLayer.get(), kAdClaimButtonName, seconds);
        fadeOutNamed(_dimLayer.get(), kClaimButtonName, seconds);
    }
}

void GiftBox::dismiss() {
    // Removing the layer may drop the last other reference to the box inside it; this one keeps
    // the box alive for the call that follows.
    engine::RefPtr<GiftBox> keep(this);
    if (_dimLayer) {
        kavren::enableCascadeOpacityRecursively(_dimLayer.get());
        _dimLayer->removeFromParent();
    }
    removeFromParent();
}

void GiftBox::onAdClaimClicked() {
    // Both buttons share this flag, so once one is pressed the other does nothing.
    if (_claimed) return;
    _claimed = true;
    // Set before the callback, so that an outcome reported from within it is already accepted.
    _waitingForAd = true;
    if (adClaimCallback) adClaimCallback();
}

void GiftBox::onClaimClicked() {
    if (_claimed) return;
    _claimed = true;
    if (rewardCallback) rewardCallback(_amount);
}

void GiftBox::onRewardReceived(int placement) {
    // Pays only for a video this box asked for, and only once.
    if (placement != adPlacement || _claimType != kClaimX2 || !_waitingForAd) return;
    _waitingForAd = false;
    // An amount of 100 pays 200. _claimed stays set, so the plain button cannot pay a second time.
    if (rewardCallback) rewardCallback(_amount * 2);
}

void GiftBox::onRewardFailed(int placement) {
    if (placement != adPlacement || _claimType != kClaimX2 || !_waitingForAd) return;
    _waitingForAd = false;
    // Makes both buttons work again, so the player can retry the video or take the plain amount.
    _claimed = false;
}

void GiftBox::onEnter() {
    Node::onEnter();
    // Ad outcomes reach the box only between here and onExit; one that arrives while it is out of
    // the scene goes unheard.
    _adRegistration.add(this);
}

void GiftBox::onExit() {
    _adRegistration.remove();
    Node::onExit();
}

}  // namespace zkui
