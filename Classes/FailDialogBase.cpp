/*
 * Takes the out-of-hearts dialog from its layout to a single outcome. makeContent builds the tip,
 * the word and the buttons, and placeTips then fits the tip between them. The ad button only
 * requests a video; the reward returns through the ad listener, registered from onEnter to onExit,
 * and leads to revive, while the retry button calls retry directly. Both check and set _resolved,
 * so whichever comes first shuts out the other. The subclass hooks do the work on the play itself.
 */
#include "Classes/FailDialogBase.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Classes/AdManager.h"
#include "Classes/Daisy.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "Melvo/Classes/zkui/reward/CongratsWord.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/label/RichTextFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

constexpr float kTipsSize = 38;
constexpr const char* kTipsColour = "#333333";
constexpr const char* kTipsHighlight = "#35AB09";
constexpr float kWordSize = 48;
const Color4B kWordColour(0x33, 0x33, 0x33, 255);
constexpr float kEnterScale = 0.84f;

// The anchor a node's position refers to: none for a node that ignores it.
float anchorY(const Node* node) { return node->isIgnoreAnchorPointForPosition() ? 0 : node->getAnchorPoint().y; }

// The height after scaling, which is what counts beside positions in the parent's space.
float scaledHeight(const Node* node) { return node->getContentSize().height * node->getScaleY(); }

}  // namespace

FailDialogBase::~FailDialogBase() = default;

bool FailDialogBase::initDialog() {
    _bgOpacity = kDimmerOpacity;
    return DialogBase::init(0);
}

void FailDialogBase::makeContent() {
    _content = kavren::makeNodeWithXml(nullptr, kLayout, nullptr);
    // Without a layout nothing below is built or wired, and showEnterAnimation then animates the
    // dimmer alone.
    if (!_content) {
        log(LogLevel::Warn, std::string("fail dialog: layout \"") + kLayout + "\" did not build");
        return;
    }
    const Size size = _content->getContentSize();

    const std::string text =
        kavren::formatLocalised(kTipsKey, {kReviveHearts}, kavren::FormatUse::AtMost);
    kavren::RichTextStyle style;
    style.font = kavren::defaultFontName();
    style.size = kTipsSize;
    style.color = kTipsColour;
    kavren::RichTextStyle highlight;
    highlight.color = kTipsHighlight;
    // The part of the text marked "R" takes the green highlight; the rest keeps the base style.
    if (RichText* tips = kavren::makeRichText(_content, text, style, {{"R", highlight}})) {
        tips->setContentSize(Size(kTipsWidth, 0));
        // The text must be laid out before placeTips runs, since that reads the tip's height.
        tips->formatText();
        tips->setAnchorPoint({0.5f, 0.5f});
        // A provisional place: placeTips replaces the y, but the tip stays here if the word or the
        // ad button is missing.
        tips->setPosition(size.width / 2, size.height / 2);
        _tips = tips;
    }

    if (auto* word = kavren::make<zkui::CongratsWord>(_content, zkui::CongratsWord::kNearMiss)) {
        word->setTextColor(kWordColour);
        kavren::setFontSize(word, kWordSize);
        word->setAnchorPoint({0.5f, 0.5f});
        word->setPosition(size.width / 2, size.height / 2 + kWordAboveCentre);
        _word = word;
    }

    if (auto* video = kavren::findChildById<zkui::UnifiedButton>(_content, kAdButtonId)) {
        video->showAdLabel(true);
        // The callback holds only the placement number, not the dialog. The reward does not come
        // back here but through onRewardReceived.
        video->setCallBack([placement = _revivePlacement] { AdManager::shared()->showRewarded(placement, nullptr); });
    } else {
        log(LogLevel::Warn, "fail dialog: no revive button");
    }
    // Needs the tip, the word and the button in place, so it follows all three.
    placeTips();
    zkui::onButtonClick(_content, kRetryButtonId, [this] { retry(); });
    if (auto* dog = kavren::findChildById<Daisy>(_content, kDogId)) dog->play(Daisy::kAnimAlmostThere);
}

void FailDialogBase::placeTips() {
    Node* button = kavren::findChildById<Node>(_content, kAdButtonId);
    if (!_tips || !_word || !button) return;
    // Edges are worked out from position, anchor and scaled height. A button at y 200 with anchor
    // 0.5 and height 100 has its top at 250; a word at y 500 with anchor 0.5 and height 60 has its
    // bottom at 470. The tip's centre then goes to 360.
    const float buttonTop = button->getPositionY() + (1 - anchorY(button)) * scaledHeight(button);
    const float wordBottom = _word->getPositionY() - anchorY(_word.get()) * scaledHeight(_word.get());
    _tips->setPositionY((buttonTop + wordBottom) / 2);
    const float height = _tips->getContentSize().height;
    // With a gap of 220, a tip 275 high gets scale 0.8, and one 110 high gives 2, which is held at
    // 1. A tip without height keeps scale 1, and a negative gap gives 0, which hides the tip.
    const float ratio = height > 0 ? (wordBottom - buttonTop) / height : 1;
    _tips->setScale(ratio >= 1 ? 1 : std::max(ratio, 0.0f));
}

void FailDialogBase::showEnterAnimation(float delay) {
    setOpacity(0);
    // The dialog's own opacity is the dimmer, so it fades to _bgOpacity while the content fades to
    // 255.
    runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0.1f, _bgOpacity)));
    if (!_content) return;
    // Needed for the fade to reach the children; otherwise they would show at full opacity from
    // the start.
    kavren::enableCascadeOpacityRecursively(_content);
    _content->setOpacity(0);
    _content->setScale(kEnterScale);
    _content->runAction(Sequence::create(DelayTime::create(delay), FadeTo::create(0.1f, 255)));
    // A small pop: from 0.84 up past full size to 1.04 in 0.2 s, then back to 1 in 0.1 s.
    _content->runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(0.2f, 1.04f)),
                                         EaseQuarticActionIn::create(ScaleTo::create(0.1f, 1.0f))));
}

void FailDialogBase::showExitAnimation() { removeFromParent(); }

void FailDialogBase::onEnter() {
    DialogBase::onEnter();
    AdManager::shared()->reportRvButtonShow(_revivePlacement, nullptr);
    AdManager::shared()->addAdListener(this);
}

void FailDialogBase::onExit() {
    // The ad manager was given this object's pointer in onEnter, so it must be taken back before
    // the dialog can be destroyed.
    AdManager::shared()->removeAdListener(this);
    DialogBase::onExit();
}

void FailDialogBase::onRewardReceived(int placement) {
    // Rewards for other placements arrive here too and must not revive.
    if (placement == _revivePlacement) revive();
}

void FailDialogBase::revive() {
    if (_resolved) return;
    // Set before any hook or callback runs, so a second reward or a retry triggered from inside
    // them returns at once.
    _resolved = true;
    setPlayHearts(kReviveHearts);
    // Keeps the dialog alive to the end of the method, since the callback or the dismissal may
    // drop the last other reference.
    engine::RefPtr<FailDialogBase> self(this);
    notifyCallback(kResultRevive);
    dismiss();
}

// There is no dismiss here: continueAfterRetry decides what follows. The play is reset before the
// interstitial and the callback, so a receiver of result 2 already finds the restarted state.
void FailDialogBase::retry() {
    if (_resolved) return;
    _resolved = true;
    restartPlay();
    AdManager::shared()->showInterstitial(kRetryInterstitial);
    // The hook below is still called on this object after the callback, which may have released
    // it.
    engine::RefPtr<FailDialogBase> self(this);
    notifyCallback(kResultRetry);
    continueAfterRetry();
}
