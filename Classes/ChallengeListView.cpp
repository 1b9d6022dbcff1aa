/*
 * Shows the cards of one challenge as table rows of three slots and reacts to taps on them.
 * bindChallenge stores the challenge and reloads the table, which then asks numOfCellsInSection
 * for the row count and cellAtIndex for a row. cellAtIndex takes a pooled row or builds a new one
 * and hands each visible slot its card through bindData. A slot reads the card's progress from
 * UserData while it is being bound, so later progress shows only after another bind. On leaving
 * the scene a bound slot gives up its cached pictures and its challenge.
 */
#include "Classes/ChallengeListView.h"

#include <algorithm>
#include <vector>

#include "Classes/ChallengeCard.h"
#include "Classes/ChallengeCardDetailDialog.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/label/Label.h"
#include "engine/media/TextureCache.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/utils/TimeUtils.h"
#include "framework/widget/views/TableViewRow.h"

using namespace engine;

namespace {

constexpr float kPartialLift = 6;
constexpr float kCompletedLift = 28;
constexpr float kDateBottom = 30;

}  // namespace

// --- slot -----------------------------------------------------------------------------------

bool ChallengeCell::init() {
    if (!Widget::init()) return false;
    setContentSize(Size(kWidth, kHeight));
    Scale9Sprite* bg = kavren::makeScale9Sprite(kBackground, Rect(33, 33, 2, 2));
    if (!bg) {
        // A missing picture leaves a bare slot that still holds the card.
        bg = Scale9Sprite::create();
        if (!bg) return false;
    }
    bg->setContentSize(Size(kWidth, kHeight));
    bg->setPosition(kWidth / 2, kHeight / 2);
    addChild(bg);
    _bg = bg;
    setTouchEnabled(true);
    addClickEventListener([this](Ref*) { onClick(); });
    return true;
}

void ChallengeCell::onExit() {
    Widget::onExit();
    if (!_challenge) return;
    TextureCache* cache = TextureCache::getInstance();
    cache->removeTextureForKey(_challenge->getCardBg(_cardIndex));
    cache->removeTextureForKey(_challenge->getCardImg(_cardIndex));
    cache->removeTextureForKey(_challenge->getItemPlaceHolder(_cardIndex));
    // Released last, because the three keys above are built from it. Until the next bindData,
    // onClick treats the slot as unfinished even if _completed is still set.
    _challenge = nullptr;
}

void ChallengeCell::bindData(Challenge* challenge, int cardIndex) {
    _challenge = challenge;
    _cardIndex = cardIndex;
    // A recycled slot still carries its former card's state. Both fields are reset before the
    // early returns below, so an unbound or uncollected slot cannot pass for a completed one.
    _card = nullptr;
    _completed = false;
    if (!_bg) return;
    _bg->removeAllChildren();
    if (!challenge) return;
    const int collected = UserData::shared()->getChallengeProgress(challenge->_id, cardIndex);
    const Size size = _bg->getContentSize();

    if (collected < 1) {
        if (Sprite* placeholder = kavren::makeSprite(_bg.get(), challenge->getItemPlaceHolder(cardIndex))) {
            placeholder->setName(kPlaceholderName);
            placeholder->setPosition(size.width / 2, size.height / 2 + kPartialLift);
        }
        return;
    }

    const int total = challenge->getCardTotalPieces(cardIndex);
    // With a total of 6, five pieces give the partial card and six the completed one. A stored
    // count above the total also counts as completed.
    _completed = collected >= total;
    auto* card = kavren::make<ChallengeCard>(_bg.get(), challenge->getCardBg(cardIndex), challenge->getCardImg(cardIndex),
                                             collected, total);
    if (card) {
        card->setAnchorPoint({0.5f, 0.5f});
        // The slot is 278 high, so a partial card is centred at 139 + 6 = 145 and a completed one
        // at 139 + 28 = 167, which leaves room for the date below.
        card->setPosition(size.width / 2, size.height / 2 + (_completed ? kCompletedLift : kPartialLift));
        card->setScale(kCardScale);
        _card = card;
    }
    if (!_completed) return;
    const ChallengeRecord record = UserData::shared()->getChallengeCardRecord(challenge->_id, cardIndex);
    if (Label* date = kavren::makeBoldLabel(_bg.get(), kavren::formatDate(record.create_time, "%Y-%m-%d"), 26,
                                            kavren::toColor4B("#333333"))) {
        date->setName(kDateName);
        date->setAnchorPoint({0.5f, 0});
        date->setPosition(size.width / 2, kDateBottom);
    }
}

void ChallengeCell::onClick() {
    if (_clickLocked) return;
    _clickLocked = true;
    // The lock covers both outcomes of a tap. The wobble lasts 1/15 + 0.1 + 0.1 + 1/15, about 0.33
    // seconds, so it ends within the 0.5 second lock, and its turns of 2, -4, 4 and -2 degrees add
    // up to zero and leave the slot upright.
    scheduleOnce([this](float) { _clickLocked = false; }, kClickLockSeconds, "click");

    if (!_completed || !_challenge) {
        runAction(Sequence::create(RotateBy::create(1.0f / 15, 2), RotateBy::create(0.1f, -4), RotateBy::create(0.1f, 4),
                                   RotateBy::create(1.0f / 15, -2)));
        return;
    }
    Stats::onEvent("Coll_medal_click", {{"placement", _challenge->getName()}});
    const ChallengeRecord record = UserData::shared()->getChallengeCardRecord(_challenge->_id, _cardIndex);
    // World position handed to the enlarged card. Without a card node it is the slot's bottom
    // centre; with a completed card it is 167 - 139 = 28 above the background's bottom edge.
    Vec2 start = convertToWorldSpace({kWidth / 2, 0});
    if (_card) start = _bg->convertToWorldSpace(_card->getPosition() - Vec2(0, kHeight / 2));
    Scene* scene = kavren::getCurrentScene();
    if (!scene) return;
    if (auto* dialog = kavren::create<ChallengeCardDetailDialog>(_challenge->getCardImg(_cardIndex), record.create_time, start))
        scene->addChild(dialog, kavren::kDialogZOrder);
}

// --- grid -----------------------------------------------------------------------------------

ChallengeListView::~ChallengeListView() {
    // The table outlives this node only while something else holds it: it must not call back.
    if (_tableView) _tableView->setDataSource(nullptr);
}

bool ChallengeListView::init(const Size& size) {
    if (!Node::init()) return false;
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    auto* table = kavren::make<kavren::TableView>(this, size);
    if (!table) return false;
    table->setDataSource(this);
    table->setScrollBarEnabled(false);
    _tableView = table;
    return true;
}

void ChallengeListView::bindChallenge(Challenge* challenge) {
    // Only the assignment depends on a change. The reload runs for the same challenge too, which
    // is how a repeated bind picks up new progress.
    if (challenge != _challenge.get()) _challenge = challenge;
    if (_tableView) _tableView->reloadAndJumpToItem(0, 0);
}

int ChallengeListView::numOfCellsInSection(int) {
    if (!_challenge) return 0;
    // Rounds up: 40 cards give 42 / 3 = 14 rows, the last with one card. The 2 is kColumns - 1 and
    // has to change along with it.
    return std::max(0, (_challenge->_totalCardCount + 2) / kColumns);
}

kavren::TableViewCell* ChallengeListView::cellAtIndex(int, int row) {
    if (!_tableView) return nullptr;
    auto* cells = _tableView->dequeueCell<kavren::TableViewRow>();
    if (!cells) {
        std::vector<ui::Widget*> slots;
        for (int k = 0; k < kColumns; ++k) slots.push_back(kavren::create<ChallengeCell>());
        cells = kavren::create<kavren::TableViewRow>(slots);
        if (!cells) return nullptr;
    }
    const auto& items = cells->getItems();
    for (size_t k = 0; k < items.size(); ++k) {
        auto* slot = dynamic_cast<ChallengeCell*>(items[k]);
        if (!slot) continue;
        // In row 13 the slots stand for cards 39, 40 and 41. With 40 cards only the first is shown
        // and bound; the other two are hidden.
        const int card = kColumns * row + static_cast<int>(k);
        const bool shown = _challenge && card < _challenge->_totalCardCount;
        slot->setVisible(shown);
        if (shown) slot->bindData(_challenge.get(), card);
    }
    return cells;
}
