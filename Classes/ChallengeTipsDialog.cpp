/*
 * Lays out a tips dialog whose "continue" label pops in and then keeps pulsing. `makeContent`
 * looks up the nodes it needs, starts the label's animation, places the three texts and finally
 * puts the label between the third text and the banner ad. That order matters, as the label's
 * height on screen depends on where the third text ended up. A missing node sets `_contentFailed`,
 * which makes `init` return false.
 */
#include "Classes/ChallengeTipsDialog.h"

#include <nlohmann/json.hpp>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Device.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"

using namespace engine;

namespace {

constexpr float kTextBelowParent = 10;
// 2^32 - 2: for ever in practice, the largest count a repeat takes below its own limit.
constexpr unsigned kPulseRepeats = 4294967294u;

float anchorY(const Node* node) { return node->isIgnoreAnchorPointForPosition() ? 0 : node->getAnchorPoint().y; }

// One round takes 2.8 seconds: two beats of 0.4 and a rest of 2. It ends at scale `g`, so the next
// round starts without a jump.
FiniteTimeAction* pulse(float g) {
    return Sequence::create({ScaleTo::create(0.16f, 1.2f * g), ScaleTo::create(0.16f, 0.98f * g), ScaleTo::create(0.08f, g),
                             ScaleTo::create(0.16f, 1.18f * g), ScaleTo::create(0.16f, 0.98f * g), ScaleTo::create(0.08f, g),
                             DelayTime::create(2)});
}

}  // namespace

// A label twice as wide as the limit gets 0.5, a narrower one stays at 1. Zero width also gives 1
// and avoids the division.
float ChallengeTipsDialog::continueScale(float labelWidth) {
    return labelWidth > 0 && kContinueMaxWidth / labelWidth < 1 ? kContinueMaxWidth / labelWidth : 1;
}

bool ChallengeTipsDialog::init(float delay) { return TouchDismissedDialog::init(delay) && !_contentFailed; }

void ChallengeTipsDialog::makeContent() {
    _content = kavren::makeNodeWithXml(nullptr, kLayout, nlohmann::json::object());
    Node* label = kavren::findChildById(_content, kContinueId);
    Node* info3 = kavren::findChildById(_content, kInfo3Id);
    Node* texts[3] = {};
    bool complete = label && info3;
    // The lookup stands left of `&&`, so it runs even after an earlier id was missing.
    for (int i = 0; i < 3; ++i) complete = (texts[i] = kavren::findChildById(_content, kTextIds[i])) && complete;
    if (!complete) {
        log(LogLevel::Warn, std::string("ChallengeTipsDialog: layout \"") + kLayout + "\" did not build with its ids");
        _contentFailed = true;
        return;
    }

    const float g = continueScale(label->getContentSize().width);
    // Hidden at scale 0 until the delay ends; the first pulse starts after 0.901 + 0.2 + 0.2 + 1.5
    // = 2.801 seconds.
    label->setScale(0);
    label->runAction(Sequence::create(
        {DelayTime::create(0.901f), ScaleTo::create(0, 0.5f * g), EaseSineOut::create(ScaleTo::create(0.2f, 1.05f * g)),
         EaseSineInOut::create(ScaleTo::create(0.2f, g)), DelayTime::create(1.5f), Repeat::create(pulse(g), kPulseRepeats)}));

    for (Node* text : texts) {
        kavren::Align(text).centerX();
        const float h = text->getContentSize().height;
        // At scale 1 the text's upper edge lies 10 below its parent's origin: height 40 and anchor
        // 0.5 give y = -10 - 40 + 20 = -30, so it spans -50 to -10.
        text->setPositionY(-kTextBelowParent - h + anchorY(text) * h * text->getScaleY());
    }

    Node* text3 = texts[2];
    Node* textParent = text3->getParent();
    const float bottom = text3->getPositionY() - anchorY(text3) * text3->getContentSize().height * text3->getScaleY();
    // The third text's parent may be "info3" itself or a node inside it.
    const Vec2 world = (textParent ? textParent : info3)->convertToWorldSpace(Vec2(text3->getPositionX(), bottom));
    // Halfway in world space: a text ending at 300 above a banner of 100 gives 200. The label may
    // have another parent, so the result is converted into that parent's space.
    const float y = (world.y + kavren::exp::getBannerAdHeight()) * 0.5f;
    Node* labelParent = label->getParent();
    label->setPositionY(labelParent ? labelParent->convertToNodeSpace(Vec2(0, y)).y : y);
}

void ChallengeTipsDialog::onExit() {
    TouchDismissedDialog::onExit();
    // With ASTC support the two pictures stay in the texture cache.
    if (Device::isAstcSupported()) return;
    TextureCache::getInstance()->removeTextureForKey(kInfoImage1);
    TextureCache::getInstance()->removeTextureForKey(kInfoImage3);
}
