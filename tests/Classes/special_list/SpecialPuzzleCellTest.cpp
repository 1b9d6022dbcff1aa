// The cards and rows of the special list: what each card shows for a locked, open and completed
// puzzle, the rows and the loading row with its page requests, the table following the store's
// list, and what a tap on a card starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MoreSpecialPuzzleCell.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameLoader.h"
#include "Classes/UserData.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/cache/UrlSprite.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/special_list/ListFixture.h"

namespace special_list_test {
namespace {

using special_test::api;
using special_test::apiServer;
using special_test::Reply;
using special_test::SeenRequest;

// expectLook turns each value into a full set of visibilities, so a part left showing from another
// look fails the check as well.
enum class Look { kLocked, kOpen, kDone };

// The texts of the labels on the card's mask.
std::vector<std::string> maskTexts(SpecialPuzzleCell* card) {
    // Children that are no labels are skipped, and the texts keep the child order, so a comparison
    // fixes both the wording and the order.
    std::vector<std::string> texts;
    for (engine::Node* child : card->getMask()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    return texts;
}

// `number` counts only for kLocked; callers pass 0 for the other looks. The ASSERT on a null card
// ends this helper alone, not the calling test, so a caller that goes on to use the card needs its
// own null check.
void expectLook(SpecialPuzzleCell* card, Look look, int number) {
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->getMask()->isVisible(), look != Look::kDone);
    EXPECT_EQ(card->getLock()->isVisible(), look == Look::kLocked);
    EXPECT_EQ(card->getNumberLabel()->isVisible(), look == Look::kLocked);
    EXPECT_EQ(card->getPlayButton()->isVisible(), look == Look::kOpen);
    EXPECT_EQ(card->getDoneMark()->isVisible(), look == Look::kDone);
    // Open and done cards both take touches; only a locked one refuses them.
    EXPECT_EQ(card->isTouchEnabled(), look != Look::kLocked);
    if (look == Look::kLocked) {
        EXPECT_EQ(card->getNumberLabel()->getString(), std::to_string(number));
        // The reward labels belong to the open look. A card that was open before must have lost
        // them by the time it shows as locked.
        EXPECT_TRUE(card->getMask()->getChildren().empty());
    }
    if (look == Look::kOpen) {
        // The whole list is compared, so a bind that added its labels on top of old ones would
        // give four texts and fail here.
        EXPECT_EQ(maskTexts(card), (std::vector<std::string>{"Reward", "10"}));
    }
}

// Looks at direct children only. The pointers are not counted, so they are good only while the
// scene keeps its children.
std::vector<SpecialGameLoader*> loadersOn(engine::Node* scene) {
    std::vector<SpecialGameLoader*> loaders;
    for (engine::Node* child : scene->getChildren())
        if (auto* loader = dynamic_cast<SpecialGameLoader*>(child)) loaders.push_back(loader);
    return loaders;
}

class SpecialPuzzleCellTest : public ListTest {
protected:
    // Pages of catalogue `id` from a server list of `total` puzzles.
    static void servePages(int id, int total) {
        // `id` and `total` are captured by value because the handler runs long after this call has
        // returned.
        apiServer().route("GET", api("category/special/" + std::to_string(id) + "/puzzles"),
                          [id, total](const SeenRequest& r) {
                              const int start = std::stoi(r.param("start"));
                              const int length = std::stoi(r.param("length"));
                              // `start` counts from one. With start 4, length 30 and total 40, k
                              // runs from 3 to 32 and gives 30 puzzles; with total 3 the loop ends
                              // at once and the page is empty, still with code 200. Ids are id *
                              // 100 + k, so in catalogue 0 an id equals its position.
                              json list = json::array();
                              for (int k = start - 1; k < total && k < start - 1 + length; ++k)
                                  list.push_back(listPuzzle(id * 100 + k));
                              return Reply::json(json{{"code", 200}, {"payload", {{"puzzles", list}}}}.dump());
                          });
    }
    // Judges by the cells on screen, not by the row count, so a loading row that exists but is
    // scrolled out of view gives false.
    static bool loadingRowShown(SpecialListScene* scene) {
        for (const auto& [k, cell] : table(scene)->visibleCells())
            if (dynamic_cast<MoreSpecialPuzzleCell*>(cell)) return true;
        return false;
    }
};

TEST_F(SpecialPuzzleCellTest, EachCardShowsItsPuzzlesStateAndLockedOnesTheirNumber) {
    cacheStore({{0, 6}});
    // Progress 2 opens puzzles 0 and 1. Completion wins over both states: 1 shows done instead of
    // open, and 4 shows done although it lies past the progress. All of this is set before
    // enterList so that the first binding of the cards already sees it.
    UserData::shared()->setSpecialCatalogProgress(0, 2);
    UserData::shared()->onSpecialCompleted(1);
    UserData::shared()->onSpecialCompleted(4);
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    const struct {
        int id;
        Look look;
        int number;
    } cases[] = {{0, Look::kOpen, 0},   {1, Look::kDone, 0},   {2, Look::kLocked, 3},
                 {3, Look::kLocked, 4}, {4, Look::kDone, 0},   {5, Look::kLocked, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        SpecialPuzzleCell* card = cardOf(scene, c.id);
        expectLook(card, c.look, c.number);
        // Names count from one while ids here count from zero: puzzle 0 is on "card_1".
        EXPECT_EQ(kavren::findChildById(scene, "card_" + std::to_string(c.id + 1)), card) << "named by its number";
        // A missing card has already failed in expectLook, but the loop goes on, so the pointer is
        // checked again before use.
        if (card) {
            EXPECT_EQ(card->getThumbnail()->getLocalPath(), "special/img_lock.png");
        }
    }
    // The first locked card shows the progress + 1.
    EXPECT_EQ(cardOf(scene, 2)->getNumberLabel()->getString(), "3");
}

TEST_F(SpecialPuzzleCellTest, ARecycledCardRebuildsItsLookFromScratch) {
    cacheStore({{0, 3}});
    UserData::shared()->setSpecialCatalogProgress(0, 1);
    UserData::shared()->onSpecialCompleted(2);
    const auto& puzzles = store()->getPuzzles(store()->getCatalog(0));
    ASSERT_EQ(puzzles.size(), 3u);
    // The card is made from the running scene, so a scene has to run first. No table is involved,
    // which leaves the order of the bindings to the test.
    runScene();
    auto* card = kavren::make<SpecialPuzzleCell>(director()->getRunningScene());
    ASSERT_NE(card, nullptr);
    card->bindPuzzle(puzzles[0].get());
    // Binding the same puzzle twice must not double the reward labels; expectLook wants exactly
    // two texts.
    card->bindPuzzle(puzzles[0].get());
    expectLook(card, Look::kOpen, 0);
    card->bindPuzzle(puzzles[1].get());
    expectLook(card, Look::kLocked, 2);
    // From locked to done the mask, lock and number must all go, and the binding after this one
    // must bring the mask and its labels back.
    card->bindPuzzle(puzzles[2].get());
    expectLook(card, Look::kDone, 0);
    card->bindPuzzle(puzzles[0].get());
    expectLook(card, Look::kOpen, 0);
    // A null puzzle is allowed: it hides the card and clears its puzzle instead of leaving the
    // last one on show.
    card->bindPuzzle(nullptr);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(card->getPuzzle(), nullptr);
}

TEST_F(SpecialPuzzleCellTest, FivePuzzlesMakeThreeRowsTheLastWithOneCard) {
    cacheStore({{0, 5}});
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    SpecialPuzzleListView* list = scene->getListView();
    // Two cards fit in a row, so five puzzles need (5 + 1) / 2 = 3 rows. Section 1 is the loading
    // row, which has no cell here.
    EXPECT_EQ(list->numOfCellsInSection(0), 3);
    EXPECT_EQ(list->numOfCellsInSection(1), 0) << "all on the server are cached";
    std::vector<int> shown;
    // Cards are read row by row. A missing card, a hidden one and one without a puzzle all count
    // as -1, so the sixth place may be empty in any of these ways.
    for (int row = 0; row < 3; ++row)
        for (SpecialPuzzleCell* card : cardsOfRow(scene, row))
            shown.push_back(card && card->isVisible() && card->getPuzzle() ? card->getPuzzle()->id : -1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, -1}));
    EXPECT_EQ(list->heightOfCell(0, 0), 380);
    // The height of the loading row is answered even while section 1 has no cells.
    EXPECT_EQ(list->heightOfCell(1, 0), 100);
}

// The parameter is the value put into the catalogue's `more` flag.
class LoadingRowTest : public SpecialPuzzleCellTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoadingRowTest, TheLoadingRowAsksForThirtyMoreEachTimeItIsShownWhileTheMoreFlagHolds) {
    const bool more = GetParam();
    cacheStore({{0, 3, 40}});
    // Three of 40 puzzles are cached, so the loading row is there whatever the flag says; the flag
    // decides only whether showing it sends a request. It is set before enterList because the
    // first showing may already ask.
    store()->getCatalog(0)->more = more;
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getListView()->numOfCellsInSection(1), 1);
    EXPECT_TRUE(loadingRowShown(scene));
    waitIdle();
    // Reloading shows the row a second time. The waits on both sides keep the two requests apart
    // and let each be recorded.
    table(scene)->reloadData();
    waitIdle();
    // A query reads "start,length": three cached puzzles make the next one number 4. Both queries
    // are the same because the cached list has not grown in between.
    const std::vector<std::string> expected = more ? std::vector<std::string>{"4,30", "4,30"} : std::vector<std::string>{};
    EXPECT_EQ(pageQueries(0), expected);
}

// Names the two runs "set" and "cleared" in place of plain index numbers.
INSTANTIATE_TEST_SUITE_P(MoreFlag, LoadingRowTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "set" : "cleared"); });

TEST_F(SpecialPuzzleCellTest, AnOverstatedCountEndsThePagingAtTheFirstEmptyPage) {
    cacheStore({{0, 3, 40}});
    // The store believes in 40 puzzles while the server has 3, so the request for start 4 gets an
    // empty list, and that answer is what clears `more`.
    servePages(0, 3);
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    waitIdle();
    tick(1.0f);
    waitIdle();
    EXPECT_FALSE(store()->getCatalog(0)->more);
    EXPECT_FALSE(pageQueries(0).empty());
    const auto asked = pageQueries(0);
    // How many requests went out before the empty answer is left open; each must have asked for
    // the same page. `asked` then is the baseline for the reload below.
    for (const std::string& query : asked) EXPECT_EQ(query, "4,30");
    table(scene)->reloadData();
    tick(1.0f);
    waitIdle();
    EXPECT_EQ(pageQueries(0), asked) << "no further page once the server said there is none";
    EXPECT_EQ(scene->getListView()->getPuzzles().size(), 3u);
}

TEST_F(SpecialPuzzleCellTest, ANewPageOfTheStoreShowsWithTheTableKeptInPlace) {
    cacheStore({{0, 30, 60}});
    store()->getCatalog(0)->more = false;  // no paging of its own
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    // Moves away from the starting position, so that a table which jumped back to its start after
    // the update would be noticed.
    table(scene)->jumpToPosition({0, containerY(scene) + 700});
    // The container's y is that of its bottom edge, so height + y is where its top edge lies. If
    // the container grows by 380, y has to drop by 380 for the rows on screen to stay put.
    const float fromTop = table(scene)->getInnerContainerSize().height + containerY(scene);
    SpecialPuzzleCache* cache = store()->getPuzzleCache(0);
    auto extra = engine::adoptRef(new SpecialPuzzle());
    extra->id = 99;
    extra->index = 30;
    extra->catalog = store()->getCatalog(0);
    cache->puzzles.push_back(extra);
    // Pushing into the vector tells nobody; the list takes up the new puzzle only through this
    // notification.
    cache->notifyListeners();
    EXPECT_EQ(scene->getListView()->getPuzzles().size(), 31u);
    // Thirty-one puzzles need (31 + 1) / 2 = 16 rows, the last with one card.
    EXPECT_EQ(scene->getListView()->numOfCellsInSection(0), 16);
    EXPECT_FLOAT_EQ(table(scene)->getInnerContainerSize().height + containerY(scene), fromTop);
}

TEST_F(SpecialPuzzleCellTest, ATapStartsTheListPlayOnceWithinHalfASecond) {
    cacheStore({{0, 4}});
    // Opens puzzle 0 only, which leaves puzzle 1 locked for the first tap.
    UserData::shared()->setSpecialCatalogProgress(0, 1);
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    tick(1.0f);

    tapNode(cardOf(scene, 1));
    EXPECT_TRUE(loadersOn(scene).empty()) << "a locked card takes no tap";

    SpecialPuzzleCell* open = cardOf(scene, 0);
    ASSERT_NE(open, nullptr);
    // The card itself, away from its Play button.
    tap(open->convertToWorldSpace({160, 250}));
    // The second tap comes 0.2 seconds after the first, while the card is still guarded, so it
    // must not add another loader.
    tick(0.2f);
    tap(open->convertToWorldSpace({160, 250}));
    auto loaders = loadersOn(scene);
    ASSERT_EQ(loaders.size(), 1u);
    EXPECT_EQ(loaders[0]->getLocalZOrder(), kavren::kDialogZOrder);
    ASSERT_NE(loaders[0]->getData(), nullptr);
    EXPECT_EQ(loaders[0]->getData()->getSource(), SpecialGameData::kFromList);
    EXPECT_EQ(loaders[0]->getData()->getPuzzle()->id, 0);
    EXPECT_TRUE(open->isClickGuarded());
    // Brings the time since the first tap to 0.5 seconds, where the guard ends.
    tick(0.3f);
    EXPECT_FALSE(open->isClickGuarded());

    // Off any scene nothing is made.
    engine::RefPtr<SpecialListScene> held(scene);
    // After the reset no scene is running. `held` keeps the old scene alive, and `open` with it.
    // The guard is already off, so only the lack of a running scene can stop onClick; the one
    // loader counted is the earlier one.
    director()->reset();
    open->onClick();
    EXPECT_EQ(loadersOn(held.get()).size(), 1u);
}

TEST_F(SpecialPuzzleCellTest, ThePlayButtonStartsThePuzzleToo) {
    cacheStore({{0, 4}});
    UserData::shared()->setSpecialCatalogProgress(0, 2);
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    tick(1.0f);
    SpecialPuzzleCell* card = cardOf(scene, 1);
    ASSERT_NE(card, nullptr);
    // The button lies on a card that takes taps itself. Exactly one loader means that the tap was
    // not handled by both.
    tapNode(card->getPlayButton());
    auto loaders = loadersOn(scene);
    ASSERT_EQ(loaders.size(), 1u);
    EXPECT_EQ(loaders[0]->getData()->getPuzzle()->id, 1);
}

}  // namespace
}  // namespace special_list_test
