/*
 * Builds the dialog from an XML layout, adds the step bar in code and fits the text between bar
 * and button. `makeContent` returns nothing, so it signals a failed build through
 * `_contentFailed`, which `init` reads once the base has run. Closing by button, touch or back key
 * leads to `report`, which passes on the first call alone; starting a level from home skips it.
 * Handlers that may close the dialog hold a `RefPtr` to it, so its members stay valid until they
 * return.
 */
#include "Classes/ChallengePlayDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/ChallengeProgressBar.h"
#include "Classes/GameLoader.h"
#include "Classes/Sounds.h"
#include "Classes/Stats.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/media/TextureCache.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

constexpr float kBarWidth = 495;
constexpr float kBarHeight = 38;
constexpr float kBarDx = -10;
constexpr float kBarDy = -14;
constexpr float kTextBelowBar = 30;

// A node that ignores its anchor is placed by its bottom edge, so its anchor counts as 0.
float anchorY(const Node* node) { return node->isIgnoreAnchorPointForPosition() ? 0 : node->getAnchorPoint().y; }

}  // namespace

ChallengePlayDialog::~ChallengePlayDialog() = default;

bool ChallengePlayDialog::init(Challenge* challenge, Source source, float delay) {
    if (!challenge) return false;
    // Set ahead of the base `init`, because `makeContent` reads the challenge and the source while
    // building.
    _challenge = challenge;
    _source = source;
    _bgOpacity = kDimmerOpacity;
    Stats::onEvent(kShowEvent, {{"from", source == kSourceHome ? "home" : "game"}});
    if (!kavren::DialogBase::init(delay)) return false;
    return !_contentFailed;
}

void ChallengePlayDialog::makeContent() {
    _dismissOnTouchOutside = true;
    _dismissOnBackKey = true;
    const nlohmann::json params = {{"title", _challenge->getLocalizedName()},
                                   {"btn_text", _source != kSourceHome ? "MELVO_OK" : "Play"},
                                   {"bg_img", _challenge->getPlayDialogBg()}};
    _content = kavren::makeNodeWithXml(nullptr, kLayout, params);
    auto* ribbon = kavren::findChildById<Node>(_content, kRibbonId);
    auto* back = kavren::findChildById<kavren::FlatButton>(_content, kBackButtonId);
    auto* play = kavren::findChildById<kavren::FlatButton>(_content, kPlayButtonId);
    // `placeText` looks up the text and the button again and uses them unchecked, so a missing id
    // has to stop the build here.
    if (!ribbon || !back || !play || !kavren::findChildById<Node>(_content, kTextId)) {
        log(LogLevel::Warn, std::string("ChallengePlayDialog: layout \"") + kLayout + "\" did not build with its ids");
        _contentFailed = true;
        return;
    }

    // The bar is optional: if it cannot be made, `_progressBar` stays null and `placeText`
    // measures from 0 instead.
    if (auto* bar = kavren::make<ChallengeProgressBar>(_content, std::string(kBarImage), std::string(kBarBgImage),
                                                       Rect(18, 18, 2, 2))) {
        _progressBar = bar;
        bar->bindChallenge(_challenge.get());
        bar->setContentSize(Size(kBarWidth, kBarHeight));
        kavren::Align(bar).centerX(kBarDx).centerY(kBarDy);
    }

    const Color4B colour = kavren::toColor4B(_challenge->_color);
    ribbon->setColor(Color3B(colour.r, colour.g, colour.b));

    back->setVisible(_source == kSourceHome);
    back->setCallBack([this] {
        RefPtr<ChallengePlayDialog> self(this);
        report(0);
        dismiss();
    });
    play->setCallBack([this] { onPlay(); });
    // Comes last, since it reads the bar's final size and position.
    placeText();
}

void ChallengePlayDialog::onPlay() {
    RefPtr<ChallengePlayDialog> self(this);
    if (_source != kSourceHome) {
        report(0);
        dismiss();
        return;
    }
    // The intro stays: the level's scene replaces it.
    Scene* scene = kavren::getCurrentScene();
    // Without a current scene the tap does nothing and the dialog stays open.
    if (!scene) return;
    if (auto* loader = kavren::create<GameLoader>(static_cast<GameData*>(nullptr)))
        scene->addChild(loader, kavren::kDialogZOrder);
}

// `bottom` is the text's upper limit and `top` its lower one. A bar at y 300, 38 high with anchor
// 0.5, gives 300 - 19 - 30 = 251; a button at y 100, 80 high with anchor 0.5, gives 140. The text
// goes to 195.5, and at a height of 148 it shrinks to 111 / 148 = 0.75.
void ChallengePlayDialog::placeText() {
    Node* text = kavren::findChildById<Node>(_content, kTextId);
    Node* play = kavren::findChildById<Node>(_content, kPlayButtonId);
    const float bottom =
        (_progressBar ? _progressBar->getPositionY() - anchorY(_progressBar.get()) * _progressBar->getContentSize().height
                      : 0) -
        kTextBelowBar;
    const float top = play->getPositionY() + play->getAnchorPoint().y * play->getContentSize().height;
    text->setPositionY((bottom + top) * 0.5f);
    const float height = text->getContentSize().height;
    const float ratio = height > 0 ? (bottom - top) / height : 1;
    // Shrinks but never enlarges; the lower bound of 0 keeps a negative gap from mirroring the
    // text.
    text->setScale(ratio < 1 ? std::max(ratio, 0.0f) : 1);
}

void ChallengePlayDialog::report(int code) {
    if (_reported) return;
    // Set before the callback runs, so a nested call during it returns at once.
    _reported = true;
    notifyCallback(code);
}

void ChallengePlayDialog::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<ChallengePlayDialog> self(this);
    kavren::DialogBase::onTouchEnded(touch, event);
    // The base class decides whether the touch closes the dialog, so the flag is read only after
    // its handler.
    if (_dismissing) report(0);
}

void ChallengePlayDialog::onKeyReleased(KeyCode code, Event* event) {
    RefPtr<ChallengePlayDialog> self(this);
    kavren::DialogBase::onKeyReleased(code, event);
    if (_dismissing) report(0);
}

void ChallengePlayDialog::showEnterAnimation(float delay) {
    kavren::DialogBase::showEnterAnimation(delay);
    runAction(Sequence::create(DelayTime::create(std::max(delay, 0.0f)),
                               CallFunc::create([] { Sounds::playEffect(Sounds::kSfxPromotionPop, false); })));
}

void ChallengePlayDialog::onExit() {
    kavren::DialogBase::onExit();
    if (_challenge) TextureCache::getInstance()->removeTextureForKey(_challenge->getPlayDialogBg());
}
