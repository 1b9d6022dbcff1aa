// The card grid as the player meets it: rows of three slots for every card of the challenge, a
// slot's look for each stage of its card, taps that wobble or open the enlarged card, and rows
// that scroll out handing their slots back with the pictures dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ChallengeCard.h"
#include "Classes/ChallengeCardDetailDialog.h"
#include "Classes/ChallengeListView.h"
#include "engine/label/Label.h"
#include "engine/media/TextureCache.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/widget/views/TableViewRow.h"
#include "tests/Classes/challenge_screen/ScreenFixture.h"

namespace {

using challenge_test::ScreenFixture;
using engine::Vec2;

// 2024-03-04 20:00 UTC: already the 5th in Tokyo.
constexpr int64_t kCollected = 1709582400;

// Gives the row's slots in order from left to right. A row of another type yields an empty vector,
// and an item that is no ChallengeCell stays in as null, so positions still match the columns.
std::vector<ChallengeCell*> slotsOf(kavren::TableViewCell* row) {
    std::vector<ChallengeCell*> slots;
    if (auto* cells = dynamic_cast<kavren::TableViewRow*>(row))
        for (engine::ui::Widget* item : cells->getItems()) slots.push_back(dynamic_cast<ChallengeCell*>(item));
    return slots;
}

// Fixes the time zone, since a completed card prints its collection day in local time: 20:00 UTC
// is 05:00 the next day in Tokyo, so a date taken from UTC would show up as wrong.
class ChallengeListViewTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        setTimeZone("Asia/Tokyo");
    }

    // Loads the configs on each call, so callers can ask for pictures and piece totals at once.
    // Repeated calls must give the same object, as the recycling test compares a cell's challenge
    // with it by address.
    Challenge* daisy() {
        Challenge* challenge = manager()->getChallengeById(0);
        if (challenge) challenge->loadConfigs();
        return challenge;
    }

    // Card `card` of challenge 0 with `pieces` collected (its collection recorded when complete).
    void collect(int card, int pieces) {
        // Pieces are added one call at a time. With a total of 6, collect(3, 6) goes on to record
        // the collection and collect(2, 3) does not. A test that checks the date sets the clock
        // before calling this.
        for (int i = 0; i < pieces; ++i) user()->increaseChallengeProgress(0, card);
        if (pieces >= manager()->getCardTotalPieces(daisy(), card)) user()->onChallengeCardCollected(0, card);
    }

    // Makes a single slot outside any grid. The slots of one test all land on the same spot and
    // stay in the scene, and null is returned when creation fails, so callers check before use.
    ChallengeCell* slot(Challenge* challenge, int card) {
        auto* cell = kavren::make<ChallengeCell>(_scene);
        EXPECT_NE(cell, nullptr);
        if (!cell) return nullptr;
        cell->setPosition(200, 300);
        cell->bindData(challenge, card);
        return cell;
    }
};

// One grid size with the rows it needs and the slots in use in its last row. A count of zero or
// less means no rows, and lastRowSlots is then not looked at.
struct RowCase {
    int cards;
    int rows;
    int lastRowSlots;
};

// gtest finds this by argument lookup, so it must stay in the same namespace as RowCase; without
// it a failure would print the struct's raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.cards << " cards"; }

// Joins the suite's fixture with gtest's parameter access, so that TEST_P bodies can use both.
class ChallengeGridRowsTest : public ChallengeListViewTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ChallengeGridRowsTest, CardsFillRowsOfThreeAndTheLastRowHidesItsEmptySlots) {
    const RowCase c = GetParam();
    // The grid is given a plain pointer, so this local holds the challenge for as long as the grid
    // is questioned.
    auto challenge = record(0, nlohmann::json::object(), c.cards);
    ASSERT_TRUE(challenge);
    auto* grid = kavren::make<ChallengeListView>(_scene, engine::Size(703, 900));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->numOfCellsInSection(0), 0) << "no rows before a challenge is bound";
    grid->bindChallenge(challenge.get());
    EXPECT_EQ(grid->numOfSections(), 1);
    // The count is the cards divided by three, rounded up: 40 cards fill 13 rows with 39 and need
    // a 14th for the last one.
    ASSERT_EQ(grid->numOfCellsInSection(0), c.rows);
    EXPECT_FLOAT_EQ(grid->heightOfCell(0, 0), 288);
    // Leaves before the last row is asked for, as its index would be -1.
    if (c.rows == 0) return;
    auto slots = slotsOf(grid->cellAtIndex(0, c.rows - 1));
    ASSERT_EQ(slots.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(slots[k], nullptr);
        // All three slots exist in the last row, and the unused ones are hidden rather than left
        // out. With 41 cards slots 0 and 1 show and slot 2 does not.
        EXPECT_EQ(slots[k]->isVisible(), k < c.lastRowSlots) << "slot " << k;
        if (k < c.lastRowSlots) {
            // Card indices start at 0 and go on across rows, so the last row of 40 cards starts at
            // 3 * 13 = 39.
            EXPECT_EQ(slots[k]->getCardIndex(), 3 * (c.rows - 1) + k);
        }
    }
}

// Covers a last row with one, two and three cards, a lone card, an empty challenge and a negative
// count, which must behave like an empty one.
INSTANTIATE_TEST_SUITE_P(Counts, ChallengeGridRowsTest,
                         ::testing::Values(RowCase{40, 14, 1}, RowCase{39, 13, 3}, RowCase{41, 14, 2}, RowCase{1, 1, 1},
                                           RowCase{0, 0, 0}, RowCase{-3, 0, 0}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in a test name,
                             // so the minus sign is spelled out: -3 becomes minus3_cards.
                             const int n = info.param.cards;
                             return (n < 0 ? "minus" + std::to_string(-n) : std::to_string(n)) + "_cards";
                         });

TEST_F(ChallengeListViewTest, ASlotShowsThePlaceholderThePartCardOrTheCompletedCardWithItsDate) {
    // Set before collecting, because the moment of the collection is what the date label shows.
    setNow(kCollected);
    // Three of six pieces make a part card, while the next line completes card 3; card 1 is left
    // without any.
    collect(2, 3);
    collect(3, 6);
    Challenge* challenge = daisy();

    ChallengeCell* empty = slot(challenge, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), engine::Size(228, 278));
    EXPECT_EQ(empty->getCard(), nullptr);
    EXPECT_FALSE(empty->isCompleted());
    auto* placeholder = kavren::findChildById<engine::Sprite>(empty->getBackground(), ChallengeCell::kPlaceholderName);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getResourceName(), challenge->getItemPlaceHolder(1));
    // 114 is the middle of the slot's width of 228.
    EXPECT_EQ(placeholder->getPosition(), Vec2(114, 145));

    ChallengeCell* part = slot(challenge, 2);
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->getCard(), nullptr);
    EXPECT_FALSE(part->isCompleted());
    EXPECT_EQ(part->getCard()->_collectedPieces, 3);
    EXPECT_EQ(part->getCard()->getTotalPieces(), 6);
    EXPECT_FLOAT_EQ(part->getCard()->getScale(), 0.4f);
    EXPECT_EQ(part->getCard()->getPosition(), Vec2(114, 145));
    EXPECT_EQ(kavren::findChildById(part->getBackground(), ChallengeCell::kDateName), nullptr);

    ChallengeCell* done = slot(challenge, 3);
    ASSERT_NE(done, nullptr);
    ASSERT_NE(done->getCard(), nullptr);
    EXPECT_TRUE(done->isCompleted());
    // 22 higher than the part card's 145, while the date sits near the slot's lower edge.
    EXPECT_EQ(done->getCard()->getPosition(), Vec2(114, 167));
    auto* date = kavren::findChildById<engine::Label>(done->getBackground(), ChallengeCell::kDateName);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->getString(), "2024-03-05");
    // Works out the label's lower edge from its anchor, so the check holds whatever anchor the
    // label uses.
    EXPECT_FLOAT_EQ(date->getPositionY() - date->getAnchorPoint().y * date->getContentSize().height, 30);
    EXPECT_FLOAT_EQ(date->getPositionX(), 114);

    // Rebinding the same slot to an empty card leaves nothing of the completed one.
    done->bindData(challenge, 1);
    // Slots are reused when rows scroll, so binding has to clear the card, the completed state and
    // the date, not just add what the new card needs.
    EXPECT_EQ(done->getCard(), nullptr);
    EXPECT_FALSE(done->isCompleted());
    EXPECT_EQ(kavren::findChildById(done->getBackground(), ChallengeCell::kDateName), nullptr);
}

TEST_F(ChallengeListViewTest, TapsOnCardsNotCompletedWobbleOnceWithinHalfASecondAndSendNothing) {
    collect(2, 3);
    // Card 1 shows a placeholder and card 2 a part card; both must answer a tap in the same way.
    for (int card : {1, 2}) {
        ChallengeCell* cell = slot(daisy(), card);
        ASSERT_NE(cell, nullptr);
        tick(0.1f);
        tapNode(cell);
        EXPECT_TRUE(cell->isClickLocked());
        EXPECT_EQ(cell->getNumberOfRunningActions(), 1u);
        // Stops in the middle of the wobble, near its swing of 2 degrees; the wide tolerance
        // allows for frame steps.
        tick(1.0f / 15);
        EXPECT_NEAR(cell->getRotation(), 2, 0.5f);
        tapNode(cell);
        // The lock must turn this tap away. A second wobble on top of the first would raise the
        // count to 2.
        EXPECT_EQ(cell->getNumberOfRunningActions(), 1u) << "the second tap within 0.5 s does nothing";
        // Together with the 1/15 s already spent this passes the half second, so the lock is off
        // and the slot is upright again.
        tick(0.5f);
        EXPECT_NEAR(cell->getRotation(), 0, 0.01f);
        EXPECT_FALSE(cell->isClickLocked());
        tapNode(cell);
        EXPECT_EQ(cell->getNumberOfRunningActions(), 1u) << "free again";
        tick(0.5f);
    }
    EXPECT_TRUE(eventNames().empty());
    EXPECT_TRUE(childrenOf<ChallengeCardDetailDialog>(_scene).empty());
}

TEST_F(ChallengeListViewTest, ACompletedCardSendsItsEventAndFliesTheEnlargedCardInFromTheSlot) {
    setNow(kCollected);
    collect(3, 6);
    ChallengeCell* cell = slot(daisy(), 3);
    ASSERT_NE(cell, nullptr);
    tick(0.1f);
    tapNode(cell);
    auto dialogs = childrenOf<ChallengeCardDetailDialog>(_scene);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"Coll_medal_click"});
    EXPECT_EQ(paramsOf("Coll_medal_click"), (nlohmann::json{{"placement", "DAISY"}}));
    auto* pic = kavren::findChildById<engine::Sprite>(dialogs[0]->getContent(), "pic");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->getResourceName(), daisy()->getCardImg(3));
    // In the slot's own space the start is (114, 167 - 139) = (114, 28); 139 is half the slot's
    // height of 278. The point is turned into world space because slot and dialog do not share a
    // parent.
    const Vec2 start = cell->getBackground()->convertToWorldSpace(cell->getCard()->getPosition() - Vec2(0, 139));
    // Checked before any tick, while the picture still stands where its flight begins.
    EXPECT_TRUE(pic->convertToWorldSpaceAR({0, 0}).fuzzyEquals(start, 0.01f));

    // The dialog taken away, a second tap within 0.5 s still does nothing.
    dialogs[0]->removeFromParent();
    // The first dialog is already gone, so a new one could come only from this tap; its absence
    // shows that the lock belongs to the slot and not to the open dialog.
    tapNode(cell);
    EXPECT_TRUE(childrenOf<ChallengeCardDetailDialog>(_scene).empty());
    tick(0.5f);
    tapNode(cell);
    EXPECT_EQ(childrenOf<ChallengeCardDetailDialog>(_scene).size(), 1u);
    // Two events for three taps: the one within the lock time sent nothing.
    EXPECT_EQ(eventNames().size(), 2u);
}

TEST_F(ChallengeListViewTest, RowsScrolledOutAreRecycledWithTheRightCardsAndDropTheirPictures) {
    collect(0, 2);
    // Card 39 is the last of 40 and sits alone in row 13, so the far end of the grid has exactly
    // one card with pieces.
    collect(40 - 1, 1);
    auto* grid = kavren::make<ChallengeListView>(_scene, engine::Size(703, 700));
    ASSERT_NE(grid, nullptr);
    grid->setPosition(360, 500);
    grid->bindChallenge(daisy());
    kavren::TableView* table = grid->getTableView();
    ASSERT_NE(table, nullptr);
    tick(0.1f);
    ASSERT_FALSE(table->visibleCells().empty());
    const size_t visibleRows = table->visibleCells().size();
    // The view is 700 high and a row 288, so about two and a half rows fit out of 14.
    EXPECT_LT(visibleRows, 14u) << "only the rows in view are made";
    auto* textures = engine::TextureCache::getInstance();
    EXPECT_NE(textures->getTextureForKey(daisy()->getCardImg(0)), nullptr);
    EXPECT_NE(textures->getTextureForKey(daisy()->getItemPlaceHolder(1)), nullptr);

    // Jumps past the rows between, so the cells made for the top are free to be bound again at the
    // bottom.
    table->jumpToItem(0, 13);
    tick(0.1f);
    // The texture must leave the cache itself. A slot that merely changed its picture would keep
    // every card ever scrolled past in memory.
    EXPECT_EQ(textures->getTextureForKey(daisy()->getCardImg(0)), nullptr) << "card 0's row left the view";
    EXPECT_NE(textures->getTextureForKey(daisy()->getCardImg(39)), nullptr);
    ASSERT_FALSE(table->visibleCells().empty());
    for (const auto& [k, row] : table->visibleCells()) {
        // The table's key is a running number over all sections; indexPath turns it into section
        // and row, and second is the row.
        const int rowIndex = table->indexPath(k).second;
        for (size_t s = 0; s < 3; ++s) {
            ChallengeCell* cell = slotsOf(row)[s];
            ASSERT_NE(cell, nullptr);
            const int card = 3 * rowIndex + static_cast<int>(s);
            EXPECT_EQ(cell->isVisible(), card < 40);
            // Row 13 holds cards 39, 40 and 41, and the last two do not exist. Their hidden slots
            // have no card to compare.
            if (card >= 40) continue;
            EXPECT_EQ(cell->getCardIndex(), card);
            EXPECT_EQ(cell->getChallenge(), daisy());
            // Of the cards in view here only 39 has a piece, so a card on another slot would be
            // left over from an earlier binding.
            EXPECT_EQ(cell->getCard() != nullptr, card == 39) << "card " << card;
        }
    }

    // Back at the top, the recycled rows show the first cards again.
    table->jumpToItem(0, 0);
    tick(0.1f);
    auto first = table->visibleCells().find(0);
    // Checked before first->second is read, since find returns end when the row is not in view.
    ASSERT_NE(first, table->visibleCells().end());
    ChallengeCell* cell = slotsOf(first->second)[0];
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getCardIndex(), 0);
    ASSERT_NE(cell->getCard(), nullptr);
    EXPECT_EQ(cell->getCard()->_collectedPieces, 2);
}

}  // namespace
