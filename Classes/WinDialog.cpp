/*
 * Shows the result of a won level and walks through its rewards one at a time. init() fixes the
 * layout flags, makeContent() builds the nodes in their final places, and showEnterAnimation()
 * slides them in and starts the chain. The chain runs from event items to the level chest, then
 * runFollowUps() takes the challenge reward, the special offer, the rating request and one last
 * prompt, each step starting the next through a callback. A touch blocker lies over the dialog
 * until the follow-ups begin, and _severalFollowUps decides whether the bars fill together or each
 * at its own step. Delayed callbacks hold a RefPtr to the dialog, so it outlives the steps still
 * pending.
 */
#include "Classes/WinDialog.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AccountStore.h"
#include "Classes/AttachmentsColor.h"
#include "Classes/ChallengeHomeDialog.h"
#include "Classes/ChallengeDoneDialog.h"
#include "Classes/ChallengeManager.h"
#include "Classes/CoinHud.h"
#include "Classes/Daisy.h"
#include "Classes/GameLoader.h"
#include "Classes/GameScene.h"
#include "Classes/IapRoute.h"
#include "Classes/MiniEventEntry.h"
#include "Classes/MiniEventGuideDialog.h"
#include "Classes/MiniEventManager.h"
#include "Classes/NoInternetDialog.h"
#include "Classes/FeedbackHelper.h"
#include "Classes/Settings.h"
#include "Classes/RewardFlight.h"
#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameLoader.h"
#include "Classes/SpecialPlayDialog.h"
#include "Classes/SpecialPuzzleStore.h"
#include "Classes/Stats.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Classes/StreamerColourChange.h"
#include "Classes/WinChest.h"
#include "Classes/ZindleTransitionLayer.h"
#include "Classes/ZindlePlayButton.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInPromptDialog.h"
#include "Melvo/Classes/zkui/dialog/AdTrackingDialog.h"
#include "Melvo/Classes/zkui/dialog/NotificationDialog.h"
#include "Melvo/Classes/zkui/reward/CongratsWord.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "bridge/Melvo.h"
#include "engine/sprite/ParticleSystem.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/base/Strings.h"
#include "framework/feedback/RateUsDialog.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/ValueReaders.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/ShallowTouches.h"

using namespace engine;

namespace {

constexpr const char* kHomeIcon = "done/btn_home";
constexpr const char* kNextBackground = "home/btn_home";
// The streamer image is grey so that setColor() can give it any catalogue's colour.
constexpr const char* kRibbon = "done/img_ribbon_red.png";
constexpr const char* kStar = "done/star.png";
constexpr const char* kStreamer = "special/img_done_streamer_grey.png";
constexpr const char* kBarFill = "done/progress_bar.png";
constexpr const char* kBarBackground = "done/progress_bg.png";
// The %d is replaced as text in makeContent(), with 1 to 4; it is not passed to a formatter.
constexpr const char* kFlowerParticle = "particle/done_flower_%d.plist";
constexpr const char* kBarParticle = "particle/progress.plist";
constexpr const char* kChallengeIconSkeleton = "spine/challenge/icon/event_icon.json";
constexpr const char* kChallengeIconAtlas = "spine/challenge/icon/zindle_event_icon.atlas";
constexpr const char* kChallengeBarFill = "challenge/btn_progress_bar.png";
constexpr const char* kChallengeBarBackground = "challenge/btn_progress_bg.png";
constexpr float kFadeInTime = 0.233f;
// Puts the touch blockers above the dialog's content.
constexpr int kBlockerZOrder = 999;

const Color4B kBlack(0, 0, 0, 255);
const Color4B kWhite(255, 255, 255, 255);

// Runs `fn` once after `delay`, as an action of `node`; a negative delay counts as 0. The action
// belongs to the node, so pick a node that the callback may rely on being there.
void after(Node* node, float delay, std::function<void()> fn) {
    node->runAction(Sequence::create(DelayTime::create(std::max(delay, 0.0f)), CallFunc::create(std::move(fn))));
}

// Shrinks (never enlarges) a node to at most `width` wide.
void fitWidth(Node* node, float width) {
    const float own = node->getContentSize().width;
    if (own > width && own > 0) node->setScale(width / own);
}

// Hidden and transparent now; shown and faded in after `delay`. `show` false keeps the visibility.
void fadeInLater(Node* node, float delay, bool show = true) {
    if (!node) return;
    node->setOpacity(0);
    if (show) node->setVisible(false);
    // The node is already transparent when Show runs, so it can't flash up at full strength before
    // the fade. Without `show`, a zero delay fills the slot and a hidden node stays hidden.
    FiniteTimeAction* reveal = show ? static_cast<FiniteTimeAction*>(Show::create()) : DelayTime::create(0);
    node->runAction(Sequence::create(DelayTime::create(delay), reveal, FadeIn::create(kFadeInTime)));
}

Scene* runningScene() { return Director::getInstance()->getRunningScene(); }

Vec2 visibleCentre() {
    const Size size = kavren::getVisibleSize();
    return {size.width / 2, size.height / 2};
}

// The catalogue colour of the next special offer, the default when no catalogue can offer one.
Color4B nextSpecialColour() {
    const SpecialTask* special = TaskManager::shared()->specialTask.get();
    // Without a special task the lookup uses index 0, the first offer.
    SpecialPuzzleCatalog* catalog = SpecialPuzzleStore::shared()->getPuzzleInfo(special ? special->claimed : 0).first;
    return catalog ? catalog->color : kavren::toColor4B(WinDialog::kDefaultSpecialColour);
}

// --- the level tasks and the chest ----------------------------------------------------------

struct TaskView {
    bool present = false;
    int finished = 0;
    int required = 0;
    int claimed = 0;
    bool preloaded = false;
    // A surplus counts as full: 7 finished of 5 is capped to 5 >= 5. A missing task is never full,
    // although its 0 >= 0 would pass without the `present` test.
    bool isFull() const { return present && std::min(finished, required) >= required; }
};

TaskView viewOf(const GameTask* task) {
    if (!task) return {};
    return {true, task->finished, task->getRequireCount(), task->claimed, task->preloaded};
}
TaskView levelTask() { return viewOf(TaskManager::shared()->levelTask()); }
TaskView specialTask() {
    TaskManager* tasks = TaskManager::shared();
    tasks->levelTask();  // loads both when missing
    return viewOf(tasks->specialTask.get());
}
bool isSpecialUnlocked() { return TaskManager::shared()->isSpecialUnlocked(); }

}  // namespace

WinDialog::~WinDialog() = default;

bool WinDialog::init(GameData* data) {
    _data = data;
    _bgOpacity = kDimmerOpacity;
    const TaskView level = levelTask();
    // True when the level task is full and none of its cycles has been claimed yet, which means
    // this dialog's chest is the first. Both flags are fixed here, as claiming the chest later
    // changes the tasks and the layout must not shift with them.
    _specialUnlocking = level.present && level.claimed == 0 && level.finished >= level.required;
    _specialShown = isSpecialUnlocked() && specialTask().preloaded;
    // Held: a rotation step may let the manager's challenge go while the dialog is open.
    _challenge = ChallengeManager::shared()->getActiveChallenge();
    return DialogBase::init(0);
}

int WinDialog::eventItemCount() const { return _data ? _data->getEventItemCount() : 0; }

bool WinDialog::hasFoundEventItem() const { return _data && eventItemCount() > 0; }

// A running, uncompleted challenge qualifies, and so does one in any other state that still has a
// reward to hand out. The result can change while the dialog is open, once the reward is taken.
bool WinDialog::isNeedShowChallengeEntrance() const {
    if (!_challenge) return false;
    return (_challenge->getState() == Challenge::kStateRunning && !_challenge->isCompleted()) || _challenge->hasReward();
}

// Accepts null, so the result of a create call can be passed straight in. The steps that wait for
// a dialog's answer must check for false and go on by themselves, or the chain would stop there.
bool WinDialog::addToCurrentScene(Node* node) {
    Scene* scene = kavren::getCurrentScene();
    if (!scene || !node) return false;
    scene->addChild(node, kavren::kDialogZOrder);
    return true;
}

// --- content ---------------------------------------------------------------------------------

void WinDialog::makeContent() {
    _content = Node::create();
    const Size visible = kavren::getVisibleSize();
    _content->setContentSize(visible);
    const Vec2 centre = visibleCentre();

    if (Scene* scene = runningScene())
        if (auto* hud = kavren::create<CoinHud>()) {
            hud->setRoute(kavren::exp::kRouteDoneCoinHud);
            // The display goes on the scene and not into the content, so removing the dialog does
            // not remove it; onExit() has to.
            scene->addChild(hud, kCoinHudZOrder);
            // Keeps the left edge at 36 whatever the anchor: an anchor of 0.5, a width of 200 and
            // a scale of 1 give 36 + 100 = 136 for the position.
            hud->setPositionX(36 + hud->getAnchorPoint().x * hud->getContentSize().width * hud->getScaleX());
            _coinHud = hud;
        }

    if (auto* home = kavren::make<kavren::FlatButton>(_content, std::string(kHomeIcon))) {
        home->setName(kHomeButtonId);
        kavren::Align(home).rightMargin(20).topMargin(visible.height - (GameScene::safeTop() - 35));
        home->setCallBack([this] { goHome(); });
        _homeButton = home;
    }

    if (auto* dog = kavren::make<Daisy>(_content, Daisy::kPlaceLevelWin)) {
        dog->play(Daisy::kAnimGameDoneLoop);
        dog->setPosition(centre + Vec2(0, 330));
        if (Sprite* ribbon = kavren::makeSprite(nullptr, kRibbon)) {
            dog->addChild(ribbon, -1);
            ribbon->setPosition(0, -24);
            if (auto* word = kavren::make<zkui::CongratsWord>(ribbon)) {
                word->setTextColor(kavren::toColor4B("#FFFFF8DF"));
                word->enableOutline(kavren::toColor4B("#a81023"), 3);
                kavren::setFontSize(word, 48);
                fitWidth(word, 330);
                word->setAnchorPoint({0.5f, 0.5f});
                word->setPosition(kavren::getCenter(ribbon) + Vec2(0, 20));
            }
        }
        _dog = dog;
    }

    if (WinChest* chest = kavren::make<WinChest>(_content)) {
        // The chest sits higher when the special bar is visible below it. During an unlock it
        // starts low, and runSpecialUnlockedAni() lifts it to make room.
        chest->setPosition(centre + Vec2(0, _specialShown && !_specialUnlocking ? 112 : 36));
        _chest = chest;
    }

    if (auto* next = kavren::make<ZindlePlayButton>(_content)) {
        next->setName(kNextButtonId);
        next->setBackground(kNextBackground, Rect(52, 34, 2, 2));
        // The button names the level after the stored one: a stored 7 reads LEVEL 8.
        const int level = UserData::shared()->getCurrentLevel() + 1;
        next->setText(kavren::formatLocalised("LEVEL %d", {level}, kavren::FormatUse::AtMost), 56);
        next->setLabelOffset({0, 4});
        next->setClickInnerOffset({0, -6});
        next->setClickTextColor(kavren::toColor4B("#cccccc"));
        next->enableOutline(Color4B(22, 100, 31, 255), 3);
        next->enableBold();
        next->setContentSize(Size(502, 178));
        // 100 lower when the challenge entrance needs the space between the bars and the button.
        next->setPosition(centre + Vec2(0, isNeedShowChallengeEntrance() ? -366 : -266));
        next->setCallBack([this] { playNext(); });
        _nextButton = next;
    }

    for (int i = 1; i <= 4; ++i) {
        std::string file(kFlowerParticle);
        file.replace(file.find("%d"), 2, std::to_string(i));
        if (auto* flowers = ParticleSystemQuad::create(file)) {
            _content->addChild(flowers, -1);
            kavren::Align(flowers).centerX().topMargin(-55);
        }
    }

    const Color4B colour = nextSpecialColour();
    if (Sprite* streamer = kavren::makeSprite(_content, kStreamer)) {
        streamer->setPosition(centre + Vec2(0, -85));
        streamer->setColor(Color3B(colour.r, colour.g, colour.b));
        streamer->setVisible(_specialShown);
        if (Label* label = kavren::makeBoldLabel(nullptr, kavren::L_STR("SPECIAL"), 20, kWhite)) {
            streamer->addChild(label, 2);
            label->enableOutline(kavren::toColor4B("#80000000"), 2);
            fitWidth(label, 126);
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(kavren::getCenter(streamer));
            _specialLabel = label;
        }
        _specialStreamer = streamer;
    }

    if (auto* bar = kavren::make<zkui::ProgressBar>(_content, std::string(kBarFill), std::string(kBarBackground),
                                                    Rect(22, 22, 2, 2))) {
        bar->setTextSize(32);
        bar->setTextColor(Color4B(255, 253, 238, 255));
        bar->setTextOutline(kBlack, 2);
        bar->setContentSize(Size(386, 48));
        bar->setPosition(centre + Vec2(0, -48));
        if (const TaskView special = specialTask(); special.present)
            bar->setValueTextOnly(special.finished >= 2 ? special.finished - 1 : 0, special.required);
        bar->setVisible(_specialShown);
        // While unlocking, the bar stays transparent until runSpecialUnlockedAni() fades it in.
        bar->setOpacity(_specialUnlocking ? 0 : 255);
        if (auto* icon = kavren::make<kavren::SpineAnimation>(bar, std::string(kSpecialIconSkeleton),
                                                              std::string(kSpecialIconAtlas))) {
            const Size size = bar->getContentSize();
            icon->setPosition(size.width, size.height / 2 + 10);
            _specialIcon = icon;
            // Works on _specialIcon, so it has to follow the assignment.
            setSpecialIconColor(colour);
        }
        _specialBar = bar;
    }

    // Comes after the special bar, whose height on the screen sets the entrance's position.
    createChallengeEntranceIfNeed();

    // The manager hands the event over retained.
    auto event = adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (event && event->isStarted())
        if (auto* badge = kavren::make<MiniEventEntry>(_content)) {
            // Placed relative to the home button, which must therefore exist by now.
            if (_homeButton) badge->setPosition(_homeButton->getPosition() + Vec2(-120, 10));
            badge->setCallBack([] {
                addToCurrentScene(kavren::create<MiniEventGuideDialog>(MiniEventGuideDialog::kSourceDone, 0.0f));
            });
            _eventBadge = badge;
        }
}

void WinDialog::setSpecialIconColor(const Color4B& colour) { setSpecialIconColours(_specialIcon.get(), colour); }

// Builds the entrance for any held challenge but shows it just when there is something to play or
// collect. The progress bar is a child of the icon, so it moves and scales with it.
void WinDialog::createChallengeEntranceIfNeed() {
    if (!_challenge) return;
    auto* entrance = kavren::make<kavren::FlatButton>(_content);
    if (!entrance) return;
    entrance->setName(kChallengeEntranceId);
    entrance->setContentSize(Size(100, 100));
    kavren::Align(entrance).right(65);
    // The bar is at centre - 48, so the entrance lands at centre - 198; the fallback gives the
    // same height when there is no bar.
    entrance->setPositionY((_specialBar ? _specialBar->getPositionY() : visibleCentre().y - 48) - 150);
    entrance->setCallBack([this] {
        Stats::onEvent("Coll_entrance_click", {{"from", "done"}});
        // The coin display stands on the scene, outside this dialog, so it is hidden by hand while
        // the challenge dialog is open and shown again by its callback.
        if (_coinHud) _coinHud->setVisible(false);
        auto* dialog = kavren::create<ChallengeHomeDialog>(ChallengeHomeDialog::kSourceDone);
        if (!dialog) return;
        RefPtr<WinDialog> self(this);
        dialog->setCallback([self](int) {
            if (self->_coinHud) self->_coinHud->setVisible(true);
        });
        addToCurrentScene(dialog);
    });
    _challengeEntrance = entrance;

    const Size size = entrance->getContentSize();
    if (auto* icon = kavren::make<kavren::SpineAnimation>(entrance, std::string(kChallengeIconSkeleton),
                                                          std::string(kChallengeIconAtlas))) {
        icon->setName(kChallengeIconId);
        icon->setPosition(size.width / 2, size.height - 10);
        _challengeIcon = icon;
        if (auto* bar = kavren::make<zkui::ProgressBar>(icon, std::string(kChallengeBarFill),
                                                        std::string(kChallengeBarBackground), Rect(11, 16, 2, 2))) {
            bar->setContentSize(Size(108, 34));
            bar->setPosition(0, -36);
            bar->setTextSize(24);
            bar->setTextColor(kWhite);
            bar->setTextOutline(kBlack, 2);
            if (isNeedShowChallengeEntrance()) {
                const auto [goal, progress] = _challenge->getGoalAndProgress(_challenge->getCurLv());
                // As on the other bars, the count starts one behind, and showChallengeProgress()
                // then moves it up.
                bar->setValueTextOnly(progress >= 2 ? progress - 1 : 0, goal);
            }
            _challengeBar = bar;
        }
    }
    entrance->setVisible(isNeedShowChallengeEntrance());
}

// --- timeline --------------------------------------------------------------------------------

void WinDialog::slideIn(Node* node, float t) {
    if (!node) return;
    const float width = kavren::getVisibleSize().width;
    node->setPositionX(node->getPositionX() + width);
    node->runAction(Sequence::create(DelayTime::create(t + kSlideStart),
                                     EaseQuarticActionIn::create(MoveBy::create(kSlideTime, Vec2(-width, 0)))));
}

// Sets the start state and schedules the whole timeline from t. It needs makeContent() to have
// run. Every branch at the end leads to runChestStep(), which carries the chain on.
void WinDialog::showEnterAnimation(float delay) {
    const float t = delay + kTimelineLead;
    RefPtr<WinDialog> self(this);

    setOpacity(0);
    runAction(Sequence::create(DelayTime::create(delay + 0.58f), FadeTo::create(0.2f, _bgOpacity)));
    if (_content) {
        // Has to come before the opacity is set, or the children would not fade along with the
        // content.
        kavren::enableCascadeOpacityRecursively(_content);
        _content->setOpacity(0);
        _content->runAction(Sequence::create(DelayTime::create(t), FadeTo::create(0.2f, 255)));
    }

    fadeInLater(CoinHud::getCurrent(), t + kLanded);
    fadeInLater(_homeButton.get(), t + kLanded);
    fadeInLater(_eventBadge.get(), t + kLanded);
    // Keeps the visibility as it is, because an entrance without a challenge to show must stay
    // hidden.
    fadeInLater(_challengeEntrance.get(), t + kLanded, false);

    slideIn(_chest.get(), t);
    if (_chest)
        after(_chest.get(), t + kLanded, [self] {
            if (!self->_chest) return;
            if (Node* box = self->_chest->getBox())
                box->runAction(Sequence::create(ScaleTo::create(0.1f, 0.95f), ScaleTo::create(0.133f, 1.2f),
                                                ScaleTo::create(0.2f, 1.0f)));
        });

    if (_nextButton) _nextButton->setVisible(false);
    // Enabled again in runFollowUps(), so the challenge dialog can't be opened in the middle of
    // the chain.
    if (_challengeEntrance) _challengeEntrance->setEnabled(false);

    const TaskView specialView = specialTask(), levelView = levelTask();
    const bool special = specialView.isFull() && specialView.preloaded;
    const bool challenge = _challenge && _challenge->hasReward();
    const bool level = levelView.isFull() && levelView.preloaded;
    // With a full level task and a full special task but no challenge reward this is 1 + 0 + 1 =
    // 2, so true: the special bar then waits for its own step. With one reward or none, all bars
    // fill together.
    _severalFollowUps = int(special) + int(challenge) + int(level) > 1;

    // Uses the `special` value from the start of the timeline, so the later step agrees with what
    // was held back here.
    if (_chest) _chest->setDoneCallback([self, special] { self->runFollowUps(special); });

    after(this, t + kBarsStart, [self, special, challenge] {
        if (self->_chest) self->_chest->showProgressAnimationDelayed(0);
        // A bar held back here is filled later, the special one in runFollowUps() and the
        // challenge one in showChallengeDoneDialogIfNeed().
        if (!(self->_severalFollowUps && special)) self->showSpecialProgress(0);
        if (!(self->_severalFollowUps && challenge)) self->showChallengeProgress(0);
    });

    slideIn(_specialBar.get(), t);
    slideIn(_specialStreamer.get(), t);
    slideIn(_dog.get(), t);

    showStar(t);

    if (auto* blocker = kavren::create<kavren::ShallowTouches>()) {
        // Named so that runFollowUps() can find it and take it off.
        blocker->setName(kBlockerId);
        addChild(blocker, kBlockerZOrder);
    }

    // The chest step starts from a zero-delay action of this dialog and not from inside the event
    // dialog's callback.
    auto then = [self] {
        MiniEventManager::shared()->showCompleteDialogIfNeed([self] { after(self.get(), 0, [self] { self->runChestStep(); }); });
    };
    const int found = eventItemCount();
    if (_eventBadge && found >= 1)
        runEventItemAnim(t, then);
    else if (_eventBadge && MiniEventManager::shared()->hasEventReward())
        runEventItemAnim(t + kBarsStart, then);
    else
        after(this, t + (level ? kChestStepWithFullTask : kBarsStart), [self] { self->runChestStep(); });
}

// Joins all the opening branches. The event badge is brought up to date first, and then the chest
// either opens or passes straight on to its done callback, which leads to runFollowUps().
void WinDialog::runChestStep() {
    updateEventEntry();
    if (_chest)
        _chest->openBoxIfNeed();
    else
        runFollowUps(false);
}

// --- follow-ups ------------------------------------------------------------------------------

void WinDialog::runFollowUps(bool special) {
    if (_followUpsStarted) return;
    _followUpsStarted = true;
    RefPtr<WinDialog> self(this);
    showChallengeDoneDialogIfNeed(kChallengeStepDelay, [self, special] {
        if (special && self->_severalFollowUps) self->showSpecialProgress(0);
        self->showPlayBtn(0);
        self->showSpecialDialogIfNeed(kOfferDelay);
    });
    if (_challengeEntrance) _challengeEntrance->setEnabled(true);
    if (_specialUnlocking) runSpecialUnlockedAni();
    // Comes after showChallengeDoneDialogIfNeed(), which may have added a blocker of its own by
    // now, so touches stay blocked without a gap while the challenge reward is pending.
    if (Node* blocker = getChildByName(kBlockerId)) blocker->removeFromParent();
}

// Plays the challenge's reward step when its current level is reached, then runs `callback`;
// otherwise runs it at once. With a goal of 5, a progress of 4 passes straight through and 5
// starts the step.
void WinDialog::showChallengeDoneDialogIfNeed(float delay, std::function<void()> callback) {
    Challenge* challenge = _challenge.get();
    const bool due = challenge && ((challenge->getState() == Challenge::kStateRunning && !challenge->isCompleted()) ||
                                   challenge->hasReward());
    const auto [goal, progress] = due ? challenge->getGoalAndProgress(challenge->getCurLv()) : std::pair(0, 0);
    if (!due || progress < goal) {
        if (callback) callback();
        return;
    }
    if (auto* blocker = kavren::create<kavren::ShallowTouches>()) {
        blocker->setName(kChallengeBlockerId);
        addChild(blocker, kBlockerZOrder);
    }
    RefPtr<WinDialog> self(this);
    // showEnterAnimation() may have held this bar back, so it is filled now, just before the icon
    // opens.
    if (_severalFollowUps) after(this, delay, [self] { self->showChallengeProgress(0); });
    auto handOut = [self, callback] {
        // Once, whatever the reward dialog reports and however often.
        auto next = std::make_shared<std::function<void()>>([self, callback] {
            if (callback) callback();
            self->showCollectionCompleteStep();
        });
        auto runOnce = [next] {
            // The function is moved out and the holder emptied before the call, so a second
            // report, even one made during the call, finds nothing to run. A moved-from
            // std::function has an unspecified value, hence the explicit null.
            if (!*next) return;
            auto fn = std::move(*next);
            *next = nullptr;
            fn();
        };
        // Asks the manager again, because the reward may have been taken or the challenge replaced
        // since the dialog opened.
        Challenge* active = ChallengeManager::shared()->getActiveChallenge();
        kavren::DialogBase* dialog = nullptr;
        if (active && active->hasReward()) {
            Stats::onEvent("Coll_rewards", {{"round", active->getClaimedRewardIndex()}});
            dialog = kavren::create<ChallengeDoneDialog>(0);
            if (dialog) dialog->setCallback([runOnce](int) { runOnce(); });
            if (dialog && !addToCurrentScene(dialog)) dialog = nullptr;
        }
        if (Node* blocker = self->getChildByName(kChallengeBlockerId)) blocker->removeFromParent();
        // Without a dialog on the scene nobody would report back, so the chain is carried on from
        // here.
        if (!dialog) runOnce();
    };
    runAction(Sequence::create({DelayTime::create(std::max(delay, 0.0f) + kIconBoxAfter), CallFunc::create([self] {
                                    if (self->_challengeIcon) self->_challengeIcon->setAnimation(0, "icon_box", false);
                                }),
                                DelayTime::create(kRewardAfterIconBox), CallFunc::create(std::move(handOut))}));
}

// Settles the entrance after the reward step. A challenge that goes on gets an empty bar with the
// goal of the level after the current one; one that is completed or no longer running loses its
// bar and gets the "COLLECTION" title in its place.
void WinDialog::showCollectionCompleteStep() {
    Challenge* challenge = _challenge.get();
    if (!challenge) return;
    if (challenge->getState() == Challenge::kStateRunning && !challenge->isCompleted()) {
        if (_challengeBar) _challengeBar->setValue(0, challenge->getGoalAndProgress(challenge->getCurLv() + 1).first);
        return;
    }
    if (challenge->isCompleted())
        Stats::onEvent("Coll_complete", {{"countLv", challenge->getCurLv()},
                                         {"round", challenge->getClaimedRewardIndex()},
                                         {"medal", challenge->getCollectedCardCount()},
                                         {"placement", challenge->getName()}});
    if (_challengeBar) _challengeBar->setVisible(false);
    if (_challengeIcon)
        if (Sprite* title = kavren::makeSprite(_challengeIcon.get(), kCollectionTitle)) {
            const Color4B tint = kavren::toColor4B("#f13594");
            title->setColor(Color3B(tint.r, tint.g, tint.b));
            title->setPosition(0, -45);
            title->setScale(0.8f);
            if (Label* label = kavren::makeBoldLabel(title, kavren::L_STR("COLLECTION"), 26, kWhite)) {
                label->enableOutline(kavren::toColor4B("#7f000000"), 2);
                fitWidth(label, 130);
                label->setAnchorPoint({0.5f, 0.5f});
                label->setPosition(kavren::getCenter(title) + Vec2(0, 5));
            }
        }
    // Last, because it may move the manager on to another challenge; the lines above still read
    // the one held in _challenge.
    ChallengeManager::shared()->checkStates();
}

// Reads the task anew at each call, so the answer changes once claimSpecialTask() has run.
bool WinDialog::isSpecialOfferDue() {
    const TaskView special = specialTask();
    return special.isFull() && special.preloaded;
}

void WinDialog::showPlayBtn(float delay) {
    ZindlePlayButton* next = _nextButton.get();
    if (!next) return;
    next->runFlashAni(0);
    // Returns before the opacity is touched. The button stays hidden behind the offer, and the
    // offer's handlers can bring it back with setVisible(true) alone.
    if (isSpecialOfferDue()) return;
    next->setOpacity(0);
    if (delay <= 0) {
        next->setVisible(true);
        next->runAction(FadeIn::create(kNextFadeTime));
    } else {
        next->runAction(Sequence::create(DelayTime::create(delay), Show::create(), FadeIn::create(kNextFadeTime)));
    }
}

// Offers the special puzzle when its task is full; otherwise goes on to the rating request and the
// last prompt. Of the two answers, skipping continues to those prompts and playing leaves the
// chain for the puzzle.
void WinDialog::showSpecialDialogIfNeed(float delay) {
    RefPtr<WinDialog> self(this);
    auto rateThenLast = [self] { self->showRateUsDialogIfNeed([self] { self->showLastStep(); }); };
    if (!isSpecialOfferDue()) {
        rateThenLast();
        return;
    }
    // Read now, because the handlers need the index of the offer being answered, not the one that
    // follows the claim.
    const int claimed = specialTask().claimed;
    if (_specialBar) _specialBar->setVisible(_specialShown);
    if (_specialStreamer) _specialStreamer->setVisible(_specialShown);
    auto* offer = kavren::create<SpecialPlayDialog>(delay);
    if (offer) offer->setCallback([self, claimed](int result) {
        // Any result other than a skip counts as playing.
        if (result != SpecialPlayDialog::kResultSkip)
            self->onSpecialPlay(claimed);
        else
            self->onSpecialSkip(claimed);
    });
    if (!offer || !addToCurrentScene(offer)) {
        // No offer to answer: the task stays full for the next win.
        if (_nextButton) _nextButton->setVisible(true);
        rateThenLast();
    }
}

namespace {

void claimSpecialTask(zkui::ProgressBar* bar) {
    TaskManager* tasks = TaskManager::shared();
    SpecialTask* special = tasks->specialTask.get();
    if (!special) return;
    tasks->setTaskClaimed(special);
    // The task is looked up again after the claim, and the bar takes the count that the next cycle
    // requires.
    if (bar && tasks->specialTask) bar->setMaxValue(tasks->specialTask->getRequireCount());
}

}  // namespace

// Loads the offered puzzle behind a transition layer and opens it. The load callback captures
// nothing, so it does not depend on this dialog still being there. The claim below is not tied to
// the load's result.
void WinDialog::onSpecialPlay(int claimed) {
    ZindleTransitionLayer::show();
    SpecialPuzzleStore::shared()->loadNextPuzzle(claimed, [](PuzzleLoadResult result, SpecialPuzzle* puzzle) {
        ZindleTransitionLayer::dismissNoAnimation();
        if (result == kPuzzleLoadFailed) {
            addToCurrentScene(kavren::create<NoInternetDialog>(0.0f));
            // A failed load tells the player about the connection; any other result without a
            // puzzle just removes the transition layer.
            return;
        }
        if (result != kPuzzleLoadSuccess || !puzzle) return;
        // Counted here once the puzzle has arrived; onSpecialSkip() counts it at once.
        if (puzzle->catalog) UserData::shared()->increaseSpecialCatalogProgress(puzzle->catalog->id);
        auto data = adoptRef(new SpecialGameData(puzzle, SpecialGameData::kFromPopup));
        addToCurrentScene(kavren::create<SpecialGameLoader>(data.get()));
    });
    if (_nextButton) _nextButton->setVisible(true);
    claimSpecialTask(_specialBar.get());
}

// Skipping uses the offer up: its catalogue advances and the task is claimed, just as when
// playing. The bar then empties and takes the colour of the next offer before the remaining
// prompts follow.
void WinDialog::onSpecialSkip(int claimed) {
    SpecialPuzzleStore* store = SpecialPuzzleStore::shared();
    if (SpecialPuzzleCatalog* catalog = store->getPuzzleInfo(claimed).first)
        UserData::shared()->increaseSpecialCatalogProgress(catalog->id);
    if (_nextButton) _nextButton->setVisible(true);
    if (_specialBar) _specialBar->setCurValue(0);
    // The offer at `claimed` is used up, so the next one is at claimed + 1: after skipping index 4
    // the streamer takes the colour of index 5.
    SpecialPuzzleCatalog* following = store->getPuzzleInfo(claimed + 1).first;
    const Color4B colour = following ? following->color : kavren::toColor4B(kDefaultSpecialColour);
    RefPtr<WinDialog> self(this);
    showSpecialStreamerAnim(colour, [self] { self->showRateUsDialogIfNeed([self] { self->showLastStep(); }); });
    claimSpecialTask(_specialBar.get());
}

// Recolours the icon at once and the streamer gradually from its present colour, then runs `then`
// after a fixed time, whether or not there is a streamer to change.
void WinDialog::showSpecialStreamerAnim(const Color4B& colour, std::function<void()> then) {
    setSpecialIconColor(colour);
    if (_specialIcon) _specialIcon->setAnimation(0, "icon_special", false);
    Sounds::playEffect(Sounds::kSfxChestNextRound);
    if (Sprite* streamer = _specialStreamer.get())
        runStreamerColourChange(streamer, streamer->getColor(), Color3B(colour.r, colour.g, colour.b));
    after(this, kStreamerThenAfter, [then = std::move(then)] {
        if (then) then();
    });
}

// Reveals the special task on the win that unlocks it: the chest moves up from its low position,
// then the bar and streamer fade in below it. The icon and the sound start together with that
// fade.
void WinDialog::runSpecialUnlockedAni() {
    if (_chest)
        _chest->runAction(Sequence::create(DelayTime::create(kUnlockChestDelay),
                                           MoveBy::create(kUnlockChestTime, Vec2(0, kUnlockChestRise))));
    for (Node* node : {static_cast<Node*>(_specialBar.get()), static_cast<Node*>(_specialStreamer.get())}) {
        if (!node) continue;
        // Either node may have been hidden by makeContent(), so both are made visible and
        // transparent before fading in.
        node->setVisible(true);
        node->setOpacity(0);
        node->runAction(Sequence::create(DelayTime::create(kUnlockBarsDelay), FadeIn::create(kUnlockBarsFade)));
    }
    RefPtr<WinDialog> self(this);
    after(this, kUnlockBarsDelay, [self] {
        if (self->_specialIcon) self->_specialIcon->setAnimation(0, "icon_special", false);
        Sounds::playEffect(Sounds::kSfxChestNextRound);
    });
}

// True when the rating setting is not yet stored and the current level is in the configured list.
// With a list of 5,20,50, level 20 asks and level 21 does not, as the match is exact; an empty
// list never asks.
bool WinDialog::shouldShowRateUs() {
    if (Settings::getBool(Settings::kRateUs, false)) return false;
    std::vector<int> levels;
    kavren::parseInts(melvo::getStringConfig(kRateIntervalKey), ',', std::back_inserter(levels));
    return std::find(levels.begin(), levels.end(), UserData::shared()->getCurrentLevel()) != levels.end();
}

// Runs `then` once: after the player's answer if the dialog could be shown, otherwise straight
// away.
void WinDialog::showRateUsDialogIfNeed(std::function<void()> then) {
    kavren::DialogBase* dialog =
        shouldShowRateUs() ? kavren::create<kavren::RateUsDialog>(FeedbackHelper::shared()) : nullptr;
    if (dialog) {
        // A copy and not a move, since `then` is still needed below if the dialog can't be added.
        auto pending = std::make_shared<std::function<void()>>(then);
        dialog->setCallback([pending](int result) {
            // Stored for this one result, so any other answer leaves the request open for the next
            // listed level.
            if (result == kavren::RateUsDialog::kResultRated) Settings::set(Settings::kRateUs, true);
            if (!*pending) return;
            auto fn = std::move(*pending);
            *pending = nullptr;
            fn();
        });
        if (addToCurrentScene(dialog)) return;
    }
    if (then) then();
}

// Ends the chain with at most one prompt per win: sign-in goes before ad tracking, and that before
// notifications.
void WinDialog::showLastStep() {
    if (AccountStore::shared()->isSignInPromptReady())
        kavren::show<zkui::SignInPromptDialog>();
    else
        showAttAndNotificationDialogIfNeed();
}

void WinDialog::showAttAndNotificationDialogIfNeed() {
    if (zkui::AdTrackingDialog::isReady())
        addToCurrentScene(kavren::create<zkui::AdTrackingDialog>());
    else
        zkui::NotificationDialog::showDialogIfNeed();
}

void WinDialog::runEventItemAnim(float t, std::function<void()> callback) {
    if (!_eventBadge) {
        if (callback) callback();
        return;
    }
    const int found = eventItemCount();
    _eventBadge->setDimOnReward(true);
    // Without items the badge moves sooner: at t = 0.5 it starts at 1.1 for a count of 0 and at
    // 1.833 for 2 items.
    _eventBadge->collectItems(found, t + (found <= 0 ? 0.6f : 1.333f), visibleCentre() + Vec2(-180, 153),
                              std::move(callback));
}

// Removes the badge once its event has stopped running. checkState() comes first so that the state
// read below is current.
void WinDialog::updateEventEntry() {
    MiniEventManager* events = MiniEventManager::shared();
    events->checkState();
    // The manager hands the event over retained.
    auto event = adoptRef(events->getActiveEvent());
    if (!event || event->getState() == MiniEvent::kStateRunning || !_eventBadge) return;
    MiniEventEntry* badge = _eventBadge.get();
    // Disabled at once, so it can't be tapped during the fade. The reference is dropped too, so
    // later steps treat the badge as gone.
    badge->setEnabled(false);
    badge->runAction(Sequence::create(FadeOut::create(0.3f), RemoveSelf::create()));
    _eventBadge = nullptr;
}

void WinDialog::showStar(float t) {
    const Vec2 centre = visibleCentre();
    // With event items on the left at -180 the star starts on the right at 175; alone it starts
    // near the middle.
    const Vec2 from = centre + Vec2(eventItemCount() > 0 ? 175 : 23, 153);
    // Aims at the chest, which WinChest places 193 to the right of the panel's centre; the height
    // follows the panel's two positions.
    const Vec2 to = centre + Vec2(193, _specialShown && !_specialUnlocking ? 112 : 40);
    if (Node* star = runRewardFlight(kStar, from, to, t, kStarZOrder, true)) _star = star;
}

// Fills the special bar to the present count and, when that makes it full, lets the icon pulse.
// Without a finished level the bar is set to 0 with no sound.
void WinDialog::showSpecialProgress(float delay) {
    zkui::ProgressBar* bar = _specialBar.get();
    const TaskView special = specialTask();
    if (!bar || !special.present) return;
    bar->setParticle(kBarParticle);
    // Capped at the requirement, so 6 of 5 fills the bar to 5 and still passes the full test
    // below.
    const int finished = std::min(special.finished, special.required);
    const int required = special.required;
    if (finished < 1) {
        bar->setCurValue(0);
        return;
    }
    bar->progressTo(finished, delay, false);
    Sounds::playEffect(Sounds::kSfxGameDoneProgress);
    if (finished != required) return;
    RefPtr<WinDialog> self(this);
    // The action runs on the bar itself, so the plain `bar` pointer is valid when the callback
    // uses it.
    after(bar, delay + 0.3f, [self, bar] {
        kavren::SpineAnimation* icon = self->_specialIcon.get();
        if (!icon) return;
        if (auto* collect = makeLightCollectSpine()) {
            bar->addChild(collect, icon->getLocalZOrder() + 1);
            collect->setPosition(icon->getPosition());
        }
        icon->runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(0.067f, 0.96f)),
                                         EaseQuadraticActionOut::create(ScaleTo::create(0.133f, 1.24f)),
                                         EaseSineInOut::create(ScaleTo::create(0.233f, 1.0f))));
    });
}

// Moves the challenge bar to the current level's progress. Does nothing once the challenge is over
// and its reward taken, as the entrance then has no bar to show.
void WinDialog::showChallengeProgress(float delay) {
    if (!isNeedShowChallengeEntrance() || !_challengeBar) return;
    const auto [goal, progress] = _challenge->getGoalAndProgress(_challenge->getCurLv());
    (void)goal;
    if (progress == 0) {
        _challengeBar->setCurValue(0);
    } else {
        _challengeBar->progressTo(progress, delay, false);
        Sounds::playEffect(Sounds::kSfxGameDoneProgress);
    }
    if (_challengeIcon) {
        RefPtr<WinDialog> self(this);
        after(this, delay, [self] {
            if (self->_challengeIcon) self->_challengeIcon->setAnimation(0, "icon_loop", false);
        });
    }
}

// --- buttons and hooks -----------------------------------------------------------------------

void WinDialog::goHome() {
    // Brings the challenge state up to date before leaving; playNext() does the same.
    ChallengeManager::shared()->checkStates();
    if (GameScene::getCurrent()) GameScene::backHome();
}

void WinDialog::playNext() {
    ChallengeManager::shared()->checkStates();
    Scene* scene = kavren::getCurrentScene();
    if (!scene) return;
    if (auto* loader = kavren::create<GameLoader>(static_cast<GameData*>(nullptr)))
        scene->addChild(loader, kavren::kDialogZOrder);
}

void WinDialog::onEnterTransitionDidFinish() {
    DialogBase::onEnterTransitionDidFinish();
    // Multi-touch is off while the dialog is up. onExitTransitionDidStart() turns it on again, so
    // the two must stay a pair.
    if (GLView* view = Director::getInstance()->getOpenGLView()) view->setMultipleTouchEnabled(false);
}

void WinDialog::onExitTransitionDidStart() {
    if (GLView* view = Director::getInstance()->getOpenGLView()) view->setMultipleTouchEnabled(true);
    DialogBase::onExitTransitionDidStart();
}

void WinDialog::onExit() {
    // The coin display stands on the scene for the dialog's time only.
    if (_coinHud) _coinHud->removeFromParent();
    DialogBase::onExit();
}
