/*
 * Plays the result of a special puzzle as a chain of timed stages, where each delayed callback
 * starts the next one. On a first completion control runs from the gift flight to the slider, from
 * the slider's result to the coin animation, and then to the list or the start panel, depending on
 * where the play was started. A replay pays nothing and has its label and button ready when the
 * content slides in. The stages share node references that may be empty, so content is built first
 * and lookups are checked before use. Both ways out of the scene are static and use no dialog
 * state.
 */
#include "Classes/SpecialDoneDialog.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "Classes/AdManager.h"
#include "Classes/AttachmentsColor.h"
#include "Classes/ChallengeHomeDialog.h"
#include "Classes/ChallengeManager.h"
#include "Classes/Daisy.h"
#include "Classes/GameLoader.h"
#include "Classes/GameScene.h"
#include "Classes/HomeScene.h"
#include "Classes/MiniEventEntry.h"
#include "Classes/MiniEventGuideDialog.h"
#include "Classes/MiniEventManager.h"
#include "Classes/RewardFlight.h"
#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Classes/SpecialListScene.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleStore.h"
#include "Classes/StageZindleDialog.h"
#include "Classes/Stats.h"
#include "Classes/StreamerColourChange.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Classes/WinChest.h"
#include "Classes/ZindleTransitionLayer.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/gift/GiftSlider.h"
#include "Melvo/Classes/zkui/reward/CongratsWord.h"
#include "Melvo/Classes/zkui/reward/RewardAnimation.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/effects/Motion.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/scene/SceneStack.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

constexpr const char* kTransition = "trans/trans_loading";
constexpr const char* kMainBackground = "home/btn_home";
constexpr const char* kCompletedKey = "Special completed!";
constexpr const char* kBarFill = "done/progress_bar.png";
constexpr const char* kBarBackground = "done/progress_bg.png";
constexpr const char* kBarParticle = "particle/progress.plist";
constexpr const char* kSpecialIconSkeleton = "spine/icon_special/icon_special.json";
constexpr const char* kSpecialIconAtlas = "spine/icon_special/icon_special.atlas";
constexpr const char* kChallengeIconSkeleton = "spine/challenge/icon/event_icon.json";
constexpr const char* kChallengeIconAtlas = "spine/challenge/icon/zindle_event_icon.atlas";
constexpr const char* kChallengeBarFill = "challenge/btn_progress_bar.png";
constexpr const char* kChallengeBarBackground = "challenge/btn_progress_bg.png";
constexpr float kSlideTime = 0.3667f;
constexpr float kOverlaySeconds = 1.5f;
// Offsets from the screen centre: the box starts its flight 153 above it and ends 138 above. The
// opened gift and the slider are placed at the end point too, so they take over where the box
// stopped.
const Vec2 kGiftFrom(0, 153);
const Vec2 kGiftAt(0, 138);

const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);

// The callback runs as an action of `node`, never directly from this call. A negative delay counts
// as 0.
void after(Node* node, float delay, std::function<void()> fn) {
    node->runAction(Sequence::create(DelayTime::create(std::max(delay, 0.0f)), CallFunc::create(std::move(fn))));
}

Vec2 visibleCentre() {
    const Size size = kavren::getVisibleSize();
    return {size.width / 2, size.height / 2};
}

// Shrinks (never enlarges) a node to at most `width` wide.
void fitWidth(Node* node, float width) {
    // A 440 wide node limited to 330 gets scale 0.75, while a 300 wide one keeps the scale it has.
    const float own = node->getContentSize().width;
    if (own > width && own > 0) node->setScale(width / own);
}

// Drops the alpha, which a node colour has no place for; opacity is set separately.
Color3B rgb(const Color4B& colour) { return {colour.r, colour.g, colour.b}; }

// The task still belongs to the manager and may be null, so callers check it and fall back to a
// default SpecialTask for the reward and the required count.
SpecialTask* specialTask() {
    TaskManager* tasks = TaskManager::shared();
    tasks->levelTask();  // loads both when missing
    return tasks->specialTask.get();
}

// The colour of the catalogue the n-th offer comes from; the default without one.
Color4B offerColour(int n) {
    // `n` can be -1: the start panel also asks for the offer before the current one, and the round
    // is 0 when nothing was claimed.
    SpecialPuzzleCatalog* catalog = SpecialPuzzleStore::shared()->getPuzzleInfo(n).first;
    return catalog ? catalog->color : kavren::toColor4B(SpecialDoneDialog::kDefaultColour);
}

// Accepts the result of a failed create: a null node or a missing scene gives false and nothing is
// added. The node goes on the scene, not on this dialog, so callbacks can use it without capturing
// the dialog.
bool addToCurrentScene(Node* node) {
    Scene* scene = kavren::getCurrentScene();
    if (!scene || !node) return false;
    scene->addChild(node, kavren::kDialogZOrder);
    return true;
}

// The stored level is one below the number shown: a stored 11 is formatted as level 12.
std::string levelText() {
    return kavren::formatLocalised("LEVEL %d", {UserData::shared()->getCurrentLevel() + 1}, kavren::FormatUse::AtMost);
}

}  // namespace

// Defined here because the header only forward-declares several of the types its references point
// to, and they are complete in this file.
SpecialDoneDialog::~SpecialDoneDialog() = default;

bool SpecialDoneDialog::init(SpecialGameData* data) {
    _bgOpacity = 255;
    _data = data;
    // Without data or a puzzle the replay flag stays false, so the dialog follows the
    // first-completion path.
    SpecialPuzzle* puzzle = data ? data->getPuzzle() : nullptr;
    // Read now: the scene records the completion right after adding the dialog.
    _replay = puzzle && UserData::shared()->isSpecialCompleted(puzzle->id);
    // Held: a rotation step may let the manager's challenge go while the dialog is open.
    _challenge = ChallengeManager::shared()->getActiveChallenge();
    // Comes last because makeContent and showEnterAnimation read the data, the replay flag and the
    // backdrop opacity set above.
    return DialogBase::init(0);
}

// --- content ---------------------------------------------------------------------------------

void SpecialDoneDialog::makeContent() {
    setColor(rgb(kavren::toColor4B(kDimColour)));
    // One value picks both the dog's place and its animation in the layout.
    const std::string dogValue = _replay ? "specialRepeatPlay" : "specialDone";
    _content = kavren::makeNodeWithXml(nullptr, kLayout, {{"daisyPlace", dogValue}, {"daisyAnimation", dogValue}});
    if (!_content) {
        log(LogLevel::Warn, std::string("SpecialDoneDialog: layout \"") + kLayout + "\" did not build");
        // An empty node stands in for the layout. The lookups below then find nothing, but the
        // slider still has a parent, so the reward can be claimed; openBoxIfNeed would stop
        // without any content.
        _content = Node::create();
    }
    // Gives the content the size of the visible area, so that positions worked out from
    // visibleCentre() fit its children.
    _content->setContentSize(kavren::getVisibleSize());
    const Vec2 centre = visibleCentre();

    _dog = kavren::findChildById<Daisy>(_content, kDogId);
    _ribbon = kavren::findChildById<Node>(_content, kRibbonId);
    SpecialPuzzle* puzzle = _data ? _data->getPuzzle() : nullptr;
    // The ribbon takes the colour of the puzzle's catalogue and keeps the layout's own when there
    // is none.
    if (_ribbon && puzzle && puzzle->catalog) _ribbon->setColor(rgb(puzzle->catalog->color));
    if (Node* dogRibbon = kavren::findChildById<Node>(_content, kDogRibbonId)) dogRibbon->setVisible(!_replay);

    if (auto* button = kavren::make<kavren::FlatButton>(_content)) {
        button->setBackground(kMainBackground, Rect(52, 34, 2, 2));
        button->setText(levelText(), 56);
        button->setLabelOffset({0, 4});
        button->setClickInnerOffset({0, -6});
        button->setClickTextColor(kavren::toColor4B("#cccccc"));
        button->enableOutline(Color4B(22, 100, 31, 255), 3);
        button->enableBold();
        button->setContentSize(Size(502, 156));
        // A first completion reveals the button only in showStartAnimation, which moves it to the
        // start panel. When the play came from the list, that path leaves the scene without
        // showing it.
        button->setVisible(false);
        button->setPosition(centre + Vec2(0, -kMainButtonBelowCentre));
        button->setCallBack([this] { onMainButton(); });
        _mainButton = button;
    }

    // No gift or slider follows on a replay, so the label and the button are set up now and slide
    // in with the rest of the content.
    if (_replay) {
        if (_dog) _dog->setPosition(centre + Vec2(0, -115));
        showCompletedLabel();
        if (_mainButton) {
            // The text is the same for both sources; onMainButton still decides by the source
            // where the press leads.
            _mainButton->setText(kavren::L_STR("MELVO_OK"), 56);
            _mainButton->setVisible(true);
        }
    }
}

void SpecialDoneDialog::showCompletedLabel() {
    // Called while the content is built on a replay, but only once the box opens on a first
    // completion. The label is a child of the ribbon, so it moves with it.
    if (!_ribbon) return;
    Label* label = kavren::makeBoldLabel(_ribbon.get(), kavren::L_STR(kCompletedKey), 36, kWhite);
    if (!label) return;
    label->enableOutline(kavren::toColor4B("#5A000000"), 3);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(kavren::getCenter(_ribbon.get()) + Vec2(0, -100));
    // Has to start transparent, or the text would be visible during the 0.1 s wait before the
    // fade.
    label->setOpacity(0);
    label->runAction(Sequence::create(DelayTime::create(0.1f), FadeIn::create(0.3f)));
}

// --- timeline --------------------------------------------------------------------------------

void SpecialDoneDialog::showEnterAnimation(float delay) {
    // Zero point for the stages below. With delay 0 on a first completion the base is 0.443 s, the
    // content slides from 3.043 s to about 3.41 s and the box opens at 3.443 s, just after the
    // slide ends. On a replay the base is 0.843 s and the slide runs from about 2.21 s to 2.58 s.
    // Changing one of these times means checking the others.
    const float base = delay + (_replay ? kReplayBase : kFirstBase);
    const float width = kavren::getVisibleSize().width;
    // The delayed callbacks hold the dialog through this reference, so it stays alive until they
    // have run.
    RefPtr<SpecialDoneDialog> self(this);

    // Starts the dialog transparent; the fade then stops at the opacity chosen in init.
    setOpacity(0);
    runAction(Sequence::create(DelayTime::create(delay + 0.58f), FadeTo::create(0.2f, _bgOpacity)));
    if (_content) {
        // Moves the content one screen width to the right. The slide takes it back by the same
        // width, so it ends exactly where it was built.
        _content->setPositionX(_content->getPositionX() + width);
        _content->runAction(Sequence::create(DelayTime::create(base + (_replay ? 1.3667f : 2.6f)),
                                             EaseQuarticActionIn::create(MoveBy::create(kSlideTime, Vec2(-width, 0)))));
    }

    if (_replay) {
        after(this, base + 0.2f, [self] {
            if (self->_dog) self->_dog->play(Daisy::kAnimSpecialGameDoneLoop);
        });
        scheduleOnce([](float) { Sounds::playEffect(Sounds::kSfxSpecialDog); }, base + 1.7667f, "playDogTail");
    } else {
        showGift(base);
    }
    // Scheduled for a replay as well, where openBoxIfNeed returns at once.
    after(this, base + 3.0f, [self] { self->openBoxIfNeed(); });
}

void SpecialDoneDialog::showGift(float delay) {
    const Vec2 centre = visibleCentre();
    _gift = runRewardFlight(kGiftBox, centre + kGiftFrom, centre + kGiftAt, delay, kGiftZOrder, false);
}

void SpecialDoneDialog::openBoxIfNeed() {
    if (_replay || !_content) return;
    Stats::onEvent("Sp_giftbox_show");
    SpecialTask* task = specialTask();
    // A missing task falls back to the reward of a default one, so the slider has an amount to
    // offer either way.
    const int reward = task ? task->getReward() : SpecialTask().getReward();
    RefPtr<SpecialDoneDialog> self(this);
    // The callback holds the dialog, and claim gets both the plain reward and the multiplied
    // amount because it derives the multiplier from the two.
    createSlider(reward, 0, [self, reward](int amount) { self->claim(reward, amount); });

    // Calls the member, not the free function of the same name, because the member also stores the
    // coin label that claim needs.
    if (Node* gift = createOpenGiftNode(reward)) {
        _content->addChild(gift);
        gift->setPosition(visibleCentre() + kGiftAt);
        // Starts at nothing on the spot where the box flight ended and grows to full size in 0.2
        // s.
        gift->setScale(0);
        gift->setOpacity(0);
        gift->runAction(Spawn::create(ScaleTo::create(0.2f, 1.0f), FadeIn::create(0.2f)));
    }
    Sounds::playEffect(Sounds::kSfxLightShow);
    after(this, 0.3f, [] { Sounds::playEffect(Sounds::kSfxPuppyBark); });
    showCompletedLabel();
}

void SpecialDoneDialog::createSlider(int reward, float delay, std::function<void(int amount)> callback) {
    auto* slider = kavren::make<zkui::GiftSlider>(_content, std::string(kSliderSkeleton), std::string(kSliderIcon),
                                                  reward, zkui::GiftSlider::ButtonFactory());
    if (!slider) return;
    slider->setName(kSliderName);
    slider->setPlacement(kRewardPlacement);
    slider->setPosition(visibleCentre() + kGiftAt);
    AdManager::shared()->reportRvButtonShow(kRewardPlacement, nullptr);
    slider->setOpacity(0);
    // With delay 0 the slider waits 0.3 s, then fades in while moving down 50, and so settles 88
    // above the centre at 0.6 s.
    slider->runAction(Sequence::create(DelayTime::create(delay + 0.3f),
                                       Spawn::create(FadeIn::create(0.3f), MoveBy::create(0.3f, Vec2(0, -50)))));
    // Only asks for the video. Nothing is paid here; the amount goes out through onReward below.
    slider->onAdClaim = [] { AdManager::shared()->showRewarded(kRewardPlacement, nullptr); };
    RefPtr<SpecialDoneDialog> self(this);
    slider->onReward = [self, reward, callback = std::move(callback)](int multiplier) {
        // The reward is paid once, whatever calls back later.
        if (self->_claimed) return;
        // Set before the callback runs, so a second result that arrives while the first is being
        // handled is already turned away.
        self->_claimed = true;
        // A reward of 20 with multiplier 3 passes on 60.
        if (callback) callback(multiplier * reward);
    };
    _slider = slider;
}

Node* SpecialDoneDialog::createOpenGiftNode(int reward) {
    // The leading `::` selects the free function. Without it this method would call itself without
    // end.
    Node* gift = ::createOpenGiftNode(reward);
    if (!gift) return nullptr;
    // Kept for claim, which passes it to increaseCoinsTo. It is looked up before the light is
    // added because the light's z-order is taken from it.
    _coinLabel = kavren::findChildById<Label>(gift, StageZindleDialog::kCountLabelId);
    if (auto* light = kavren::make<kavren::SpineAnimation>(nullptr, std::string(kCoinLightSkeleton),
                                                           std::string(kCoinLightAtlas))) {
        // Over the coin, under the count.
        gift->addChild(light, _coinLabel ? _coinLabel->getLocalZOrder() : 0);
        // With the count at z-order 5 the light also gets 5 and the count moves up to 6.
        if (_coinLabel) _coinLabel->setLocalZOrder(light->getLocalZOrder() + 1);
        light->setAnimation(1, "coin_light", false);
    }
    return gift;
}

void SpecialDoneDialog::claim(int reward, int amount) {
    if (_slider) _slider->runAction(FadeOut::create(0.2f));
    // Keeps the division below valid for a reward of 0. Otherwise the division gives the
    // multiplier back: 60 / 20 is 3.
    const int base = std::max(reward, 1);
    increaseCoinsTo(_coinLabel.get(), base, amount / base);
    // Decided by the amount alone: anything above the plain reward is recorded as a video reward,
    // while a multiplier of 1 is recorded as free.
    const std::string way = amount > reward ? zkui::kPropChangeWayRV : zkui::kPropChangeWayFree;
    RefPtr<SpecialDoneDialog> self(this);
    // The coins start after 0.5 s, and the next stage starts 0.5 s after rewardCoin calls back, so
    // the scene is not left while the animation is still to report. Each lambda holds the dialog,
    // since the coin animation is not an action of this node.
    after(this, 0.5f, [self, amount, way] {
        zkui::RewardAnimation::rewardCoin(amount, way, [self] {
            after(self.get(), 0.5f, [self] { self->afterCoins(); });
        });
    });
}

void SpecialDoneDialog::afterCoins() {
    // Without data the dialog goes back to the list, the same choice onMainButton makes.
    if (_data && _data->getSource() == SpecialGameData::kFromPopup)
        showStartAnimation();
    else
        backToList();
}

// --- leaving ---------------------------------------------------------------------------------

void SpecialDoneDialog::onMainButton() {
    // The list is the default way out; only a play from the offer goes past this point to the
    // loader.
    if (!_data || _data->getSource() != SpecialGameData::kFromPopup) {
        backToList();
        return;
    }
    ChallengeManager::shared()->checkStates();
    // The cast gives the null argument the type GameData*, which a bare nullptr would not carry
    // through create.
    addToCurrentScene(kavren::create<GameLoader>(static_cast<GameData*>(nullptr)));
}

void SpecialDoneDialog::backToList() {
    // The overlay goes up before the scene changes and its removal is booked at once. Nothing here
    // depends on the dialog, which may go away with its scene.
    ZindleTransitionLayer::show();
    ZindleTransitionLayer::dismissDelayed(kOverlaySeconds);
    kavren::popSceneWithAnim(kTransition, []() -> Scene* { return SpecialListScene::create(nullptr); });
}

void SpecialDoneDialog::goHome() {
    ZindleTransitionLayer::show();
    ZindleTransitionLayer::dismissDelayed(kOverlaySeconds);
    // Has to come before the pop: with saved scenes still on the stack, the pop would return to
    // the newest of them, as in backToList, and not make a new home scene.
    kavren::SceneStack::globalStack.popToRoot();
    kavren::popSceneWithAnim<HomeScene>(kTransition);
}

// --- the start panel -------------------------------------------------------------------------

void SpecialDoneDialog::showStartAnimation() {
    // The panel is built once; a second call does nothing. If the layout fails, the reference
    // stays empty and a later call can try again.
    if (!_content || _startPanel) return;
    Node* panel = kavren::makeNodeWithXml(_content, kStartLayout, nullptr);
    if (!panel) {
        log(LogLevel::Warn, std::string("SpecialDoneDialog: layout \"") + kStartLayout + "\" did not build");
        return;
    }
    _startPanel = panel;
    const Vec2 centre = visibleCentre();

    // Looks up flow_plist_1 to flow_plist_4 in the content and moves those it finds into the
    // panel, at z-order -1 so that they lie behind its other children.
    for (int i = 1; i <= 4; ++i) {
        char id[32];
        std::snprintf(id, sizeof id, kFlowerIdFormat, i);
        if (Node* flowers = kavren::findChildById<Node>(_content, id)) {
            kavren::resetParent(flowers, panel);
            flowers->setLocalZOrder(-1);
        }
    }

    if (auto* home = kavren::findChildById<kavren::FlatButton>(panel, kHomeButtonId)) {
        home->setCallBack([] { goHome(); });
        MiniEventManager* events = MiniEventManager::shared();
        events->checkState();
        // The manager hands the event over retained.
        auto event = adoptRef(events->getActiveEvent());
        if (event && event->isStarted())
            if (auto* badge = kavren::make<MiniEventEntry>(_content)) {
                // The home button's position is in its parent's coordinates while the badge is a
                // child of the content, so the point is converted through world space. The badge
                // then sits 120 to the left of the button and 10 higher.
                const Vec2 at = _content->convertToNodeSpace(home->getParent()->convertToWorldSpace(home->getPosition()));
                badge->setPosition(at + Vec2(-120, 10));
                badge->setCallBack([] {
                    addToCurrentScene(kavren::create<MiniEventGuideDialog>(MiniEventGuideDialog::kSourceDone, 0.0f));
                });
                _eventBadge = badge;
            }
    }

    if (Node* ribbon = kavren::findChildById<Node>(panel, kRibbonId))
        if (auto* word = kavren::make<zkui::CongratsWord>(ribbon)) {
            word->setTextColor(kavren::toColor4B("#FFFFF8DF"));
            word->enableOutline(kavren::toColor4B("#a81023"), 3);
            kavren::setFontSize(word, 48);
            // Must follow the text and font settings, because the scale is worked out from the
            // width the word has at that moment.
            fitWidth(word, 330);
            word->setAnchorPoint({0.5f, 0.5f});
            word->setPosition(kavren::getCenter(ribbon) + Vec2(0, 20));
        }

    SpecialTask* task = specialTask();
    // One flag governs the special section. When it is false the streamer and the bar are hidden
    // and the chest sits 36 above the centre, not 112.
    const bool showSpecial = TaskManager::shared()->isSpecialUnlocked() && task && task->preloaded;

    if (WinChest* chest = kavren::make<WinChest>(panel)) {
        chest->setPosition(centre + Vec2(0, showSpecial ? 112 : 36));
        chest->showProgressAnimationDelayed(0);
        _chest = chest;
    }

    if (kavren::FlatButton* button = _mainButton.get()) {
        kavren::resetParent(button, panel);
        _mainButton = button;  // the move cleared the reference
        button->setText(levelText(), 56);
        button->setVisible(true);
    }

    // With 3 rewards claimed the streamer changes from the colour of offer 2 to that of offer 3.
    // Without a task the round is 0.
    const int round = task ? task->claimed : 0;
    const Color4B previous = offerColour(round - 1);
    const Color4B next = offerColour(round);

    auto* streamer = kavren::findChildById<Sprite>(panel, kStreamerId);
    Node* streamerText = kavren::findChildById<Node>(panel, kStreamerTextId);
    if (streamer) streamer->setVisible(showSpecial);
    if (streamerText) {
        const float width = streamerText->getContentSize().width;
        // Text 180 wide is scaled to 0.7 to fit 126; narrower text gets scale 1, and so does text
        // without a width, which avoids dividing by 0.
        streamerText->setScale(width > 0 ? std::min(1.0f, 126 / width) : 1);
    }

    if (auto* bar = kavren::make<zkui::ProgressBar>(panel, std::string(kBarFill), std::string(kBarBackground),
                                                    Rect(22, 22, 2, 2))) {
        bar->setTextSize(32);
        bar->setTextColor(Color4B(255, 253, 238, 255));
        bar->setTextOutline(kBlack, 2);
        bar->setContentSize(Size(386, 48));
        bar->setPosition(centre + Vec2(0, -48));
        // The bar starts empty, and its goal comes from a default task when there is none.
        bar->setValue(0, task ? task->getRequireCount() : SpecialTask().getRequireCount());
        bar->setParticle(kBarParticle);
        bar->setVisible(showSpecial);
        if (auto* icon = kavren::make<kavren::SpineAnimation>(bar, std::string(kSpecialIconSkeleton),
                                                              std::string(kSpecialIconAtlas))) {
            const Size size = bar->getContentSize();
            // Centred on the right end of the bar and 10 above its middle: (386, 34) for the size
            // set above.
            icon->setPosition(size.width, size.height / 2 + 10);
            // Uses the colour the streamer ends on, made fully opaque whatever alpha the catalogue
            // colour has.
            setSpecialIconColours(icon, Color4B(next.r, next.g, next.b, 255));
            icon->setAnimation(0, "icon_special", false);
            _specialIcon = icon;
        }
        _specialBar = bar;
    }

    Sounds::playEffect(Sounds::kSfxChestNextRound);
    if (streamer) runStreamerColourChange(streamer, rgb(previous), rgb(next), {streamerText});

    if (_mainButton) {
        // The button was made visible above, so it needs opacity 0 here to stay unseen for the
        // second before its fade.
        _mainButton->setOpacity(0);
        _mainButton->runAction(Sequence::create(DelayTime::create(1), FadeIn::create(0.167f)));
        runBtnFlashAndScaleAnim(_mainButton.get(), 1);
    }

    createChallengeEntranceIfNeed();
}

void SpecialDoneDialog::createChallengeEntranceIfNeed() {
    // Works on the challenge held since init, so the entrance matches the one that was active when
    // the dialog opened. It must still be running and not completed by now.
    if (!_challenge || _challenge->getState() != Challenge::kStateRunning || _challenge->isCompleted() || !_content)
        return;
    auto* entrance = kavren::make<kavren::FlatButton>(_content);
    if (!entrance) return;
    entrance->setName(kChallengeEntranceId);
    entrance->setContentSize(Size(100, 100));
    kavren::Align(entrance).right(65);
    entrance->setPositionY(visibleCentre().y - 120);
    entrance->setCallBack([] { addToCurrentScene(kavren::create<ChallengeHomeDialog>(ChallengeHomeDialog::kSourceDone)); });
    // Stored before the icon and the bar are made: if either fails to build, the entrance stays
    // and can still be pressed.
    _challengeEntrance = entrance;

    const Size size = entrance->getContentSize();
    auto* icon = kavren::make<kavren::SpineAnimation>(entrance, std::string(kChallengeIconSkeleton),
                                                      std::string(kChallengeIconAtlas));
    if (!icon) return;
    icon->setPosition(size.width / 2, size.height - 10);
    // The bar is a child of the icon, so its position is relative to the icon and not to the
    // entrance.
    auto* bar = kavren::make<zkui::ProgressBar>(icon, std::string(kChallengeBarFill), std::string(kChallengeBarBackground),
                                                Rect(11, 16, 2, 2));
    if (!bar) return;
    bar->setContentSize(Size(108, 34));
    bar->setPosition(0, -36);
    bar->setTextSize(24);
    bar->setTextColor(kWhite);
    bar->setTextOutline(kBlack, 2);
    const int levels = _challenge->getCurLv();
    auto [goal, progress] = _challenge->getGoalAndProgress(levels);
    // A reached step shows the next one from nothing.
    if (progress >= goal) {
        // With progress 10 of 10 and a next goal of 15, the bar shows 0 of 15; with 4 of 10 it is
        // left as it is.
        goal = _challenge->getGoalAndProgress(levels + 1).first;
        progress = 0;
    }
    bar->setValue(progress, goal);
}
