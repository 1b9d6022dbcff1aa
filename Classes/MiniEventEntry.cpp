#include "Classes/MiniEventEntry.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>
#include <utility>

#include "Classes/AdManager.h"
#include "Classes/MiniEventManager.h"
#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Classes/StageZindleDialog.h"
#include "Classes/Stats.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/gift/GiftBox.h"
#include "Melvo/Classes/zkui/reward/RewardAnimation.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/effects/Motion.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/spine/KavrenCache.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"

using namespace engine;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);
constexpr float kBadgeSize = 104;
constexpr float kGiftBoxScale = 0.36f;
// Endless, for the life of the node that runs it.
constexpr unsigned kEndless = 4294967294u;

// The flying items' start offsets and the lengths of their swings, by item.
const Vec2 kItemOffsets[MiniEventEntry::kMaxItemsPerCall] = {{0, 0}, {80, -25}, {45, 45}};
constexpr float kItemDrops[MiniEventEntry::kMaxItemsPerCall] = {120, 109, 103};
constexpr float kItemSwings[MiniEventEntry::kMaxItemsPerCall] = {105, 105, 96};
constexpr float kItemFlight = 1.701f;

Vec2 screenCentre() {
    const Size visible = kavren::getVisibleSize();
    return {visible.width / 2, visible.height / 2};
}

Vec2 worldPosition(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

FiniteTimeAction* later(float delay, std::function<void()> fn) {
    return Sequence::create(DelayTime::create(std::max(delay, 0.0f)), CallFunc::create(std::move(fn)));
}

// Moves by fractions of `delta` one after another, each over its time.
FiniteTimeAction* movesBy(const Vec2& delta, std::initializer_list<std::pair<float, float>> steps) {
    std::vector<FiniteTimeAction*> actions;
    for (const auto& [fraction, seconds] : steps) actions.push_back(MoveBy::create(seconds, delta * fraction));
    return Sequence::create(actions);
}

FiniteTimeAction* scalesTo(std::initializer_list<std::tuple<float, float, float>> steps) {
    std::vector<FiniteTimeAction*> actions;
    for (const auto& [x, y, seconds] : steps) actions.push_back(ScaleTo::create(seconds, x, y));
    return Sequence::create(actions);
}

}  // namespace

bool MiniEventEntry::init() {
    // The manager hands the event over retained.
    _event = adoptRef(MiniEventManager::shared()->getActiveEvent());
    if (!_event) return false;
    if (!kavren::FlatButton::init(std::string())) return false;
    setName(kName);
    setContentSize(Size(kBadgeSize, kBadgeSize));
    setAnchorPoint({0.5f, 0.5f});
    Node* layout = kavren::makeNodeWithXml(this, kLayout, {{"fg", _event->getResource(102)}});
    if (!layout) return false;
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(kBadgeSize / 2, kBadgeSize / 2);
    _layout = layout;
    _progressBar = kavren::findChildById<zkui::ProgressBar>(layout, kProgressBarId);
    setProgressFromEvent();
    if (_event->getCurReward().kind == 1)
        if (Node* holder = kavren::findChildById<Node>(layout, kRewardNodeId)) {
            if (Node* coin = kavren::findChildById<Node>(holder, kCoinSpriteId)) coin->setVisible(false);
            createGiftBox(holder, _event->getColor());
        }
    return true;
}

void MiniEventEntry::setProgressFromEvent() {
    if (!_progressBar || !_event) return;
    const auto [goal, progress] = _event->getGoalAndProgress();
    _progressBar->setValue(progress, goal);
}

zkui::GiftBox* MiniEventEntry::createGiftBox(Node* parent, const std::string& colour) {
    auto* box = kavren::make<zkui::GiftBox>(nullptr, std::string(kGiftBoxSkeleton), std::string(kGiftBoxAtlas));
    if (!box) return nullptr;
    box->setName(kGiftBoxName);
    if (kavren::SpineAnimation* skeleton = box->getBoxAnimation()) skeleton->setAnimation(11, colour, false);
    box->setScale(kGiftBoxScale);
    if (parent) {
        parent->addChild(box, 1);
        const Size size = parent->getContentSize();
        box->setPosition(size.width / 2, size.height / 2 - 12);
    }
    return box;
}

MiniEventEntry* MiniEventEntry::getCurrent() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? kavren::findChildById<MiniEventEntry>(scene, kName) : nullptr;
}

bool MiniEventEntry::isInRunningScene() const {
    Scene* running = Director::getInstance()->getRunningScene();
    return running && getScene() == running;
}

// --- collecting ------------------------------------------------------------------------------

void MiniEventEntry::collectItems(int count, float delay, const Vec2& from, std::function<void()> done) {
    if (!_event) {
        if (done) done();
        return;
    }
    const int progress = _event->getGoalAndProgress().second;
    const int n = std::min(count, kMaxItemsPerCall);
    _event->addFoundCount(n);
    delay = std::max(delay, 0.0f);

    if (count >= 1) {
        Scene* scene = Director::getInstance()->getRunningScene();
        const Vec2 badge = worldPosition(this);
        const std::string item = _event->getResource(101);
        for (int i = 0; scene && i < n; ++i) {
            // A missing picture still flies, so that the landing sounds and lights keep their time.
            Sprite* sprite = kavren::makeSprite(nullptr, item);
            if (!sprite) sprite = Sprite::create();
            const float start = delay + 0.1f * i;
            const Vec2 at = from + kItemOffsets[i];
            sprite->setName(kFlyingItemName);
            sprite->setPosition(at);
            sprite->setScale(0);
            scene->addChild(sprite, kItemZOrder);
            Node* scenePtr = scene;
            sprite->runAction(later(start, [scenePtr, at] {
                Sounds::playEffect(Sounds::kSfxLevelStar);
                if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
                    scenePtr->addChild(light, kItemZOrder - 1);
                    light->setPosition(at);
                }
            }));
            sprite->runAction(Sequence::create(
                DelayTime::create(start),
                scalesTo({{1.15f, 1.158f, 0.233f}, {0.88f, 0.88f, 0.133f}, {0.92f, 0.92f, 0.367f},
                          {0.9f, 0.9f, 0.567f}, {0.9f, 0.9f, 0.1f}, {0.3f, 0.3f, 0.3f}})));
            sprite->runAction(Sequence::create(DelayTime::create(start + 0.733f), RotateTo::create(0.633f, -22.34f),
                                               RotateTo::create(0.333f, 8.54f)));
            // Each axis swings on its own; the last leg of each lands on the badge.
            const float lastDy = badge.y - (at.y + 6 - kItemDrops[i]);
            const float lastDx = badge.x - (at.x + 1 - kItemSwings[i]);
            sprite->runAction(Sequence::create(
                {DelayTime::create(start), MoveBy::create(0.367f, {0, 5}), MoveBy::create(0.367f, {0, 1}),
                 MoveBy::create(0.567f, {0, -kItemDrops[i]}),
                 EaseCircleActionIn::create(MoveBy::create(0.4f, {0, lastDy}))}));
            sprite->runAction(Sequence::create({DelayTime::create(start + 0.367f), MoveBy::create(0.367f, {1, 0}),
                                                MoveBy::create(0.567f, {-kItemSwings[i], 0}),
                                                EaseCircleActionIn::create(MoveBy::create(0.4f, {lastDx, 0}))}));
            const float x = n == 1 ? 0.0f : (i == 0 ? -1.0f : 1.0f) * (n - 1) * 15.0f;
            const Vec2 landing(kBadgeSize / 2 + x, kBadgeSize / 2 + (i == 1 ? 30.0f : 0.0f));
            RefPtr<MiniEventEntry> self(this);
            sprite->runAction(Sequence::create(
                {DelayTime::create(start + kItemFlight), CallFunc::create([self, landing] {
                     Sounds::playEffect(Sounds::kSfxLevelStarCollect);
                     if (kavren::SpineAnimation* light = makeLightCollectSpine()) {
                         self->addChild(light, 10);
                         light->setPosition(landing);
                     }
                 }),
                 FadeTo::create(0.016f, 128), RemoveSelf::create()}));
        }
        if (Node* holder = kavren::findChildById<Node>(_layout.get(), kRewardNodeId)) {
            holder->runAction(Sequence::create(
                DelayTime::create(delay + 1.7f),
                Spawn::create(scalesTo({{1.08f, 0.94f, 0.1f}, {1, 1.1f, 0.1f}, {1.029f, 0.971f, 0.267f}, {1, 1, 0.1f}}),
                              Sequence::create({MoveBy::create(0.1f, {0, -1.96f}), MoveBy::create(0.1f, {0, 12.92f}),
                                                MoveBy::create(0.267f, {0, -11.65f}),
                                                MoveBy::create(0.1f, {0, 0.69f})}))));
            holder->runAction(Sequence::create({DelayTime::create(delay + 1.8f), RotateTo::create(0.1f, -2.15f),
                                                RotateTo::create(0.1f, 3.87f), RotateTo::create(0.1f, -1.72f),
                                                RotateTo::create(0.067f, 0)}));
        }
    }

    // The badge's own actions end with it: a badge removed meanwhile never calls back.
    const int target = progress + std::max(n, 0);
    runAction(later(count >= 1 ? delay + 1.767f : delay, [this, target, count, done = std::move(done)]() mutable {
        if (_progressBar) _progressBar->progressTo(target, 0, false);
        if (count >= 1)
            runAction(later(0.8f, [this, done = std::move(done)]() mutable { collectRewards(std::move(done)); }));
        else
            collectRewards(std::move(done));
    }));
}

// --- paying ----------------------------------------------------------------------------------

void MiniEventEntry::collectRewards(std::function<void()> done) {
    if (!_event || !_event->hasReward()) {
        if (done) done();
        return;
    }
    const MiniEventReward step = _event->getCurReward();
    Stats::onEvent("Evt_rewards", {{"round", _event->getClaimedSteps() + 1}});
    _event->onRewardClaimed();
    const int coins = step.items.empty() ? 0 : step.items.front().count;
    Node* rewardNode = kavren::findChildById<Node>(_layout.get(), kRewardNodeId);
    RefPtr<MiniEventEntry> self(this);
    auto finished = [self, coins, done = std::move(done)](int amount, float) mutable {
        self->paid(coins, amount, std::move(done));
    };
    if (step.kind == 1)
        runGiftBoxAnimation(rewardNode, coins, std::move(finished));
    else
        runCoinAnimation(rewardNode, coins, std::move(finished));
}

void MiniEventEntry::paid(int coins, int amount, std::function<void()> done) {
    const std::string way = amount > coins ? zkui::kPropChangeWayRV : zkui::kPropChangeWayFree;
    RefPtr<MiniEventEntry> self(this);
    zkui::RewardAnimation::rewardCoin(amount, way, [self, done = std::move(done)]() mutable {
        // A host that has gone takes its badge's ending with it.
        if (!self->isInRunningScene()) return;
        MiniEventEntry* badge = self.get();
        badge->runAction(Sequence::create(
            DelayTime::create(0.3f), CallFunc::create([badge] { badge->runNextEventAnimation(); }),
            DelayTime::create(0.7f), CallFunc::create([done = std::move(done)] {
                if (done) done();
            })));
    });
}

LayerColor* MiniEventEntry::addPayoutLayer(float dimAt) {
    Scene* scene = getScene();
    if (!scene) scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, kDimOpacity));
    layer->setName(kPayoutLayerName);
    layer->setOpacity(0);
    scene->addChild(layer, kLayerZOrder);
    if (_dimOnReward)
        layer->runAction(Sequence::create(DelayTime::create(dimAt), FadeTo::create(0.133f, kDimOpacity)));
    _payoutLayer = layer;
    return layer;
}

void MiniEventEntry::runGiftBoxAnimation(Node* rewardNode, int coins, std::function<void(int, float)> finished) {
    LayerColor* layer = addPayoutLayer(0.2f);
    if (!layer || !rewardNode || !_event) {
        // Nothing to show it on: the step is paid plainly.
        if (finished) finished(coins, 0);
        return;
    }
    zkui::GiftBox* box = kavren::findChildById<zkui::GiftBox>(rewardNode, kGiftBoxName);
    if (!box) box = createGiftBox(rewardNode, _event->getColor());
    const Vec2 target = screenCentre() + Vec2(0, 150);
    const Vec2 delta = rewardNode->getParent()->convertToNodeSpace(target) - rewardNode->getPosition();
    rewardNode->runAction(movesBy({0, delta.y}, {{0.016f, 0.167f}, {-0.185f, 0.133f}, {1.169f, 0.267f}}));
    rewardNode->runAction(Sequence::create(DelayTime::create(0.167f), movesBy({delta.x, 0}, {{0.152f, 0.133f}, {0.848f, 0.267f}})));

    const int round = _event->getGiftBoxIndex() + 1;
    auto claimed = std::make_shared<bool>(false);
    RefPtr<MiniEventEntry> self(this);
    // The layer is reached through the badge, never held here: it holds the box, which holds
    // this callback.
    auto onClaim = [self, coins, claimed, finished = std::move(finished)](int amount) mutable {
        if (*claimed) return;
        *claimed = true;
        LayerColor* payout = self->_payoutLayer.get();
        if (!payout) {
            if (finished) finished(amount, 0);
            return;
        }
        zkui::GiftBox* gift = kavren::findChildById<zkui::GiftBox>(payout, kGiftBoxName);
        if (Label* count = kavren::findChildById<Label>(payout, kCountLabelName))
            increaseCoinsTo(count, coins, coins > 0 ? amount / coins : 0);
        if (gift) gift->hideClaimButtons(0);
        RefPtr<zkui::GiftBox> giftRef(gift);
        auto pay = [amount, finished = std::move(finished)] {
            if (finished) finished(amount, 0);
        };
        payout->runAction(Sequence::create(
            {DelayTime::create(amount > coins ? 0.5f : 0.0f), CallFunc::create(std::move(pay)), DelayTime::create(1.4f),
             CallFunc::create([giftRef, payout] {
                 if (giftRef) giftRef->dismiss();
                 payout->setVisible(false);
             }),
             // Hidden is not enough: an empty layer would stay on the scene for its lifetime.
             RemoveSelf::create()}));
    };

    if (box) {
        box->runAction(scalesTo({{0.42f, 0.28f, 0.167f}, {0.36f, 0.46f, 0.133f}, {0.7f, 0.88f, 0.233f},
                                     {1.1f, 0.96f, 0.033f}}));
        // All three before the buttons: the slider copies them when it is made.
        box->adPlacement = kAdPlacement;
        box->adClaimCallback = [round] { AdManager::shared()->showRewarded(kAdPlacement, {{"round", round}}); };
        box->rewardCallback = onClaim;
    }
    AdManager::shared()->reportRvButtonShow(kAdPlacement, nullptr);
    Stats::onEvent("Evt_rewards_giftbox_show", {{"round", round}});
    if (box) {
        box->createClaimButtons(coins, zkui::GiftBox::kClaimSlider, 1.0f, kSliderSkeleton);
        if (LayerColor* dim = box->getDimLayer()) {
            dim->setOpacity(0);
            dim->setLocalZOrder(kLayerZOrder);
        }
    } else {
        // Without a box there is no slider to claim with: the plain amount is paid.
        onClaim(coins);
    }

    RefPtr<Node> node(rewardNode);
    RefPtr<zkui::GiftBox> boxRef(box);
    // The layer's own actions end with it: they take it uncounted.
    layer->runAction(Sequence::create(
        {DelayTime::create(0.3f), CallFunc::create([node, layer] { kavren::resetParent(node.get(), layer); }),
         DelayTime::create(0.133f), CallFunc::create([] { Sounds::playEffect(Sounds::kSfxGiftboxOpen); }),
         DelayTime::create(0.134f), CallFunc::create([self, node, boxRef, layer, coins] {
             if (boxRef)
                 if (kavren::SpineAnimation* skeleton = boxRef->getBoxAnimation()) skeleton->setVisible(false);
             const Vec2 at = node->convertToNodeSpace(screenCentre() + Vec2(0, 150));
             if (auto* light = kavren::make<kavren::SpineAnimation>(nullptr, std::string(kCoinLightSkeleton),
                                                                    std::string(kGiftBoxAtlas))) {
                 light->setAnimation(11, "coin_light", false);
                 light->setPosition(at + Vec2(0, 20));
                 node->addChild(light, 1);
             }
             if (Node* gift = self->createOpenGiftNode(coins)) {
                 gift->setPosition(at);
                 gift->setScale(0.5f);
                 node->addChild(gift, 2);
                 gift->runAction(ScaleTo::create(0.1f, 1.0f));
             }
             layer->runAction(later(0.3f, [] { Sounds::playEffect(Sounds::kSfxLightShow); }));
         })}));
}

void MiniEventEntry::runCoinAnimation(Node* rewardNode, int coins, std::function<void(int, float)> finished) {
    LayerColor* layer = addPayoutLayer(0.3f);
    if (!layer || !rewardNode) {
        if (finished) finished(coins, 0);
        return;
    }
    const Size visible = kavren::getVisibleSize();
    auto* button = kavren::make<kavren::FlatButton>(layer, std::string());
    Label* claimLabel = nullptr;
    if (button) {
        button->setName(kClaimButtonName);
        button->setContentSize(visible);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(screenCentre());
        button->setVisible(false);
        claimLabel = kavren::makeBoldLabel(button, kavren::L_STR(kClaimText), 46, kWhite);
        if (claimLabel) {
            const float width = claimLabel->getContentSize().width;
            if (width > 660) claimLabel->setScale(660 / width);
            claimLabel->setAnchorPoint({0.5f, 0.5f});
            claimLabel->setPosition(visible.width / 2, visible.height / 2 - 380);
        }
    }

    const Vec2 target = screenCentre() + Vec2(0, 150);
    const Vec2 delta = rewardNode->getParent()->convertToNodeSpace(target) - rewardNode->getPosition();
    rewardNode->runAction(movesBy({0, delta.y}, {{0.015f, 0.133f}, {-0.118f, 0.167f}, {1.103f, 0.267f},
                                                 {-0.041f, 0.133f}, {0.041f, 0.1f}}));
    rewardNode->runAction(Sequence::create(DelayTime::create(0.133f), movesBy({delta.x, 0}, {{0.189f, 0.133f}, {0.801f, 0.267f}})));
    rewardNode->runAction(scalesTo({{1.157f, 0.783f, 0.133f}, {1.029f, 1.257f, 0.167f}, {1.952f, 2.437f, 0.233f},
                                    {3.029f, 2.686f, 0.033f}, {2.686f, 3.029f, 0.133f}, {2.857f, 2.857f, 0.133f}}));

    RefPtr<Node> node(rewardNode);
    Node* coin = kavren::findChildById<Node>(rewardNode, kCoinSpriteId);
    RefPtr<Node> coinRef(coin);
    RefPtr<kavren::FlatButton> buttonRef(button);
    RefPtr<Label> labelRef(claimLabel);
    layer->runAction(Sequence::create(
        {DelayTime::create(0.3f), CallFunc::create([node, layer] { kavren::resetParent(node.get(), layer); }),
         DelayTime::create(0.067f), CallFunc::create([coinRef] {
             Node* holder = coinRef ? coinRef->getParent() : nullptr;
             if (!holder) return;
             if (Sprite* light = kavren::makeSprite(nullptr, kStarLight)) {
                 light->setPosition(coinRef->getPosition());
                 light->setScale(0);
                 holder->addChild(light, coinRef->getLocalZOrder() - 1);
                 light->runAction(Sequence::create(ScaleTo::create(0.167f, 1.04f), ScaleTo::create(0.2f, 1.0f)));
                 light->runAction(RepeatForever::create(RotateBy::create(15, 360)));
             }
         }),
         DelayTime::create(0.133f), CallFunc::create([coinRef, coins] {
             Sounds::playEffect(Sounds::kSfxCoinCrash);
             Node* holder = coinRef ? coinRef->getParent() : nullptr;
             if (!holder) return;
             if (Label* amount = kavren::makeBoldLabel(nullptr, std::to_string(coins), 70, kWhite)) {
                 amount->enableOutline(kBlack, 3);
                 amount->setName(kCountLabelName);
                 amount->setPosition(coinRef->getPosition() + Vec2(0, -92 * coinRef->getScaleY()));
                 amount->setOpacity(0);
                 holder->addChild(amount, coinRef->getLocalZOrder() + 1);
                 amount->runAction(Sequence::create(DelayTime::create(0.1f), FadeIn::create(0.133f)));
             }
         }),
         DelayTime::create(0.067f), CallFunc::create([coinRef] {
             if (!coinRef) return;
             if (ParticleSystem* sparkles = KavrenCache::getParticle(kCoinParticle)) {
                 const Size size = coinRef->getContentSize();
                 sparkles->setPosition(size.width / 2, size.height / 2);
                 coinRef->addChild(sparkles);
             }
         }),
         DelayTime::create(0.233f), CallFunc::create([buttonRef, labelRef] {
             if (buttonRef) buttonRef->setVisible(true);
             if (!labelRef) return;
             const float k = labelRef->getScale();
             auto* pulse = Sequence::create({ScaleTo::create(0.16f, 1.2f * k), ScaleTo::create(0.16f, 0.98f * k),
                                             ScaleTo::create(0.08f, k), ScaleTo::create(0.16f, 1.18f * k),
                                             ScaleTo::create(0.16f, 0.98f * k), ScaleTo::create(0.08f, k)});
             labelRef->runAction(Sequence::create(DelayTime::create(2.0f), Repeat::create(pulse, kEndless)));
         })}));

    if (!button) {
        if (finished) finished(coins, 0);
        return;
    }
    RefPtr<MiniEventEntry> self(this);
    auto tap = std::make_shared<std::function<void(int, float)>>(std::move(finished));
    // The button's callback runs only while the button stands on its layer: both are taken
    // uncounted, as a count there would keep them alive through themselves.
    button->setCallBack([self, button, tap, coins] {
        // Pays once: the button goes dead at the first tap.
        button->setEnabled(false);
        button->setVisible(false);
        std::function<void(int, float)> pay = std::move(*tap);
        *tap = nullptr;
        if (Node* payout = button->getParent())
            payout->runAction(Sequence::create(DelayTime::create(1.367f), RemoveSelf::create()));
        if (pay) pay(coins, 0);
    });
}

// --- next step -------------------------------------------------------------------------------

void MiniEventEntry::runNextEventAnimation() {
    if (!_event || _event->isCompleted() || !_layout) return;
    setProgressFromEvent();
    Node* holder = Node::create();
    holder->setContentSize(Size(103, 69));
    holder->setAnchorPoint({0.5f, 0.5f});
    // Named as the first holder, so that a later call on this badge pays from it.
    holder->setName(kRewardNodeId);
    const Size layoutSize = _layout->getContentSize();
    const Vec2 rest(layoutSize.width / 2, layoutSize.height / 2);
    _layout->addChild(holder, 1);
    if (_event->getCurReward().kind == 1) {
        createGiftBox(holder, _event->getColor());
    } else if (Sprite* coin = kavren::makeSprite(holder, kCoinImage)) {
        coin->setName(kCoinSpriteId);
        coin->setScale(0.33f);
        coin->setPosition(103 / 2.0f, 69 / 2.0f);
    }
    holder->setPosition(rest - Vec2(0, 29.24f));
    holder->setScale(0.6f);
    holder->runAction(scalesTo({{0.907f, 0.827f, 0.133f}, {0.94f, 1.06f, 0.133f}, {1.02f, 0.98f, 0.1f}, {1, 1, 0.067f}}));
    holder->runAction(Sequence::create(RotateTo::create(0.133f, 2.4f), RotateTo::create(0.133f, -2.4f),
                                       RotateTo::create(0.167f, 0)));
    holder->runAction(EaseSineOut::create(MoveBy::create(0.433f, {0, 29.24f})));
    if (_progressBar)
        _progressBar->runAction(Sequence::create(DelayTime::create(0.233f), MoveBy::create(0.1f, {0, -3.27f}),
                                                 MoveBy::create(0.1f, {0, 3.27f})));
}

Node* MiniEventEntry::createOpenGiftNode(int coins) { return ::createOpenGiftNode(coins); }
