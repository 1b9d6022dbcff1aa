/*
 * Takes the level-task chest from the progress bar to the payout. init() builds the streamer, a
 * closed chest and the bar; the owner then calls showProgressAnimationDelayed() and
 * openBoxIfNeed(). A full task opens the chest, whose reward callback enters claim(): that books
 * the task, flies the coins, dismisses the chest and goes through showNextRound() to the done
 * callback. A task that is not full goes straight to the done callback. The steps share _box,
 * where null means that the next chest may be made, and _claimed, which limits each chest to one
 * payout.
 */
#include "Classes/WinChest.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/AdManager.h"
#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Classes/StageZindleDialog.h"
#include "Classes/Stats.h"
#include "Classes/TaskManager.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/reward/RewardAnimation.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"

using engine::Color3B;
using engine::Color4B;

namespace {

// Widest the streamer text may be drawn. Longer text is scaled down: 180 wide gives 126 / 180 =
// 0.7.
constexpr float kStreamerLabelMaxWidth = 126;

GameTask* levelTask() { return TaskManager::shared()->levelTask(); }

// The count before the level just won, which the bar's text shows until it animates.
int countBeforeThisLevel(const GameTask* task) { return task->finished >= 2 ? task->finished - 1 : 0; }

}  // namespace

WinChest::~WinChest() {
    // The open chest lives in the scene: it goes with the panel, callbacks and all.
    if (_box && _box->getParent() != this) _box->dismiss();
}

bool WinChest::init() {
    if (!Node::init()) return false;

    if (engine::Sprite* streamer = kavren::makeSprite(this, "special/img_done_streamer_grey.png")) {
        streamer->setColor(Color3B(0xE4, 0x32, 0x40));
        streamer->setPosition(0, -37);
        if (engine::Label* label = kavren::makeBoldLabel(streamer, kavren::L_STR("REWARDS"), 20, Color4B(255, 255, 255, 255))) {
            label->enableOutline(Color4B(0xA8, 0x10, 0x23, 255), 2);
            const engine::Size size = streamer->getContentSize();
            label->setPosition(size.width / 2, size.height / 2);
            const float width = label->getContentSize().width;
            if (width > kStreamerLabelMaxWidth) label->setScale(kStreamerLabelMaxWidth / width);
        }
    }

    // The result is not checked, because the panel works without a chest: openBoxIfNeed() then
    // runs the done callback directly.
    makeChest(false);

    GameTask* task = levelTask();
    auto* bar = kavren::make<zkui::ProgressBar>(this, std::string("done/progress_bar.png"),
                                                std::string("done/progress_bg.png"), engine::Rect(22, 22, 2, 2));
    if (!bar) return false;
    bar->setLocalZOrder(1);
    bar->setTextSize(32);
    bar->setTextColor(Color4B(255, 253, 238, 255));
    bar->setTextOutline(Color4B(0, 0, 0, 255), 2);
    bar->setContentSize(engine::Size(386, 48));
    bar->setPosition(0, 0);
    // Sets the text alone. With 3 levels finished of 5 it reads 2 until
    // showProgressAnimationDelayed() moves the bar to 3.
    bar->setValueTextOnly(countBeforeThisLevel(task), task->getRequireCount());
    bar->setParticle("particle/progress.plist");
    kavren::enableCascadeOpacityRecursively(bar);
    _taskBar = bar;
    return true;
}

// Makes a closed chest and stores it in _box, clearing _claimed so that claim() accepts it once.
// When creation fails, _box keeps its old value.
zkui::GiftBox* WinChest::makeChest(bool comeIn) {
    auto* box = kavren::make<zkui::GiftBox>(this, std::string(kChestSkeleton), std::string(kChestAtlas));
    if (!box) return nullptr;
    if (kavren::SpineAnimation* spine = box->getBoxAnimation()) {
        spine->setAnimation(10, "color_violet", false);
        if (comeIn) spine->setAnimation(12, "box_come_1", false);
        spine->setScale(0.5f);
    }
    // 193 is half of the bar's width of 386, and z-order 2 draws the chest over the bar's 1.
    box->setPosition(193, 0);
    box->setLocalZOrder(2);
    box->openStyle = 1;
    _box = box;
    _claimed = false;
    return box;
}

void WinChest::showProgressAnimationDelayed(float delay) {
    if (!_taskBar) return;
    GameTask* task = levelTask();
    if (task->finished < 1) {
        _taskBar->setCurValue(0);
        return;
    }
    _taskBar->progressTo(task->finished, delay, false);
    // Waits for the same delay as the bar, so sound and movement start together.
    runDelay(delay, [] { Sounds::playEffect(Sounds::kSfxGameDoneProgress); });
}

void WinChest::openBoxIfNeed() {
    GameTask* task = levelTask();
    if (!_box || task->finished < task->getRequireCount()) {
        if (_doneCallback) _doneCallback();
        return;
    }
    const int reward = task->getReward();
    const int round = task->claimed;
    // Kept for claim(), which derives the multiplier from the base amount this chest was opened
    // with.
    _openReward = reward;

    // Set before opening: the slider copies the callbacks when it is made.
    _box->rewardCallback = [this](int amount) { claim(amount); };
    _box->adPlacement = kAdPlacement;
    AdManager::shared()->reportRvButtonShow(kAdPlacement, nullptr);
    _box->adClaimCallback = [] {
        AdManager::shared()->showRewarded(kAdPlacement, {{"round", levelTask()->claimed}});
    };
    _box->openSingle(createOpenGiftNode(reward), reward, zkui::GiftBox::kClaimSlider, kSliderSkeleton,
                     zkui::GiftBox::kBoxChest, 0.817f, 216);
    // Shrinks and springs back in 0.2 + 0.33 + 0.2 = 0.73 seconds, so the light sound at 0.7 falls
    // on its end.
    if (kavren::SpineAnimation* spine = _box->getBoxAnimation())
        spine->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f), engine::EaseQuadraticActionOut::create(engine::ScaleTo::create(0.33f, 0.8f)),
            engine::EaseQuadraticActionIn::create(engine::ScaleTo::create(0.2f, 1.0f))));
    Sounds::playEffect(Sounds::kSfxChestOpen);
    runDelay(0.7f, [] { Sounds::playEffect(Sounds::kSfxLightShow); });
    Stats::onEvent("Done_giftbox_show", {{"round", round}});
}

void WinChest::claim(int amount) {
    // One claim per opened chest, whatever calls back.
    if (_claimed || !_box) return;
    _claimed = true;
    GameTask* task = levelTask();
    // At least 1, because the amount is divided by it. A base of 20 paid out as 60 gives N = 3 and
    // is booked as a video reward; 20 paid out as 20 is booked as free.
    const int reward = std::max(_openReward, 1);
    const int round = task->claimed;
    std::string way;
    if (amount > reward) {
        Stats::onEvent("Done_giftbox_claim_xN", {{"round", round}, {"N", amount / reward}});
        way = zkui::kPropChangeWayRV;
    } else {
        Stats::onEvent("Done_giftbox_claim", {{"round", round}});
        way = zkui::kPropChangeWayFree;
    }
    // Booked before the coins fly, so the cycle does not stay open if the panel goes during the
    // flight. round is read earlier, so the event names the cycle being paid.
    TaskManager::shared()->setTaskClaimed(task);
    _box->hideClaimButtons(0.2f);
    increaseCoinsTo(_countLabel.get(), reward, amount / reward);

    // Keeps the panel alive until the coin flight reports back, long after this call has returned.
    engine::RefPtr<WinChest> self(this);
    runDelay(0.5f, [self, amount, way] {
        zkui::RewardAnimation::rewardCoin(amount, way, [self] {
            if (self->_box) {
                self->_box->dismiss();
                // Must be empty before showNextRound(), which would otherwise find a chest present
                // and make no new one.
                self->_box = nullptr;
            }
            self->showNextRound(self->_doneCallback);
        });
    });
}

engine::Node* WinChest::createOpenGiftNode(int count) {
    // The leading :: picks the free function of the same name; without it this method would call
    // itself without end.
    engine::Node* gift = ::createOpenGiftNode(count);
    _countLabel = kavren::findChildById<engine::Label>(gift, StageZindleDialog::kCountLabelId);
    return gift;
}

void WinChest::showNextRound(std::function<void()> callback) {
    if (_box) {
        if (callback) callback();
        return;
    }
    makeChest(true);
    Sounds::playEffect(Sounds::kSfxChestNextRound);
    GameTask* task = levelTask();
    if (_taskBar) _taskBar->setValue(task->finished, task->getRequireCount());
    runDelay(0.15f, std::move(callback));
}

// Delays through an action of this node. An empty callback is allowed, since it is tested when the
// time is up.
void WinChest::runDelay(float delay, std::function<void()> callback) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([callback] {
                                           if (callback) callback();
                                       })));
}
