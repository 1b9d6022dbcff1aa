/*
 * Fills the dialog from a layout and then animates it in. makeContent prepares the picture, the
 * hidden light and the pulsing label; showEnterAnimation flies the picture from the start position
 * to its place in the layout and, once it has settled, hands it to startLightSweep. Later steps
 * look the layout's nodes up by name and skip those that are absent. The light and the sweep
 * belong to the fly-in, so without one neither appears.
 */
#include "Classes/ChallengeCardDetailDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/Sounds.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/NodeMaker.h"
#include "framework/spine/KavrenCache.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/utils/TimeUtils.h"

namespace {

constexpr float kLandSeconds = 0.2f;
constexpr float kStartScale = 0.4f;
constexpr float kSweepDistance = 800;
// Endless in practice: the largest count a repeat takes below its own limit.
constexpr unsigned kPulseRepeats = 4294967294u;

engine::FiniteTimeAction* pulse(float s) {
    return engine::Sequence::create(
        engine::DelayTime::create(1), engine::ScaleTo::create(0.16f, 1.2f * s), engine::ScaleTo::create(0.16f, 0.98f * s),
        engine::ScaleTo::create(0.08f, s), engine::ScaleTo::create(0.16f, 1.18f * s),
        engine::ScaleTo::create(0.16f, 0.98f * s), engine::ScaleTo::create(0.08f, s), engine::DelayTime::create(1));
}

}  // namespace

bool ChallengeCardDetailDialog::init(const std::string& picName, int32_t collectTime, const engine::Vec2& startPos) {
    // Stored before the base's init, so that they are in place whenever makeContent reads them.
    _picName = picName;
    _collectTime = collectTime;
    _startPos = startPos;
    _bgOpacity = kDimmerOpacity;
    if (!kavren::DialogBase::init(0)) return false;
    _dismissOnTouchOutside = true;
    return true;
}

// ChallengeDoneDialog uses this text for a card just completed, so a change here shows in both
// dialogs.
std::string ChallengeCardDetailDialog::describe(int32_t collectTime) {
    return kavren::formatLocalised("CHALLENGE_DESC_1", {kavren::formatDate(collectTime, "%Y-%m-%d")},
                                   kavren::FormatUse::Exactly);
}

void ChallengeCardDetailDialog::makeContent() {
    const nlohmann::json params = {{"pic", _picName}, {"desc", describe(_collectTime)}};
    _content = kavren::makeNodeWithXml(nullptr, kLayout, params);
    if (!_content) return;

    if (engine::ParticleSystem* light = KavrenCache::getParticle(kLightParticle)) {
        _light = light;
        _content->addChild(light);
        light->setVisible(false);
        if (auto* pic = kavren::findChildById<engine::Sprite>(_content, "pic")) {
            light->setPosition(pic->getPosition());
            // One step below the picture's order, so that the light shines from behind it; it
            // stays hidden until the fly-in shows it.
            light->setLocalZOrder(pic->getLocalZOrder() - 1);
        }
    }

    scheduleOnce([](float) { Sounds::playEffect(Sounds::kSfxBadgeShow, false); }, 0.1f, "playSounds");

    if (engine::Node* label = kavren::findChildById(_content, "continue_label"))
        label->runAction(engine::Repeat::create(pulse(label->getScale()), kPulseRepeats));
}

void ChallengeCardDetailDialog::showEnterAnimation(float delay) {
    setVisible(false);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create()));

    auto* pic = kavren::findChildById<engine::Sprite>(_content, "pic");
    // A start of (0, 0) stands for no fly-in: the picture stays where the layout put it, and the
    // dialog just appears after the delay.
    if (!pic || _startPos == engine::Vec2::ZERO) return;

    // Read before the picture is moved to its start, since the layout's position is the target of
    // the flight.
    const engine::Vec2 landing = pic->getPosition();
    engine::Node* parent = pic->getParent();
    pic->setPosition(parent ? parent->convertToNodeSpace(_startPos) : _startPos);
    pic->setScale(kStartScale);
    // After the delay the picture moves and grows from 0.4 to 1.06 in 0.2 seconds, then settles at
    // 1 in another 0.2, and only then does the sweep start. The final scale is 1 whatever the
    // layout had set.
    pic->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::EaseSineInOut::create(engine::MoveTo::create(kLandSeconds, landing)),
                              engine::EaseSineInOut::create(engine::ScaleTo::create(kLandSeconds, 1.06f))),
        engine::EaseQuadraticActionOut::create(engine::ScaleTo::create(kLandSeconds, 1.0f)),
        engine::CallFunc::create([this, pic] { startLightSweep(pic); })));

    if (_light)
        _light->runAction(engine::Sequence::create(engine::DelayTime::create(kLandSeconds), engine::Show::create()));

    if (engine::Node* text = kavren::findChildById(_content, "text")) {
        text->setCascadeOpacityEnabled(true);
        text->setOpacity(0);
        text->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.1f)));
    }
}

void ChallengeCardDetailDialog::startLightSweep(engine::Node* pic) {
    engine::Sprite* stencil = kavren::makeSprite(nullptr, _picName);
    engine::Sprite* sweep = kavren::makeSprite(nullptr, kSweepImage);
    if (!stencil || !sweep) return;
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    if (!clip) return;
    clip->setAlphaThreshold(0.5f);
    const engine::Size& size = pic->getContentSize();
    clip->setPosition(size.width / 2, size.height / 2);
    pic->addChild(clip);

    clip->addChild(sweep);
    const float lightHeight = sweep->getContentSize().height * sweep->getScaleY();
    sweep->setScaleX(1);
    // Stretches the sweep to the picture's height: a 300-unit image at scale 1 over a 600-unit
    // picture gets a scale of 2. An image of no height keeps its scale, which avoids dividing by
    // zero.
    if (lightHeight > 0) sweep->setScaleY(size.height / lightHeight);
    // Starts 400 units left of the middle and ends 400 right of it. The move back of equal length
    // takes no time, so each round begins at the same place and the loop does not drift.
    sweep->setPosition(sweep->getPosition() - engine::Vec2(kSweepDistance / 2, 0));
    sweep->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.67f, {kSweepDistance, 0}), engine::MoveBy::create(0, {-kSweepDistance, 0}),
        engine::DelayTime::create(2))));
}

void ChallengeCardDetailDialog::onTouchEnded(engine::Touch*, engine::Event*) {
    // The visibility check makes touches during the enter delay count for nothing.
    if (isVisible() && _dismissOnTouchOutside) dismiss();
}
