/*
 * Shows the goals, find progress and gift of the current stage, reading them from the bound
 * GameData. bindData builds the slots, then the bar, then the gift, which is placed by the bar.
 * For a find, GameData::onFound has to run first, then onGoalFound picks the dog's reaction, and
 * onGoalReachDest animates the slot and asks GameData for the next goal. showNextStage expects
 * GameData to be on the new stage already and rebuilds slots and gift from it. Delayed steps run
 * as actions on the slot, the gift or the footer itself.
 */
#include "Classes/GameFooter.h"

#include <array>
#include <cmath>
#include <map>

#include "Classes/PuzzleData.h"
#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Classes/StageFlyIn.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/Align.h"
#include "framework/spine/KavrenCache.h"
#include "framework/spine/SpineAnimation.h"

using namespace engine;

namespace {

// Built by the file's static initialiser.
const std::map<int, std::string> kProgressBarImages = {
    {GameFooter::kProgressBarNormal, "game/progress_bar.png"},
    {GameFooter::kProgressBarMiniEvent, "game/progress_bar_2.png"},
};

constexpr float kSlotSpacing = 249;
constexpr float kSlotTop = 124 + 94;
constexpr float kNarrowWidth = 750;

}  // namespace

const std::string& GameFooter::progressBarImage(ProgressBarType type) { return kProgressBarImages.at(type); }

const std::string& GameFooter::giftColour(int stage) {
    static const std::array<std::string, 5> colours = {"color_orange", "color_pink", "color_red", "color_purple",
                                                       "color_violet"};
    // In C++ the remainder of a negative number is negative, so 5 is added and the remainder taken
    // again. Stage 7 gives index 2, \"color_red\"; stage -1 gives 4, \"color_violet\".
    return colours[static_cast<size_t>(((stage % 5) + 5) % 5)];
}

GameFooter::~GameFooter() = default;

bool GameFooter::init() { return LayerColor::initWithColor(Color4B(255, 255, 255, 255)); }

Size GameFooter::scaledSize() const {
    return Size(getContentSize().width * getScaleX(), getContentSize().height * getScaleY());
}

void GameFooter::bindData(GameData* data, ProgressBarType type) {
    _data = data;
    _barType = type;
    _daisy = kavren::findChildById<Daisy>(this, kDogId);
    createItems(data);
    makeProgressBar();
    if (_progressBar && data) _progressBar->setValue(data->getFoundCountInStage(), data->getTotalCountInStage());
    // createGiftBox leaves the gift at scale 0 for a later fly-in. Binding plays no fly-in, so the
    // resting scale is set directly.
    if (Node* gift = createGiftBox()) gift->setScale(kGiftRestScale);
}

// The row is centred on the footer. Three slots at width 750 are 249 apart and stand at x 126, 375
// and 624. Above 750 a quarter of the extra width goes into each gap, so width 1000 gives 311.5;
// at exactly 750 both formulas agree.
Vec2 GameFooter::slotPosition(size_t index, size_t count) const {
    const Size size = scaledSize();
    const float spacing = size.width <= kNarrowWidth ? kSlotSpacing : kSlotSpacing + (size.width - kNarrowWidth) * 0.25f;
    const float n = static_cast<float>(count);
    return Vec2(size.width * 0.5f - spacing * (n - 1) * 0.5f + spacing * static_cast<float>(index), size.height - kSlotTop);
}

GoalItemWidget* GameFooter::addSlot(const HiddenItem& item, const Vec2& position) {
    auto* slot = kavren::make<GoalItemWidget>(this, _data ? _data->getPuzzleData() : nullptr, item);
    if (!slot) return nullptr;
    slot->setPosition(position);
    _slots.pushBack(slot);
    return slot;
}

// Grows from 0 to 1.2, dips to 0.94 and settles at 1 within 0.5 s. Null is accepted because
// addSlot returns null when no widget could be made.
void GameFooter::popIn(GoalItemWidget* slot) {
    if (!slot) return;
    slot->setScale(0);
    slot->runAction(Sequence::create(EaseSineOut::create(ScaleTo::create(0.2f, 1.2f)),
                                     EaseSineInOut::create(ScaleTo::create(0.133f, 0.94f)),
                                     EaseSineInOut::create(ScaleTo::create(0.167f, 1.0f))));
}

void GameFooter::dropSlot(GoalItemWidget* slot) {
    RefPtr<GoalItemWidget> keep(slot);  // the list and the footer let go of it here
    _slots.eraseObject(slot);
    // Stops the delayed callbacks that hold a bare pointer to this slot. The drop may itself be
    // called from one of the slot's own actions, by way of replaceItem.
    slot->stopAllActions();
    slot->removeFromParent();
}

void GameFooter::createItems(GameData* data) {
    if (!data) return;
    const auto& goals = data->getCurrentGoals();
    for (size_t i = 0; i < goals.size() && i < GameData::kMaxCurrentGoals; ++i)
        addSlot(goals[i], slotPosition(i, std::min(goals.size(), GameData::kMaxCurrentGoals)));
}

void GameFooter::makeProgressBar() {
    auto* bar = kavren::make<zkui::ProgressBar>(this, progressBarImage(_barType), kProgressBackground, Rect(14, 12, 1, 2));
    if (!bar) return;
    bar->setTextSize(32);
    bar->setTextColor(Color4B(255, 255, 255, 255));
    bar->setTextOutline(Color4B(0, 0, 0, 255), 2);
    const float visibleWidth = Director::getInstance()->getVisibleSize().width;
    // The margin follows the screen width: at 750 it is 165 + 14 - 106 = 73.
    kavren::Align(bar).topMargin(37).rightMargin(visibleWidth * 0.22f + 14 - 106);
    _progressBar = bar;
}

Node* GameFooter::createGiftBox() {
    if (!_progressBar || !_data) return nullptr;
    Node* holder = Node::create();
    // Half the scaled width from the bar's position reaches its right end only while the bar is
    // anchored at its centre.
    holder->setPosition(_progressBar->getPosition() +
                        Vec2(_progressBar->getContentSize().width * _progressBar->getScaleX() / 2, 0));
    addChild(holder);
    if (_data->isLastStage()) {
        if (Sprite* star = kavren::makeSprite(holder, kStar)) {
            star->setPosition(0, 5);
            star->setScale(0.54f);
        }
    } else if (auto* box = kavren::make<kavren::SpineAnimation>(holder, kGiftSkeleton, kGiftAtlas)) {
        box->setScale(0.47f);
        // getGiftbox searches for this name. The star gets none, which is why that lookup yields
        // null on the last stage.
        box->setName(kGiftBoxId);
        box->setAnimation(0, giftColour(_data->getStage()), false);
    }
    holder->setScale(0);
    _giftNode = holder;
    return holder;
}

void GameFooter::updateProgressBar(ProgressBarType type) {
    if (type == _barType) return;
    _barType = type;
    if (_progressBar) _progressBar->removeFromParent();
    makeProgressBar();
}

kavren::SpineAnimation* GameFooter::getGiftbox() const {
    return _giftNode ? kavren::findChildById<kavren::SpineAnimation>(_giftNode.get(), kGiftBoxId) : nullptr;
}

GoalItemWidget* GameFooter::getGoalWidget(int id) const {
    // Slots are matched by node tag, so a slot's tag has to be its item's id.
    for (GoalItemWidget* slot : _slots)
        if (slot->getTag() == id) return slot;
    return nullptr;
}

Vec2 GameFooter::getDestPosition(int id) const {
    GoalItemWidget* slot = getGoalWidget(id);
    // Slot positions are in the footer's own space, so they are converted for callers that work in
    // world space.
    return slot ? convertToWorldSpace(slot->getPosition()) : Vec2();
}

void GameFooter::onGoalFound(int id) {
    GoalItemWidget* slot = getGoalWidget(id);
    if (!slot || !_daisy || !_data) return;
    // Both values are written by GameData::onFound, so that must come first. The stage's first
    // find, or one under 5 s after the previous, gets the surprise whatever the slot's place.
    if (_data->getFoundCountInStage() == 1 || _data->getLastItemCostTime() < kQuickFindSeconds) {
        _daisy->play(Daisy::kAnimClickSurprise);
        return;
    }
    const float x = slot->getPositionX(), middle = scaledSize().width * 0.5f;
    // The tolerance of 1 absorbs float rounding in the centred position. In a 750 wide footer,
    // slots at 126, 375 and 624 give left, middle and right.
    const Daisy::Animation reaction = std::fabs(x - middle) < 1 ? Daisy::kAnimClickMiddleDown
                                      : x < middle              ? Daisy::kAnimClickLeftDown
                                                                : Daisy::kAnimClickRightDown;
    _daisy->play(reaction, 0.4f);
}

void GameFooter::onGoalReachDest(int id) {
    Sounds::playEffect(Sounds::kSfxGameCorrectFooter);
    if (GoalItemWidget* slot = getGoalWidget(id)) {
        slot->onFound();
        // Runs beside the scaling sequence below: the effect joins the slot after 0.2 s and, as
        // its child, shrinks and leaves with it.
        slot->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([slot] {
            auto* found = KavrenCache::getSpineAnimation(kItemFoundSkeleton, "");
            if (!found) return;
            const Size size = slot->getContentSize();
            // A slot without a size would put the effect in its corner, so half the visible screen
            // is used instead.
            const Size half = size.width > 0 || size.height > 0 ? Size(size.width / 2, size.height / 2)
                                                                : Size(kavren::getVisibleSize().width / 2,
                                                                       kavren::getVisibleSize().height / 2);
            found->setPosition(half.width, half.height);
            slot->addChild(found);
            found->setAnimation(0, "animation", false);
            found->setOpacity(255);
            found->setColor(Color3B(255, 255, 255));
        })));
        slot->runAction(Sequence::create(EaseQuarticActionOut::create(ScaleTo::create(0.133f, 1.2f)),
                                         EaseSineInOut::create(ScaleTo::create(0.2f, 1.0f)), DelayTime::create(0.167f),
                                         EaseQuadraticActionIn::create(ScaleTo::create(0.2f, 0)),
                                         CallFunc::create([this, slot] {
                                             // Reached 0.7 s after landing (0.133 + 0.2 + 0.167 +
                                             // 0.2). addNextGoal yields a goal only if onFound has
                                             // already removed the found one; with three still
                                             // current it returns null and the slot is hidden.
                                             replaceItem(slot, _data ? _data->addNextGoal() : nullptr);
                                         })));
    }
    if (_progressBar && _data) _progressBar->progressTo(_data->getFoundCountInStage(), 0, false);
}

void GameFooter::replaceItem(GoalItemWidget* slot, const HiddenItem* item) {
    if (!slot) return;
    if (!item) {
        slot->setVisible(false);
        return;
    }
    // The new slot takes its place from the old one, so it is added before the drop. It goes to
    // the end of `_slots`, so after a refill the list order no longer has to match the row from
    // left to right.
    popIn(addSlot(*item, slot->getPosition()));
    dropSlot(slot);
}

void GameFooter::showNextStage(std::function<void()> callback) {
    if (!_data) return;
    if (_progressBar) _progressBar->setValue(_data->getFoundCountInStage(), _data->getTotalCountInStage());
    // One fresh slot per current goal, in goal order and in the row's places.
    const engine::Vector<GoalItemWidget*> old = _slots;
    const auto goals = _data->getCurrentGoals();
    const size_t count = std::min(goals.size(), GameData::kMaxCurrentGoals);
    for (size_t i = 0; i < count; ++i)
        popIn(addSlot(goals[i], slotPosition(i, count)));
    // Walks the copy because dropSlot erases from `_slots`, which by now also holds the new slots.
    for (GoalItemWidget* slot : old) dropSlot(slot);
    if (_giftNode) _giftNode->removeFromParent();
    createGiftBox();
    runAction(Sequence::create(DelayTime::create(0.167f), CallFunc::create([this] { flyInGift(); }),
                               DelayTime::create(1.4f), CallFunc::create([callback] {
                                   if (callback) callback();
                               })));
}

void GameFooter::flyInGift() {
    // Runs 0.167 s after showNextStage, so the gift is looked up again and may be gone.
    Node* gift = _giftNode.get();
    if (!gift) return;
    runStageFlyIn(gift, gift->getPosition(), StageFlyInShape{});
}

void GameFooter::runStageClearStarAnimation() {
    Node* gift = _giftNode.get();
    if (!gift) return;
    if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
        light->setScale(0.5f);
        gift->addChild(light, -1);
    }
    // The pulse is relative to the present scale: from 0.6 it goes to 0.78, 0.54 and back to 0.6.
    // The gift then waits 1.7 s before it darkens and drops.
    const float s = gift->getScale();
    const float down = 50 + gift->getContentSize().height;
    gift->runAction(Sequence::create(
        EaseSineOut::create(ScaleTo::create(0.167f, s * 1.3f)), EaseSineInOut::create(ScaleTo::create(0.133f, s * 0.9f)),
        EaseSineInOut::create(ScaleTo::create(0.133f, s)), DelayTime::create(1.7f), CallFunc::create([gift] {
            // The holder draws nothing itself, so the tint that follows shows only if its colour
            // is passed down to the children.
            kavren::setCascadeColorRecursively(gift, true);
        }),
        Spawn::create(TintTo::create(0.333f, 68, 68, 68), EaseSineIn::create(MoveBy::create(0.333f, Vec2(0, -down))))));
}

// Yields a bare footer; slots, bar and gift exist only after bindData.
Node* GameFooter::buildElement(kavren::NodeMaker&, Node*, const nlohmann::json&) { return kavren::create<GameFooter>(); }
