/*
 * Runs a rate dialog as a small state machine: _step names the step whose buttons count, and
 * _stars holds the last choice. Star taps go through chooseStars, which ends in rate for a full
 * score or moves from greet to showComment for a lower one; submit then leads to showThank once
 * the server answers. Each change of step sets _step first, builds the new layout, shrinks the old
 * one and pops the new one in. redoLayout repaints from _step, _stars and _starButtons, so those
 * must be up to date before it is called. The flag s_canSendFeedback is static and thus shared by
 * all instances.
 */
#include "framework/feedback/RateUsDialog.h"

#include <utility>

#include "bridge/Melvo.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/ui/EditBox.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/base/KavrenConstants.h"
#include "framework/base/Strings.h"
#include "framework/feedback/FeedbackDialog.h"
#include "framework/layout/NodeMaker.h"
#include "framework/net/NetworkUtils.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/LoadingLayer.h"

namespace kavren {

namespace {

using engine::DelayTime;
using engine::Node;
using engine::ScaleTo;
using engine::Sequence;

// A step jumps to a scale of 0.2, grows to 1.15 in 0.16 s and settles at 1 in another 0.16 s, so a
// pop-in takes 0.32 s after its delay.
constexpr float kPopScale = 0.2f;
constexpr float kPopOvershoot = 1.15f;
constexpr float kPopStep = 0.16f;
// Equal to kStepDelay, so the next step starts to pop in just when the old one has shrunk to
// nothing, and equal to kFadeOut, so a step finishes shrinking before RemoveSelf takes the dialog
// away. Change the three together.
constexpr float kHideSeconds = 0.2f;
constexpr float kDimmerFadeIn = 0.15f;
constexpr float kFadeOut = 0.2f;

// String table keys, not texts: redoLayout looks them up through L_STR each time it runs.
struct StepTexts {
    const char* title;
    const char* desc;
    const char* holder;
};
constexpr StepTexts kHighTexts = {"MELVO_RATE_US_V2_HIGH_STAR_TITLE", "MELVO_RATE_US_V2_HIGH_STAR_DESC",
                                  "MELVO_RATE_US_V2_HIGH_STAR_HOLDER"};
constexpr StepTexts kLowTexts = {"MELVO_RATE_US_V2_LOW_STAR_TITLE", "MELVO_RATE_US_V2_LOW_STAR_DESC",
                                 "MELVO_RATE_US_V2_LOW_STAR_HOLDER"};

// A layout without a button of this id is accepted; the action is then simply not bound.
void onClick(Node* root, const char* id, std::function<void()> action) {
    if (auto* button = findChildById<FlatButton>(root, id)) button->setCallBack(std::move(action));
}

}  // namespace

// The option is stored before DialogBase::init because makeContent reads the layouts and the
// opacity from it. The && checks _greetNode only after the base has run, when showGreet has had
// its chance to fill it.
bool RateUsDialog::init(FeedbackHelperBase* helper, const RateUsDialogOption& option, float delay) {
    _helper = helper;
    _option = option;
    s_canSendFeedback = true;
    // Without its first step the dialog would stand empty over the screen with no way out.
    return DialogBase::init(delay) && _greetNode;
}

// An entry can be null when its star no longer stands in its parent, which is why redoLayout tests
// each one too.
std::vector<FlatButton*> RateUsDialog::getStarButtons() const {
    std::vector<FlatButton*> buttons;
    for (const auto& button : _starButtons) buttons.push_back(button.get());
    return buttons;
}

void RateUsDialog::makeContent() {
    _bgOpacity = _option.bgOpacity;
    _content = Node::create();
    showGreet();
    sendEvent("Rate_show");
}

// The result is null when the layout builds nothing; show and hide accept that. The node stays
// invisible until the Show action inside show's sequence, so it can't flash at full size during
// the delay.
Node* RateUsDialog::makeStep(const std::string& layout) {
    Node* step = makeNodeWithXml(this, layout, nlohmann::json::object());
    if (step) step->setVisible(false);
    return step;
}

// The list is emptied first so that redoLayout paints the stars of the current step only. Each
// callback keeps the stepIndex it was bound with, which lets chooseStars tell a star of the greet
// step from one of the comment step.
void RateUsDialog::bindStars(Node* step, int stepIndex) {
    _starButtons.clear();
    for (int i = 1; i <= kStarCount; ++i) {
        auto* star = findChildById<FlatButton>(step, "star_" + std::to_string(i));
        if (!star) continue;
        star->setCallBack([this, i, stepIndex] { chooseStars(i, stepIndex); });
        _starButtons.emplace_back(star);
    }
}

// Does not set _step, which already starts as kStepGreet. With _stars still 0, the closing
// redoLayout paints each star unselected.
void RateUsDialog::showGreet() {
    _greetNode = makeStep(_option.greetLayout);
    bindStars(_greetNode, kStepGreet);
    onClick(_greetNode, "btn_close", [this] {
        if (_step == kStepGreet) later();
    });
    redoLayout();
}

// For example, 3 on greet opens the comment step, 3 on comment only repaints the stars and texts,
// and 5 on either one goes to rate. A tap on a greet star that is still shrinking arrives with
// stepIndex 0 while _step is 1, and is dropped.
void RateUsDialog::chooseStars(int stars, int stepIndex) {
    if (_step != stepIndex) return;
    _stars = stars;
    if (stars == kStarCount)
        rate();
    else if (stepIndex == kStepGreet)
        showComment();
    redoLayout();
}

// _step changes before anything else, so the greet buttons are dead from the start of their
// shrinking. bindStars has to come before redoLayout, which would otherwise still hold the greet
// stars and leave the new ones unpainted.
void RateUsDialog::showComment() {
    _step = kStepComment;
    _commentNode = makeStep(_option.commentLayout);
    hide(_greetNode);
    show(_commentNode, kStepDelay);
    bindStars(_commentNode, kStepComment);
    onClick(_commentNode, "btn_close", [this] {
        if (_step == kStepComment) later();
    });
    onClick(_commentNode, "btn_submit", [this] { submit(); });
    redoLayout();
}

// Reached from the server's answer in submit. The star list is emptied because this step has none,
// so a later redoLayout has nothing to paint.
void RateUsDialog::showThank() {
    _step = kStepThank;
    _thankNode = makeStep(_option.thankLayout);
    hide(_commentNode);
    show(_thankNode, kStepDelay);
    _starButtons.clear();
    onClick(_thankNode, "btn_ok", [this] {
        if (_step != kStepThank) return;
        notifyCallback(kResultRated);
        dismiss();
    });
}

void RateUsDialog::redoLayout() {
    // Index k stands for star k + 1: with _stars at 3, indices 0, 1 and 2 get the selected icon
    // and 3 and 4 the other.
    for (size_t k = 0; k < _starButtons.size(); ++k)
        if (FlatButton* star = _starButtons[k].get())
            star->setIcon(static_cast<int>(k) < _stars ? _option.starSelected : _option.starUnselected, std::string());
    // Only 1 to 4 stars have texts. Five in the comment step leaves the old texts in place while
    // rate closes the dialog. Four takes kHighTexts; one, two or three take kLowTexts.
    if (_step != kStepComment || _stars < 1 || _stars >= kStarCount) return;
    const StepTexts& texts = _stars == kStarCount - 1 ? kHighTexts : kLowTexts;
    if (auto* title = findChildById<engine::Label>(_commentNode, "title")) title->setString(L_STR(texts.title));
    if (auto* desc = findChildById<engine::Label>(_commentNode, "desc")) desc->setString(L_STR(texts.desc));
    // Only the placeholder follows the stars, so a comment already typed survives a change of
    // mind.
    if (auto* box = findChildById<engine::ui::EditBox>(_commentNode, "editbox")) box->setPlaceHolder(L_STR(texts.holder));
}

nlohmann::json RateUsDialog::generateFeedbackMessage(std::string text) {
    if (!_helper) return nullptr;
    return FeedbackDialog::generateFeedbackMessage(_helper, {}, text, "");
}

// The step check drops a tap on a submit button that is already being hidden. The rating is posted
// even when the comment is empty; only the feedback message needs a text and a helper.
void RateUsDialog::submit() {
    if (_step != kStepComment) return;
    auto* box = findChildById<engine::ui::EditBox>(_commentNode, "editbox");
    std::string text = box ? box->getText() : std::string();
    // Cut before both uses, so the rating and the feedback message start from the same text.
    truncateUtf8(text, kMaxCommentBytes);
    const nlohmann::json body = {{"star", _stars}, {"content", text}};
    exp::LoadingLayer::show("", 0);
    // The answers find the dialog only while it stands in its parent.
    engine::ChildRef<RateUsDialog> alive(this);
    if (s_canSendFeedback && !text.empty() && _helper) {
        nlohmann::json message = generateFeedbackMessage(text);
        // Cleared before the POST, since its answer writes the same flag; clearing it afterwards
        // could overwrite a failure that was reported at once.
        s_canSendFeedback = false;
        FeedbackDialog::POST(kFeedbackUrl, message, [alive](bool ok, const std::string&) {
            if (alive) s_canSendFeedback = !ok;
        });
    }
    // Copied so that the event reports the count that was posted, whatever _stars holds when the
    // answer comes.
    const int stars = _stars;
    // The thanks step follows a failed answer as well; only the Rate_submit event depends on ok.
    NetworkUtils::POST(kFeedbackPath, body, [alive, stars](bool ok, const std::string&) {
        if (!alive) return;
        if (ok) sendEvent("Rate_submit", {{"stars", stars}});
        alive->showThank();
        exp::LoadingLayer::dismiss();
    });
}

void RateUsDialog::rate() {
    sendEvent("Rate_submit", {{"stars", _stars}});
    // Scheduled on the scene because the dialog is being closed and may be gone when the time is
    // up; the callback captures nothing of it. With no running scene the store call is skipped,
    // yet the dialog still closes as rated.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->scheduleOnce(
            [](float) {
                if (auto* ads = exp::BaseAdManager::getInstance()) ads->setJumpToStoreToRate();
                melvo::rateInApp();
            },
            kStoreDelay, kRateAppKey);
    notifyCallback(kResultRated);
    dismiss();
}

void RateUsDialog::later() {
    sendEvent("Rate_later");
    notifyCallback(kResultLater);
    dismiss();
}

// The scale drops to 0 at once, before the delay. The ScaleTo of zero duration then makes the jump
// to the starting scale right after Show.
void RateUsDialog::show(Node* node, float delay) {
    if (!node) return;
    node->setScale(0);
    node->runAction(Sequence::create(DelayTime::create(delay), engine::Show::create(), ScaleTo::create(0, kPopScale),
                                     ScaleTo::create(kPopStep, kPopOvershoot), ScaleTo::create(kPopStep, 1), nullptr));
}

// Hide at the end matters to showExitAnimation, which uses isVisible to pass over steps that are
// already gone.
void RateUsDialog::hide(Node* node) {
    if (!node) return;
    node->runAction(Sequence::create(ScaleTo::create(kHideSeconds, 0), engine::Hide::create(), nullptr));
}

// The dialog's own opacity is the dimmer: it goes from 0 to bgOpacity (128 by default) after the
// same delay as the greet step's pop-in.
void RateUsDialog::showEnterAnimation(float delay) {
    show(_greetNode, delay);
    setOpacity(0);
    runAction(Sequence::create(DelayTime::create(delay), engine::FadeTo::create(kDimmerFadeIn, _option.bgOpacity), nullptr));
}

// More than one step can be visible if the dialog closes during a change of step, so each visible
// one is shrunk. RemoveSelf comes last and takes the dialog from its parent, after which the
// answers awaited in submit no longer find it.
void RateUsDialog::showExitAnimation() {
    for (Node* step : {_greetNode.get(), _commentNode.get(), _thankNode.get()})
        if (step && step->isVisible()) hide(step);
    runAction(Sequence::create(engine::FadeOut::create(kFadeOut), engine::RemoveSelf::create(), nullptr));
}

}  // namespace kavren
