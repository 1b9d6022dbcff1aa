/*
 * Builds the board of one challenge in one of three forms: locked, waiting for its start, or
 * running. bindChallenge stores the challenge and calls doLayout, which throws away the children,
 * builds the common parts and leaves the rest to layoutLocked or layoutCountDown. The form is
 * fixed when the layout is made, so a change of level or state needs another bind. When the
 * countdown finishes the board calls _onCountdownEnd, and its owner decides what follows. A tap
 * opens the play dialog only while the challenge is running.
 */
#include "Classes/ChallengeNoticeBoard.h"

#include <algorithm>

#include "Classes/ChallengeManager.h"
#include "Classes/ChallengePlayDialog.h"
#include "Classes/ChallengeProgressBar.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/actions/ActionInstant.h"
#include "engine/label/Label.h"
#include "engine/media/TextureCache.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/CountDownController.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);
constexpr float kRibbonScale = 0.75f;
constexpr float kTitleMaxWidth = 310;

Scale9Sprite* nineSlice(Node* parent, const std::string& image, const Rect& insets, const Size& size, const char* name) {
    Scale9Sprite* sprite = kavren::makeScale9Sprite(image, insets);
    // Without the picture nothing is added to the parent, so callers test the result before
    // placing it.
    if (!sprite) return nullptr;
    sprite->setContentSize(size);
    sprite->setName(name);
    parent->addChild(sprite);
    return sprite;
}

Label* outlined(Label* label, const char* name) {
    // Accepts null so that the result of a label factory can be passed straight in; the caller
    // then makes a single check.
    if (!label) return nullptr;
    label->setName(name);
    label->setAnchorPoint({0.5f, 0.5f});
    label->enableOutline(kBlack, 3);
    return label;
}

}  // namespace

bool ChallengeNoticeBoard::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
    addClickEventListener([this](Ref*) { onTap(); });
    // No challenge is normally bound yet, so this leaves an empty board of zero size until
    // bindChallenge.
    doLayout();
    return true;
}

void ChallengeNoticeBoard::onExit() {
    Widget::onExit();
    // Only the picture of the challenge bound at this moment is dropped. The challenge itself
    // stays bound.
    if (_challenge) TextureCache::getInstance()->removeTextureForKey(_challenge->getBoardBg());
}

void ChallengeNoticeBoard::bindChallenge(Challenge* challenge) {
    _challenge = challenge;
    doLayout();
}

void ChallengeNoticeBoard::doLayout() {
    removeAllChildren();
    // The bar was one of the children just removed. Only the running layout sets it again, so it
    // is null in the other forms.
    _progressBar = nullptr;
    if (!_challenge) {
        setContentSize(Size::ZERO);
        return;
    }
    setContentSize(Size(kWidth, kHeight));

    if (Sprite* picture = kavren::makeSprite(this, _challenge->getBoardBg())) {
        picture->setName(kPictureName);
        picture->setPosition(kWidth / 2, kHeight / 2);
    }
    Scale9Sprite* mask = nineSlice(this, kLockMask, Rect(20, 19, 1, 1), Size(685, 277), kLockMaskName);
    if (mask) mask->setPosition(kWidth / 2, kHeight / 2 + 5);

    const Size ribbonSize(520, 100);
    if (Scale9Sprite* ribbon = nineSlice(this, kRibbon, Rect(76, 49, 2, 2), ribbonSize, kRibbonName)) {
        const Color4B colour = kavren::toColor4B(_challenge->_color);
        // Only red, green and blue are used: "#d616ff" tints the ribbon with 214, 22, 255.
        ribbon->setColor(Color3B(colour.r, colour.g, colour.b));
        if (Scale9Sprite* line = nineSlice(ribbon, kRibbonLine, Rect(76, 49, 2, 2), ribbonSize, "ribbon_line"))
            line->setPosition(ribbonSize.width / 2, ribbonSize.height / 2);
        ribbon->setScale(kRibbonScale);
        // Half the scaled height is 100 * 0.75 / 2 = 37.5, so the ribbon's upper edge meets the
        // top of the board.
        ribbon->setPosition(kWidth / 2, kHeight - ribbonSize.height * kRibbonScale / 2);
    }
    if (Label* title = kavren::makeBoldLabel(this, _challenge->getLocalizedName(), 32, kWhite)) {
        title->setName(kTitleName);
        title->setAnchorPoint({0.5f, 0.5f});
        title->enableOutline(kavren::toColor4B("#7f000000"), 3);
        title->setPosition(kWidth / 2, kHeight - 45);
        const float width = title->getContentSize().width;
        // Long names shrink to fit and short ones are never enlarged: a width of 620 gives 0.5, a
        // width of 200 gives 1. The test for zero avoids a division by zero with an empty label.
        title->setScale(width > 0 ? std::min(1.0f, kTitleMaxWidth / width) : 1.0f);
    }

    // The mask is handed on because only the running form hides it; it stays visible over a locked
    // or waiting board.
    if (ChallengeManager::shared()->isLocked())
        layoutLocked();
    else
        layoutCountDown(mask);
}

void ChallengeNoticeBoard::layoutLocked() {
    if (Sprite* lock = kavren::makeSprite(this, kLock)) {
        lock->setName(kLockName);
        lock->setPosition(kWidth / 2, kHeight / 2 + 20);
    }
    // The text and the bar below take their goal from kUnlockLevel, while the choice of this
    // layout rests on the manager's _unlockLevel. The two must be changed together.
    const std::string text = kavren::formatLocalised(kUnlockKey, {kUnlockLevel}, kavren::FormatUse::Exactly);
    if (Label* label = outlined(kavren::makeBoldLabel(this, text, 22, kWhite), kUnlockTextName))
        label->setPosition(kWidth / 2, kHeight / 2 - 30);
    auto* bar = kavren::make<zkui::ProgressBar>(this, std::string(kUnlockBar), std::string(kUnlockBarBackground),
                                                Rect(18, 18, 1, 1));
    if (!bar) return;
    bar->setName(kUnlockBarName);
    bar->setContentSize(Size(452, 54));
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setValue(UserData::shared()->getCurrentLevel(), kUnlockLevel);
    bar->setTextSize(36);
    bar->setTextColor(kWhite);
    bar->setTextOutline(kavren::toColor4B("#99000000"), 2);
    bar->setPosition(kWidth / 2, 56);
}

void ChallengeNoticeBoard::layoutCountDown(Node* lockMask) {
    // Read once, so that the end time, the visibility and the positions below all follow the same
    // state.
    const bool running = _challenge->getState() == Challenge::kStateRunning;
    Scale9Sprite* time = nineSlice(this, kTimeBackground, Rect(20, 19, 1, 1), Size(148, 37), kTimeBackgroundName);
    if (time) time->setVisible(running);
    Sprite* clock = kavren::makeSprite(this, kClock);
    if (clock) clock->setName(kClockName);
    Label* label = kavren::makeBoldLabel(this, "", 48, kavren::toColor4B("#ffffff"));
    // The countdown hangs on this label. If the label cannot be made there is no controller, and
    // _onCountdownEnd is not called.
    if (label) {
        label->setName(kCountDownName);
        label->setAnchorPoint({0.5f, 0.5f});
        if (auto* countDown = kavren::CountDownController::create(label)) {
            // The call comes from inside a child that a rebind removes: it must return first.
            countDown->onFinish = [this] {
                // The action runs on the board and not on the label, so it does not depend on the
                // child whose countdown has just ended.
                runAction(CallFunc::create([this] {
                    if (_onCountdownEnd) _onCountdownEnd();
                }));
            };
            // A waiting board counts to the start, a running one to the end of the run: with a
            // start at 1000 that is 1000 or 1000 + kRunSeconds. Both finish through the same
            // callback.
            countDown->setEndTime(_challenge->_startTime + (running ? Challenge::kRunSeconds : 0));
        }
    }

    if (!running) {
        if (Label* startsIn = outlined(kavren::makeLabel(this, kavren::L_STR(kStartsInKey), 38, kavren::toColor4B("#ffffff")),
                                       kStartsInName))
            startsIn->setPosition(kWidth / 2, 150);
        if (label) {
            label->enableOutline(kBlack, 3);
            label->setPosition(kWidth / 2, 88);
        }
        if (clock) clock->setPosition(kWidth / 2 - 135, 88);
        // A waiting board has no step bar, and its large countdown stays in the middle.
        return;
    }

    if (lockMask) lockMask->setVisible(false);
    if (label) {
        // The label was made at size 48 for the waiting form; here it shrinks to 24 to fit the
        // small time background under the ribbon.
        kavren::setFontSize(label, 24);
        label->setPosition(kWidth / 2 + 10, kHeight - 115);
    }
    if (clock) clock->setPosition(kWidth / 2 - 70, kHeight - 110);
    if (time) time->setPosition(kWidth / 2, kHeight - 115);
    auto* bar = kavren::make<ChallengeProgressBar>(this, std::string(kStepBar), std::string(kStepBarBackground),
                                                   Rect(18, 18, 2, 2));
    // The bar is optional: without it the board still shows the countdown and _progressBar stays
    // null.
    if (!bar) return;
    bar->bindChallenge(_challenge.get());
    bar->setContentSize(Size(495, 38));
    bar->setPosition(kWidth / 2, 74);
    // The step boxes do nothing here: a tap on them is a tap on the board.
    for (size_t i = 0; i < static_cast<size_t>(ChallengeProgressBar::kPageSize); ++i)
        if (kavren::FlatButton* box = bar->getRewardIcon(i)) box->setTouchEnabled(false);
    _progressBar = bar;
}

void ChallengeNoticeBoard::onTap() {
    // The lock and the state are asked again at the tap, because the layout may have been made
    // before they changed.
    if (!_challenge || ChallengeManager::shared()->isLocked() || _challenge->getState() != Challenge::kStateRunning) return;
    // Passes 0 as the enter delay, where the manager's intro passes kGameEnterDelay.
    kavren::show<ChallengePlayDialog>(_challenge.get(), ChallengePlayDialog::kSourceHome, 0.0f);
}
