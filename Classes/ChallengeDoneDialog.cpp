/*
 * Plays the reward sequence for the challenge step just reached. makeContent stores the won piece
 * first, then the box flies in, the slider offers the coins, and a claim runs
 * hideRewardNodeAndSlider and payOut, which ends in dismiss or in runPieceAnimation. The stages
 * are chained by timed actions on the dialog and find each other's nodes by name, so names and
 * delays have to stay in step across methods. `_adChosen` and `_cardCompleted` choose between
 * variants of the later stages. Closing goes through showExitAnimation to finish, which reports
 * the result once.
 */
#include "Classes/ChallengeDoneDialog.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "Classes/AdManager.h"
#include "Classes/ChallengeCard.h"
#include "Classes/ChallengeCardDetailDialog.h"
#include "Classes/ChallengeManager.h"
#include "Classes/SharedEffects.h"
#include "Classes/Sounds.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "Melvo/Classes/zkui/gift/GiftSlider.h"
#include "Melvo/Classes/zkui/reward/RewardAnimation.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/media/TextureCache.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/effects/Motion.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/spine/KavrenCache.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/CheckedFormat.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/CountDownController.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

// Names given by one stage and looked up by a later one: createOpenGiftNode names the coin and
// piece nodes, for example, and hideRewardNodeAndSlider and runPieceAnimation find them again.
constexpr const char* kGiftContainerId = "giftContainer";
constexpr const char* kCoinNodeId = "coinNode";
constexpr const char* kPieceNodeId = "pieceNode";
constexpr const char* kPieceLightId = "pieceLight";
constexpr const char* kPieceLabelId = "pieceLabel";
constexpr const char* kPieceParticleId = "pieceParticle";
constexpr const char* kRewardLineId = "rewardLine";
constexpr const char* kSliderId = "giftSlider";
constexpr const char* kInfoNodeId = "infoNode";
constexpr const char* kContinueId = "continueBtn";
constexpr const char* kPieceId = "piece";
constexpr const char* kStarLight = "done/star_light.png";
constexpr const char* kCoinImage = "zkui/coin/3.png";
constexpr const char* kJigsawIcon = "challenge/icon_jigsaw.png";
constexpr const char* kDoneLine = "challenge/img_done_line.png";
constexpr const char* kTimeBg = "challenge/img_time_bg_2.png";
constexpr const char* kTimeIcon = "challenge/icon_time.png";
constexpr const char* kCollectFlash = "challenge/collect_light.png";
constexpr const char* kSweepImage = "done/img_splashlight.png";
constexpr const char* kGiftColourFormat = "color_lv%d";
const Vec2 kBoxAboveCentre(0, 288);
const Vec2 kCardAboveCentre(0, 300);
const Vec2 kAboveEntrance(0, 50);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);

// Negative waits count as 0, so callers may pass a computed delay unchecked.
FiniteTimeAction* after(float seconds, FiniteTimeAction* action) {
    return Sequence::create(DelayTime::create(std::max(seconds, 0.0f)), action);
}

FiniteTimeAction* call(std::function<void()> fn) { return CallFunc::create(std::move(fn)); }

Action* turning() { return RepeatForever::create(RotateBy::create(6, 360)); }

// `node`'s place in `target`'s space.
Vec2 placeIn(Node* target, Node* node) {
    // The position goes through world space, because the two nodes may sit in different branches
    // of the scene. For a node without a parent it is taken as a world position already.
    Node* parent = node->getParent();
    const Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return target->convertToNodeSpace(world);
}

std::string giftColour(int type) {
    return kavren::fillFormat(kGiftColourFormat, {type}, kavren::FormatUse::Exactly).value_or("");
}

}  // namespace

ChallengeDoneDialog::~ChallengeDoneDialog() = default;

// The fraction is dropped, so a delay of 0.9 becomes 0.
bool ChallengeDoneDialog::init(float delay) { return init(static_cast<int>(delay)); }

bool ChallengeDoneDialog::init(int delay) {
    _bgOpacity = 255;
    // makeContent sets `_contentFailed` when no challenge is active; the dialog then refuses to
    // start instead of opening empty.
    if (!TouchDismissedDialog::init(static_cast<float>(delay)) || _contentFailed) return false;
    // Touches must not close the dialog while the reward is still being claimed and played;
    // runPieceAnimation switches this on near its end.
    _dismissOnTouchOutside = false;
    return true;
}

// The wait is an action of the dialog itself, so the callbacks given to it can work with a plain
// `this`.
void ChallengeDoneDialog::runDelay(float seconds, std::function<void()> fn) {
    runAction(after(seconds, call(std::move(fn))));
}

// Types 1 to 4 have a gift box in a colour of their own, such as "color_lv3" for 3; type 0 and
// anything else gets the chest.
bool ChallengeDoneDialog::isGiftBox() const { return _step.type >= 1 && _step.type <= 4; }

void ChallengeDoneDialog::makeContent() {
    _challenge = ChallengeManager::shared()->getActiveChallenge();
    if (!_challenge) {
        _contentFailed = true;
        return;
    }
    _content = Node::create();
    _content->setContentSize(kavren::getVisibleSize());
    Stats::onEvent("Coll_popup_show", {{"from", "done"}});

    // The step is copied here and used to the end of the dialog. Its items are summed by type:
    // coins of 50 and 30 with pieces of 2 give 80 coins and 2 pieces, and other types add nothing.
    _step = _challenge->getCurReward();
    for (const ChallengeRewardItem& item : _step.items) {
        if (item.type == ChallengeRewardItem::kTypeCoins) _coins += item.count;
        if (item.type == ChallengeRewardItem::kTypePieces) _pieceCount += item.count;
    }

    _pieceIndex = ChallengeManager::shared()->getNewCardPieceIndex(_challenge.get());
    if (_pieceIndex < 0) {
        // With no card left to receive a piece, the count is cleared so that no piece is shown and
        // payOut closes the dialog after the coins.
        _pieceCount = 0;
    } else {
        // One piece whatever the step lists; stored before anything is shown.
        UserData* user = UserData::shared();
        const int id = _challenge->_id;
        user->increaseChallengeProgress(id, _pieceIndex);
        // Compared after the increase: for a card of 4 pieces with 3 stored, this piece makes it 4
        // and completes the card. The collected record must be written here, because
        // createInfoNode later reads its date.
        if (user->getChallengeProgress(id, _pieceIndex) >= _challenge->getCardTotalPieces(_pieceIndex)) {
            user->onChallengeCardCollected(id, _pieceIndex);
            _cardCompleted = true;
        }
        Stats::onEvent("slice_completed", {{"medal", _challenge->getCollectedCardCount()},
                                           {"placement", _challenge->getName()},
                                           {"slice", _challenge->getCollectedPiecesCount()}});
    }
    Stats::onEvent("Coll_rewards_giftbox_show", {{"round", _challenge->getClaimedRewardIndex()}});

    runGiftBoxAnimation([this] { createSlider(_coins, 0, [this](int amount) { payOut(amount); }); });
}

// `done` runs in every case: at once when the running scene has no entrance node or the box cannot
// be made, otherwise when the flight is over.
void ChallengeDoneDialog::runGiftBoxAnimation(std::function<void()> done) {
    Scene* scene = Director::getInstance()->getRunningScene();
    Node* entrance = scene ? kavren::findChildById(scene, kEntranceId) : nullptr;
    const bool gift = isGiftBox();
    auto* box = entrance ? kavren::make<kavren::SpineAnimation>(_content, std::string(gift ? kGiftBoxSkeleton : kChestSkeleton),
                                                                std::string(kChestAtlas))
                         : nullptr;
    if (!box) {
        done();
        return;
    }
    box->setPosition(placeIn(_content, entrance) + kAboveEntrance);
    box->setAnimation(10, gift ? giftColour(_step.type) : "color_event", false);
    Sounds::playEffect(Sounds::kSfxChallengeGiftShow, false);

    const Vec2 target = kavren::getCenter(_content) + kBoxAboveCentre;
    float flight = 0;
    if (gift) {
        box->setScale(0.26f);
        // The gift box only grows and flies to its place, which takes 0.2 seconds.
        box->runAction(Spawn::create(ScaleTo::create(0.2f, 0.78f, 0.6f), MoveTo::create(0.2f, target)));
        flight = 0.2f;
    } else {
        box->setScale(0.4f);
        // The chest flies in for 0.2 seconds, leaps 162 units up in 0.267 and drops 236.5 in
        // 0.233, ending 74.5 below the target. The three parts add up to the 0.7 seconds of
        // `flight`; change them together, or the chest is hidden too early or too late.
        box->runAction(Sequence::create(
            Spawn::create(ScaleTo::create(0.2f, 1), MoveTo::create(0.2f, target)),
            Spawn::create(ScaleTo::create(0.267f, 1, 1.28f), EaseCircleActionOut::create(MoveBy::create(0.267f, Vec2(0, 162)))),
            Spawn::create(ScaleTo::create(0.233f, 1.36f, 1), EaseCircleActionIn::create(MoveBy::create(0.233f, Vec2(0, -236.5f))))));
        flight = 0.7f;
    }
    ChildRef<kavren::SpineAnimation> held(box);
    // The box is hidden just before `done` builds the opened one in createOpenGiftNode, so that
    // the two are not seen together.
    runDelay(flight, [held, done = std::move(done)] {
        if (held) held->setVisible(false);
        done();
    });
}

void ChallengeDoneDialog::createSlider(int coins, float delay, std::function<void(int amount)> claim) {
    auto* slider = kavren::make<zkui::GiftSlider>(_content, std::string(kSliderSkeleton), std::string(kSliderIcon), coins,
                                                  zkui::GiftSlider::ButtonFactory());
    if (slider) {
        _slider = slider;
        slider->setPlacement(kAdPlacement);
        slider->setName(kSliderId);
        // The slider lays its marker and buttons out about the visible centre itself.
        slider->setPosition(Vec2::ZERO);
        AdManager::shared()->reportRvButtonShow(kAdPlacement, nullptr);
        slider->setOpacity(0);
        // Timed to follow the reward node, which is fully shown after 0.2 seconds for the chest
        // and after 0.7 for a gift box: without a further delay the slider starts fading in at 0.5
        // for type 0 and at 0.8 for the other types.
        slider->runAction(after(delay + 0.3f + (_step.type == 0 ? 0.2f : 0.5f),
                                Spawn::create(FadeIn::create(0.3f), MoveBy::create(0.3f, Vec2(0, -50)))));
        // The slider lives inside the dialog, so its callbacks never outlive it.
        slider->onReward = [this, coins, claim = std::move(claim)](int multiplier) {
            // The first report wins; any later one is ignored, so the coins are paid once.
            if (_claimed) return;
            _claimed = true;
            RefPtr<ChallengeDoneDialog> self(this);
            // Must come before the claim: it moves the coin node out of the container that is
            // being hidden, and payOut then counts up the label inside that node. With 80 coins
            // and a multiplier of 3 the claim gets 240.
            hideRewardNodeAndSlider();
            if (claim) claim(multiplier * coins);
        };
        slider->onAdClaim = [this] {
            // Remembered for the later stages: hideRewardNodeAndSlider hides the piece for a
            // while, and runPieceAnimation starts its timeline 0.667 seconds later.
            _adChosen = true;
            AdManager::shared()->showRewarded(kAdPlacement, nullptr);
        };
    }
    if (delay > 0)
        runDelay(delay, [this, coins] { createOpenGiftNode(coins); });
    else
        createOpenGiftNode(coins);
}

void ChallengeDoneDialog::createOpenGiftNode(int coins) {
    const bool gift = isGiftBox();
    Node* container = Node::create();
    container->setName(kGiftContainerId);
    container->setPosition(kavren::getCenter(_content) + kBoxAboveCentre);
    container->setScale(0.7f);
    _content->addChild(container);

    Node* coinNode = Node::create();
    coinNode->setName(kCoinNodeId);
    // With a piece to show, the coins move down 150 and the piece goes 150 up, with the line
    // between them; alone, the coins stand in the middle.
    coinNode->setPosition(0, _pieceCount > 0 ? -150 : 0);
    container->addChild(coinNode, 1);
    if (Sprite* star = kavren::makeSprite(coinNode, kStarLight)) {
        star->setScale(0.6f);
        star->runAction(turning());
    }
    if (Sprite* coin = kavren::makeSprite(coinNode, kCoinImage)) coin->setScale(0.8f);

    if (_pieceCount > 0) {
        Node* pieceNode = Node::create();
        pieceNode->setName(kPieceNodeId);
        pieceNode->setPosition(0, 150);
        pieceNode->setScale(0.93f);
        container->addChild(pieceNode, 1);
        if (Sprite* light = kavren::makeSprite(pieceNode, kStarLight)) {
            light->setName(kPieceLightId);
            light->setScale(0.6f);
            light->runAction(turning());
        }
        Sprite* icon = kavren::makeSprite(pieceNode, kJigsawIcon);
        const std::string text = kavren::formatLocalised("X%d", {_pieceCount}, kavren::FormatUse::Exactly);
        if (Label* label = kavren::makeBoldLabel(pieceNode, text, 56, kWhite)) {
            label->setName(kPieceLabelId);
            label->enableOutline(kBlack, 4);
            const float iconBottom = icon ? -icon->getContentSize().height * icon->getScaleY() * 0.5f : 0;
            // Puts the label's lower edge 62 units below the icon's. An icon 100 tall has its
            // bottom at -50; a label 60 tall anchored at its middle goes to -50 - 62 + 30 = -82,
            // so its lower edge is at -112.
            label->setPositionY(iconBottom - 62 + label->getAnchorPoint().y * label->getContentSize().height);
        }
        if (ParticleSystem* particle = KavrenCache::getParticle(kCoinsParticle)) {
            particle->setName(kPieceParticleId);
            pieceNode->addChild(particle);
        }
        if (Sprite* line = kavren::makeSprite(container, kDoneLine)) line->setName(kRewardLineId);
    }

    if (auto* open = kavren::make<kavren::SpineAnimation>(
            nullptr, std::string(gift ? kGiftBoxSkeleton : kCoinLightSkeleton), std::string(kChestAtlas))) {
        container->addChild(open, 0);
        open->setPosition(coinNode->getPosition());
        // The colour and the opening run on separate tracks, 10 and 1, so they play together and
        // neither replaces the other.
        open->setAnimation(10, gift ? giftColour(_step.type) : "color_event", false);
        open->setAnimation(1, gift ? "box_open" : "coin_light", false);
    }

    if (Label* amount = kavren::makeBoldLabel(coinNode, std::to_string(coins), 70, kWhite)) {
        amount->enableOutline(kBlack, 3);
        amount->setPosition(0, -92);
        // Kept so that payOut can count the number up once the amount is known.
        _amountLabel = amount;
    }
    if (ParticleSystem* particle = KavrenCache::getParticle(kCoinsParticle)) {
        container->addChild(particle, 2);
        particle->setPosition(coinNode->getPosition());
    }

    // Has to follow the last child added: it switches on cascading for the nodes present now, and
    // one added later would not fade with the container.
    kavren::enableCascadeOpacityRecursively(container);
    container->setScale(0);
    container->setOpacity(0);
    // A gift box gets half a second to open before its contents appear; the chest's contents come
    // at once.
    container->runAction(after(gift ? 0.5f : 0, Spawn::create(ScaleTo::create(0.2f, 1), FadeIn::create(0.2f))));
}

// Hides the box and the slider but rescues the coin and piece nodes by moving them to `_content`,
// since runPieceAnimation still needs them. A second call moves nothing again, as both nodes are
// no longer found in the container.
void ChallengeDoneDialog::hideRewardNodeAndSlider() {
    Node* container = kavren::findChildById(_content, kGiftContainerId);
    if (!container) return;
    Node* pieceNode = kavren::findChildById(container, kPieceNodeId);
    Node* coinNode = kavren::findChildById(container, kCoinNodeId);
    Node* line = kavren::findChildById(container, kRewardLineId);
    if (pieceNode) {
        kavren::resetParent(pieceNode, _content);
        // After an advert the piece stays out of sight until runPieceAnimation shows it.
        pieceNode->setVisible(!_adChosen);
    }
    if (coinNode) {
        kavren::resetParent(coinNode, _content);
        // Hung on the coin node, the line disappears together with the coins. After an advert it
        // is left behind and vanishes with the container.
        if (line && !_adChosen) kavren::resetParent(line, coinNode);
    }
    container->setVisible(false);
    if (_slider) _slider->setVisible(false);
}

void ChallengeDoneDialog::payOut(int amount) {
    // A multiplier of 1 gives exactly `_coins` and counts as the free way; any larger amount
    // counts as claimed through an advert.
    const std::string way = amount > _coins ? zkui::kPropChangeWayRV : zkui::kPropChangeWayFree;
    // The last argument is the multiplier won back by whole division, 240 / 80 = 3, and 0 for a
    // step without coins, where dividing would fail.
    increaseCoinsTo(_amountLabel.get(), _coins, _coins > 0 ? amount / _coins : 0);
    runDelay(0.5f, [this, amount, way] {
        // The reward animation calls back in its own time, so the callback holds a reference that
        // keeps the dialog alive until then.
        RefPtr<ChallengeDoneDialog> self(this);
        zkui::RewardAnimation::rewardCoin(amount, way, [self] {
            if (self->_pieceCount < 1)
                self->dismiss();
            else
                self->runPieceAnimation();
        });
    });
}

void ChallengeDoneDialog::createChallengeCard() {
    const int id = _challenge->_id;
    // The store already counts the new piece, so the card is made with one fewer: with 3 stored it
    // shows 2 collected, and getPiece hands out the third.
    const int pieces = UserData::shared()->getChallengeProgress(id, _pieceIndex);
    auto* card = kavren::make<ChallengeCard>(_content, _challenge->getCardBg(_pieceIndex), _challenge->getCardImg(_pieceIndex),
                                             pieces - 1, _challenge->getCardTotalPieces(_pieceIndex));
    if (!card) return;
    _card = card;
    const Size visible = kavren::getVisibleSize();
    const Vec2 landing = kavren::getCenter(_content) + kCardAboveCentre;
    const float halfWidth = card->getContentSize().width * card->getScaleX() * (1 - card->getAnchorPoint().x);
    // Starts just beyond the right edge at its final height, ready for runPieceAnimation to slide
    // it in.
    card->setPosition(visible.width + halfWidth, landing.y);

    if (ParticleSystem* light = KavrenCache::getParticle(kLightParticle)) {
        _light = light;
        _content->addChild(light, card->getLocalZOrder() - 1);
        light->setPosition(landing);
        light->setVisible(false);
    }
    // Lifted above the card, because the piece flies over it; the flash and the light effect go
    // one step higher still.
    if (Node* pieceNode = kavren::findChildById(_content, kPieceNodeId)) pieceNode->setLocalZOrder(card->getLocalZOrder() + 1);
    // Taken before the count goes up: the piece this step hands out.
    if (ClippingNode* piece = card->getPiece()) {
        piece->setName(kPieceId);
        kavren::enableCascadeOpacityRecursively(piece);
        // The piece sits on the card unseen until the flying icon has arrived. Cascading has to be
        // on first, or the picture inside the clip would ignore this opacity.
        piece->setOpacity(0);
    }
}

// All times count from `t`, which is 0.667 after an advert and 0 otherwise. The flying piece and
// the card both arrive at t + 1.0, the real piece fades in at t + 1.333, and the info text follows
// at t + 1.833. A change to one duration has to be carried over to the delays that wait for it.
void ChallengeDoneDialog::runPieceAnimation() {
    RefPtr<ChallengeDoneDialog> self(this);
    const float t = _adChosen ? 0.667f : 0;
    createChallengeCard();
    Node* pieceNode = kavren::findChildById(_content, kPieceNodeId);
    Node* coinNode = kavren::findChildById(_content, kCoinNodeId);
    const Vec2 landing = kavren::getCenter(_content) + kCardAboveCentre;

    // Where the piece lies once the card has landed.
    Vec2 pieceTarget = landing;
    if (_card) {
        const Vec2 cardWorld = placeIn(_content, _card.get());
        // The card is still off screen, so the piece's offset from the card is taken there and
        // applied to the landing place. With the card at (1000, 900), the piece's middle at (1092,
        // 992) and a landing at (375, 967), the target is (467, 1059). `cardWorld` is in the space
        // of `_content`, despite its name.
        pieceTarget = _content->convertToNodeSpace(_card->getPiecePosToCollect()) - cardWorld + landing;
    }

    if (pieceNode) {
        const float scale = pieceNode->getScale();
        if (_adChosen) {
            pieceNode->setVisible(false);
            pieceNode->runAction(after(0.667f, Show::create()));
            pieceNode->runAction(Sequence::create(ScaleTo::create(0.1f, scale * 1.02f), ScaleTo::create(0.1f, scale)));
        }
        // 0.333 of waiting, 0.367 for the hop up and left and 0.3 for the dive add up to 1.0, the
        // moment the sound and the flash start.
        pieceNode->runAction(after(t + 0.333f, Sequence::create(MoveBy::create(0.367f, Vec2(-57, 76)),
                                                                EaseQuadraticActionIn::create(MoveTo::create(0.3f, pieceTarget)),
                                                                Hide::create())));
        pieceNode->runAction(after(t + 0.467f, ScaleTo::create(0.367f, 0.6f)));
        if (Node* light = kavren::findChildById(pieceNode, kPieceLightId))
            light->runAction(after(t + 0.333f, Sequence::create(ScaleTo::create(0.333f, 0.76f), ScaleTo::create(0.333f, 0.5f))));
        // The label and the particles go when the flight starts, so only the icon and its light
        // travel to the card.
        runDelay(t + 0.333f, [this] {
            Node* node = kavren::findChildById(_content, kPieceNodeId);
            for (const char* id : {kPieceLabelId, kPieceParticleId})
                if (Node* part = node ? kavren::findChildById(node, id) : nullptr) part->setVisible(false);
        });
    }
    if (coinNode) coinNode->runAction(after(_adChosen ? 0.667f : 0.3f, Hide::create()));

    if (_card)
        _card->runAction(after(t + 0.667f, Sequence::create(MoveTo::create(0.333f, landing), ScaleTo::create(0.1f, 0.9f),
                                                            ScaleTo::create(0.1f, 1.06f), ScaleTo::create(0.1f, 1))));

    runDelay(t + 1.0f, [this, pieceTarget] {
        Sounds::playEffect(Sounds::kSfxPieceCollect, false);
        if (Sprite* flash = kavren::makeSprite(nullptr, kCollectFlash)) {
            _content->addChild(flash, _card ? _card->getLocalZOrder() + 2 : 2);
            flash->setPosition(pieceTarget);
            flash->setBlendFunc(BlendFunc::ADDITIVE);
            flash->setScale(0.73f);
            flash->setOpacity(0);
            flash->runAction(Sequence::create(
                Spawn::create(RotateBy::create(0.4f, -10),
                              Sequence::create(Spawn::create(ScaleTo::create(0.2f, 1.8f, 2.3f), FadeIn::create(0.2f)),
                                               DelayTime::create(0.2f), FadeOut::create(0.1f))),
                RemoveSelf::create()));
        }
        if (kavren::SpineAnimation* effect = makeLightCollectSpine()) {
            _content->addChild(effect, _card ? _card->getLocalZOrder() + 2 : 2);
            effect->setPosition(pieceTarget);
        }
        if (_card) {
            // Only now does the card count the new piece. makeDividingLine must follow the change,
            // since it draws the lines for the count it finds; for the last piece it removes them
            // altogether.
            _card->_collectedPieces += 1;
            _card->makeDividingLine();
        }
        // For an unfinished card the light comes on here. A completed card gets it from
        // runCollectCardAnimation, with the last firework.
        if (!_cardCompleted && _light) {
            _light->resetSystem();
            _light->runAction(after(0.4f, Show::create()));
        }
    });
    runDelay(t + 1.333f, [this] {
        Node* piece = _card ? kavren::findChildById(_card.get(), kPieceId) : nullptr;
        if (piece) piece->runAction(FadeIn::create(0.4f));
        // Waits for the piece's fade of 0.4 seconds, so that the celebration starts on a whole
        // picture.
        runDelay(0.4f, [this] {
            if (_cardCompleted) runCollectCardAnimation();
        });
    });
    runDelay(t + 1.833f, [this] {
        if (Node* info = createInfoNode()) info->runAction(FadeIn::create(0.1f));
    });
    runDelay(t + kClosableAfter, [this] {
        _dismissOnTouchOutside = true;
        // The button is made by createInfoNode at t + 1.833; if this ran earlier, the button would
        // not be found and would not pulse.
        if (Node* button = kavren::findChildById(_content, kContinueId))
            button->runAction(RepeatForever::create(Sequence::create(
                ScaleTo::create(0.16f, 1.2f), ScaleTo::create(0.16f, 0.98f), ScaleTo::create(0.08f, 1),
                ScaleTo::create(0.16f, 1.18f), ScaleTo::create(0.16f, 0.98f), ScaleTo::create(0.08f, 1), DelayTime::create(3))));
    });
}

// Returns the node fully transparent and already added; the caller fades it in. A completed card
// shows its title and collection day, any other the time left in the run.
Node* ChallengeDoneDialog::createInfoNode() {
    Node* info = Node::create();
    info->setName(kInfoNodeId);
    info->setPosition(kavren::getCenter(_content) + Vec2(0, -200));
    _content->addChild(info, 10);

    if (_cardCompleted) {
        if (Label* title = kavren::makeBoldLabel(info, kavren::L_STR("COMPLETED"), 64, kWhite)) title->setPosition(0, 200);
        const ChallengeRecord record = UserData::shared()->getChallengeCardRecord(_challenge->_id, _pieceIndex);
        if (Label* desc = kavren::makeLabel(info, ChallengeCardDetailDialog::describe(record.create_time), 32, kWhite))
            desc->setPosition(0, 123);
    } else if (auto* bg = kavren::makeScale9Sprite(kTimeBg, Rect(20, 28, 2, 2))) {
        info->addChild(bg);
        bg->setContentSize(Size(222, 55));
        bg->setPosition(20, 200);
        if (Sprite* icon = kavren::makeSprite(bg, kTimeIcon)) {
            icon->setScale(1.3f);
            icon->setPosition(0, 55 / 2.0f);
        }
        if (Label* time = kavren::makeBoldLabel(bg, "", 36, kWhite)) {
            time->setPosition(222 / 2.0f, 55 / 2.0f);
            if (auto* countdown = kavren::CountDownController::create(time))
                countdown->setEndTime(_challenge->_startTime + Challenge::kRunSeconds);
        }
    }

    if (auto* button = kavren::make<kavren::FlatButton>(info)) {
        button->setName(kContinueId);
        button->setText(kavren::L_STR("TAP TO CONTINUE"), 42);
        button->setTextColor(kWhite);
        button->enableBold();
        button->setPosition(0, -250);
        button->setCallBack([this] { dismiss(); });
    }
    // Called after the button is in, so that the caller's fade reaches the texts and the button as
    // well.
    kavren::enableCascadeOpacityRecursively(info);
    info->setOpacity(0);
    return info;
}

void ChallengeDoneDialog::runCollectCardAnimation() {
    if (!_card) return;
    Sounds::playEffect(Sounds::kSfxPieceComplete, false);
    Sprite* stencil = kavren::makeSprite(nullptr, _challenge->getCardImg(_pieceIndex));
    Sprite* sweep = kavren::makeSprite(nullptr, kSweepImage);
    // The card's picture is the stencil, so the sweep shows only on it. The clip is made only when
    // both sprites exist; the rest of the celebration runs either way.
    if (ClippingNode* clip = stencil && sweep ? ClippingNode::create(stencil) : nullptr) {
        clip->setAlphaThreshold(0.5f);
        const Size size = _card->getContentSize();
        clip->setPosition(size.width / 2, size.height / 2);
        _card->addChild(clip, 100);
        clip->addChild(sweep);
        const float height = sweep->getContentSize().height;
        if (height > 0) sweep->setScaleY(stencil->getContentSize().height / height);
        sweep->setPositionX(-400);
        // A single pass from 400 units left of the middle to 400 right of it, unlike the repeated
        // sweep of the detail dialog.
        sweep->runAction(MoveBy::create(0.667f, Vec2(800, 0)));
    }
    // Restarted while still hidden; the last firework makes it visible at 0.967 seconds.
    if (_light) _light->resetSystem();

    const Vec2 centre = kavren::getCenter(_content);
    const int cardZ = _card->getLocalZOrder();
    runDelay(0.267f, [this, centre, cardZ] {
        if (auto* speed = kavren::make<kavren::SpineAnimation>(nullptr, std::string(kSpeedEffect), std::string(kSpeedAtlas))) {
            _content->addChild(speed, cardZ - 1);
            speed->setPosition(centre + kCardAboveCentre);
            speed->setAnimation(0, "light_collect", false);
        }
    });
    // Delay in seconds and offset from the content's centre for each firework. The loop treats
    // index 2 as the last, so its bound and that test must change along with this list.
    const std::pair<float, Vec2> fireworks[] = {{0.7f, {-200, 600}}, {0.867f, {350, 300}}, {0.967f, {-200, -70}}};
    for (size_t i = 0; i < 3; ++i) {
        const auto [at, offset] = fireworks[i];
        const bool last = i == 2;
        runDelay(at, [this, centre, offset, last] {
            if (auto* firework =
                    kavren::make<kavren::SpineAnimation>(nullptr, std::string(kFireworkSkeleton), std::string(kFireworkAtlas))) {
                _content->addChild(firework, 501);
                firework->setPosition(centre + offset);
                firework->setAnimation(1, "animation", false);
                ChildRef<kavren::SpineAnimation> held(firework);
                firework->setOnCompleteCallback([held](const std::string&) {
                    // Removal goes through an action, so the node is not taken out directly from
                    // within its own completion callback.
                    if (held) held->runAction(RemoveSelf::create());
                });
            }
            if (last && _light) _light->setVisible(true);
        });
    }
}

void ChallengeDoneDialog::showEnterAnimation(float delay) {
    setOpacity(0);
    // Nothing is faded: the dialog stays transparent for the delay plus 0.1 seconds and then takes
    // its full background opacity in one step.
    runDelay(std::max(delay, 0.0f) + 0.1f, [this] { setOpacity(_bgOpacity); });
}

void ChallengeDoneDialog::showExitAnimation() {
    RefPtr<ChallengeDoneDialog> self(this);
    if (_light) _light->setVisible(false);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (Node* layer = scene ? kavren::findChildById(scene, kSceneLayerId) : nullptr)
        layer->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create()));

    Node* entrance = scene ? kavren::findChildById(scene, kEntranceId) : nullptr;
    auto* icon = entrance ? kavren::findChildById<kavren::SpineAnimation>(entrance, kEntranceSpineId) : nullptr;
    // The flight to the entrance needs a completed card, the card node and the entrance's icon. If
    // one is missing, everything turns transparent together and finish runs after a short wait.
    if (!_cardCompleted || !_card || !icon) {
        kavren::enableCascadeOpacityRecursively(this);
        setOpacity(0);
        runDelay(kPlainCloseSeconds, [this] { finish(); });
        return;
    }

    if (Node* info = kavren::findChildById(_content, kInfoNodeId)) info->runAction(after(0.067f, FadeOut::create(0.067f)));
    const Vec2 target = placeIn(_content, entrance) + kAboveEntrance;
    // 0.067 of waiting, 0.3 for the swing and 0.233 for the dive end at 0.6 seconds, as does the
    // shrinking below, which runs from 0.333 for 0.267. The light effect at 0.567 starts just
    // before the card is hidden.
    _card->runAction(after(0.067f, Sequence::create(MoveBy::create(0.3f, Vec2(-67, 100)),
                                                    EaseQuadraticActionIn::create(MoveTo::create(0.233f, target)), Hide::create())));
    _card->runAction(after(0.333f, ScaleTo::create(0.267f, 0.1f)));
    // The entrance and its icon belong to the scene, not to this dialog, so both are held in a
    // ChildRef and tested again before use.
    ChildRef<Node> heldEntrance(entrance);
    ChildRef<kavren::SpineAnimation> heldIcon(icon);
    runDelay(0.567f, [heldEntrance, heldIcon] {
        if (heldEntrance)
            if (kavren::SpineAnimation* effect = makeLightCollectSpine()) {
                heldEntrance->addChild(effect);
                effect->setPosition(kavren::getCenter(heldEntrance.get()) + kAboveEntrance);
            }
        if (heldIcon) heldIcon->setAnimation(0, "icon_loop", true);
        Sounds::playEffect(Sounds::kSfxCardCollect, false);
    });
    // Cascading is not switched on in this branch, unlike in the plain close, because the card
    // still has to be seen flying out of the dialog.
    setOpacity(0);
    runDelay(kCardCloseSeconds, [this] { finish(); });
}

void ChallengeDoneDialog::finish() {
    // Holds the dialog through the callback and the removal, either of which may drop the last
    // other reference to it.
    RefPtr<ChallengeDoneDialog> self(this);
    if (!_reported) {
        // Set before the callback runs, so that a finish called from inside it does not report a
        // second time.
        _reported = true;
        notifyCallback(0);
    }
    removeFromParent();
}

void ChallengeDoneDialog::onTouchEnded(Touch* touch, Event* event) { TouchDismissedDialog::onTouchEnded(touch, event); }

void ChallengeDoneDialog::onExit() {
    TouchDismissedDialog::onExit();
    // Drops the card masks of the whole process, not just this dialog's; a card made afterwards
    // draws its masks again.
    CardTextureCache::shared()->clearAllTexture();
    // The two pictures were loaded for this one card, so their textures leave the cache with the
    // dialog. A negative index means no card was involved and there are no paths to ask for.
    if (_pieceIndex >= 0 && _challenge) {
        TextureCache::getInstance()->removeTextureForKey(_challenge->getCardBg(_pieceIndex));
        TextureCache::getInstance()->removeTextureForKey(_challenge->getCardImg(_pieceIndex));
    }
}
