// The special list as the player meets it: which catalogue opens, where its table stands (the
// first unfinished puzzle, or the scroll position left there), tab switches, the saved state,
// catalogue changes, back home and the multi-touch switch around the transitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/HomeScene.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/Settings.h"
#include "Classes/UserData.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/ui/ListView.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/special_list/ListFixture.h"
#include "tests/framework/scene/ProbeScenes.h"

namespace special_list_test {
namespace {

// Each test writes the catalogues and their puzzles to the caches, marks some puzzles completed
// and then enters the list scene, in that order, because the store reads its caches on first use
// and the scene picks catalogue and position as it is built. Selection is checked through the
// scene, its tab flags, its list view and the stored preference, which have to agree. Table
// positions are compared with the position of an expected row, or with an offset the test set
// itself by jumping there. Saved states go through the same JSON the scene writes, so the tests
// can hand it good and broken ones.
bool multiTouch() { return engine::Director::getInstance()->getOpenGLView()->isMultipleTouchEnabled(); }

// Texts in tab order, so that a comparison checks the order of the tabs along with their names.
std::vector<std::string> tabTexts(SpecialListScene* scene) {
    std::vector<std::string> texts;
    for (kavren::FlatButton* button : scene->getTabButtons()) texts.push_back(button->getText());
    return texts;
}

// One flag for each tab; comparing the whole list also catches a former tab that stayed selected.
std::vector<bool> tabsSelected(SpecialListScene* scene) {
    std::vector<bool> selected;
    for (kavren::FlatButton* button : scene->getTabButtons()) selected.push_back(button->isSelected());
    return selected;
}

// Gives the plain tests a suite name of their own beside the parameterised suites built on the
// same fixture.
class SpecialListSceneTest : public ListTest {};

struct FirstVisitCase {
    const char* name;
    std::vector<int> ids;
    int preference;  // -1: none stored
    int expected;
};

// gtest finds this through the argument's namespace and prints the case's name on a failure;
// without it the struct would be shown as raw bytes.
void PrintTo(const FirstVisitCase& c, std::ostream* os) { *os << c.name; }

class FirstVisitTest : public ListTest, public ::testing::WithParamInterface<FirstVisitCase> {};

TEST_P(FirstVisitTest, SelectsTheRememberedCatalogueElseIdZeroElseTheFirst) {
    const FirstVisitCase& c = GetParam();
    std::vector<CatalogSpec> specs;
    // The count is left at 0, so the server's number is taken to be the four cached puzzles.
    for (int id : c.ids) specs.push_back({id, 4});
    cacheStore(specs);
    // For -1 nothing is written at all, which is a true first visit rather than a stored odd
    // value.
    if (c.preference >= 0) Settings::set(Settings::kLastSelectedCatalog, c.preference);
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSelectedCatalogId(), c.expected);
    ASSERT_NE(scene->getListView()->getCatalog(), nullptr);
    EXPECT_EQ(scene->getListView()->getCatalog()->id, c.expected);
    // The fallback -5 is no catalogue's id, so a preference that was not written cannot pass for a
    // match. With 7 remembered but only 5 and 8 present, the stored value has to change to 5.
    EXPECT_EQ(Settings::getInt(Settings::kLastSelectedCatalog, -5), c.expected);
    std::vector<bool> expected;
    for (int id : c.ids) expected.push_back(id == c.expected);
    EXPECT_EQ(tabsSelected(scene), expected);
}

// With ids 5, 0, 7 and no preference, 0 is chosen although 5 stands first; with 5, 7 it is the
// first, 5. A remembered 7 wins over 0 while it exists.
INSTANTIATE_TEST_SUITE_P(Cases, FirstVisitTest,
                         ::testing::Values(FirstVisitCase{"IdZeroInTheMiddle", {5, 0, 7}, -1, 0},
                                           FirstVisitCase{"NoIdZero", {5, 7}, -1, 5},
                                           FirstVisitCase{"RememberedOne", {5, 0, 7}, 7, 7},
                                           FirstVisitCase{"RememberedOneGone", {5, 8}, 7, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

class FirstUnfinishedTest : public ListTest, public ::testing::WithParamInterface<int> {};

TEST_P(FirstUnfinishedTest, TheTableJumpsToTheRowBeforeTheFirstUnfinishedPuzzle) {
    const int done = GetParam();
    cacheStore({{0, 30}});
    // In catalogue 0 the puzzle ids are 0 * 100 + k, so k is the id as well as the place in the
    // list.
    for (int k = 0; k < done; ++k) UserData::shared()->onSpecialCompleted(k);
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    // With two cards to a row this is the row of the last completed puzzle. After 4 done it is 3 /
    // 2 = 1, the row above puzzle 4; after 3 done it is 1, which also holds the first unfinished
    // one. For 0 done, -1 / 2 is cut towards zero and gives row 0.
    const int row = (done - 1) / 2;
    EXPECT_FLOAT_EQ(containerY(scene), table(scene)->itemPosition(0, row).y) << "row " << row;
    EXPECT_LE(scene->getListView()->getScrollPosition(), 0.0f);
}

// Odd and even counts near the start cover both halves of a row, and 13 leads further down, to row
// 6.
INSTANTIATE_TEST_SUITE_P(Completed, FirstUnfinishedTest, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 13),
                         [](const auto& info) { return "done_" + std::to_string(info.param); });

TEST_F(SpecialListSceneTest, SwitchingTabsRestoresEachScrollPositionExactly) {
    cacheStore({{0, 30}, {1, 30}});
    // Nine completed puzzles in catalogue 1 put its first position at row (9 - 1) / 2 = 4, while
    // catalogue 0 has none done.
    for (int id : {100, 101, 102, 103, 104, 105, 106, 107, 108}) UserData::shared()->onSpecialCompleted(id);
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getTabButtons().size(), 2u);
    // The half unit would show a position that was rounded when it was stored.
    const float away = containerY(scene) + 1234.5f;
    table(scene)->jumpToPosition({0, away});

    // Ids of the tabs count from 1, so tab_2 is the button at index 1.
    ASSERT_EQ(kavren::findChildById(scene, "tab_2"), scene->getTabButtons()[1]);
    tapNode(kavren::findChildById(scene, "tab_2"));
    EXPECT_EQ(scene->getSelectedCatalogId(), 1);
    EXPECT_EQ(tabsSelected(scene), (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(containerY(scene), table(scene)->itemPosition(0, 4).y) << "shown first: by its first unfinished";
    const float second = containerY(scene) + 400;
    table(scene)->jumpToPosition({0, second});

    // Frames run for a second before the tab is left. If the table moved by itself in that time,
    // the position kept for catalogue 1 would no longer be the one set above.
    tick(1.0f);
    tapNode(scene->getTabButtons()[0]);
    EXPECT_EQ(scene->getSelectedCatalogId(), 0);
    EXPECT_FLOAT_EQ(containerY(scene), away);
    tick(1.0f);
    tapNode(scene->getTabButtons()[1]);
    EXPECT_FLOAT_EQ(containerY(scene), second);
    EXPECT_EQ(Settings::getInt(Settings::kLastSelectedCatalog, -5), 1);
}

TEST_F(SpecialListSceneTest, TappingTheSelectedTabKeepsTheTableWhereItIs) {
    cacheStore({{0, 30}, {1, 30}});
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    // Moved away from the starting row, so that a tap which loaded the catalogue again by its
    // first unfinished puzzle would be noticed.
    const float moved = containerY(scene) + 777;
    table(scene)->jumpToPosition({0, moved});
    tapNode(scene->getTabButtons()[0]);
    EXPECT_EQ(scene->getSelectedCatalogId(), 0);
    EXPECT_FLOAT_EQ(containerY(scene), moved);
    EXPECT_FALSE(scene->getTabList()->isBounceEnabled()) << "off until the next frame";
    tick(0);
    tick(0);
    // Bounce has to come back on, or one tap on a selected tab would leave the tab list without
    // it.
    EXPECT_TRUE(scene->getTabList()->isBounceEnabled());
}

TEST_F(SpecialListSceneTest, ComingBackFromAPlaySelectsItsCatalogueWhateverTheStateHolds) {
    cacheStore({{0, 30}, {1, 30}});
    // Five done in catalogue 1, so its table is expected at row (5 - 1) / 2 = 2.
    for (int id : {100, 101, 102, 103, 104}) UserData::shared()->onSpecialCompleted(id);
    SpecialPuzzle* puzzle = store()->getPuzzle(store()->getCatalog(1), 7);
    ASSERT_NE(puzzle, nullptr);
    // The package has to be loaded before the game data and the play scene are made from the
    // puzzle.
    loadPackage(puzzle);
    auto data = engine::adoptRef(new SpecialGameData(puzzle, SpecialGameData::kFromList));
    auto* play = kavren::create<SpecialGameScene>(data.get());
    ASSERT_NE(play, nullptr);
    // The play must be the running scene while the list is built: the state below names catalogue
    // 0 and the test stores no preference, so the play is what leads to catalogue 1.
    director()->runWithScene(play);
    tick(0);

    engine::RefPtr<kavren::SceneState> state(kavren::makeState<SpecialListScene>());
    // Positions are given for both catalogues, so using either of them would show in the checks
    // that follow.
    state->getJson() = {{"c", 0}, {"p", json::array({json::array({1, -50.0}), json::array({0, -60.0})})}};
    auto* scene = dynamic_cast<SpecialListScene*>(state->restore());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSelectedCatalogId(), 1);
    EXPECT_TRUE(scene->getScrollPositions().empty()) << "the state is not read";
    EXPECT_FLOAT_EQ(containerY(scene), table(scene)->itemPosition(0, 2).y);
}

TEST_F(SpecialListSceneTest, TheSavedStateRebuildsTheSameCatalogueAndPositions) {
    cacheStore({{0, 30}, {1, 30}});
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    const float first = containerY(scene) + 500;
    table(scene)->jumpToPosition({0, first});
    tapNode(scene->getTabButtons()[1]);
    // Taken from where catalogue 1 stands after the switch, so the two saved positions belong to
    // different tabs, one left and one still shown.
    const float second = containerY(scene) + 900;
    table(scene)->jumpToPosition({0, second});

    engine::RefPtr<kavren::SceneState> state(scene->getState());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getJson()["c"], 1);
    // Since the first items are numbers and not strings, nlohmann builds a list of pairs here and
    // not an object. The tab still open is in it too, although it was not left before saving.
    EXPECT_EQ(state->getJson()["p"], (json{{0, first}, {1, second}}));

    // The tap on the second tab had stored 1; with 0 in its place a restored selection of 1 can
    // come from the state alone.
    Settings::set(Settings::kLastSelectedCatalog, 0);
    auto* restored = dynamic_cast<SpecialListScene*>(state->restore());
    ASSERT_NE(restored, nullptr);
    director()->replaceScene(restored);
    tick(0);
    EXPECT_EQ(restored->getSelectedCatalogId(), 1) << "the state wins over the preference";
    EXPECT_FLOAT_EQ(containerY(restored), second);
    // The tab that was not shown on restoring must have its position as well, not just the
    // selected one.
    tapNode(restored->getTabButtons()[0]);
    EXPECT_FLOAT_EQ(containerY(restored), first);
}

struct StateCase {
    const char* name;
    json saved;
    int expected;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

// Each case passes its JSON to a new scene in place of a state the scene saved itself.
class BadStateTest : public ListTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(BadStateTest, AnUnusableStateFallsBackToTheFirstCatalogueOrTheFirstUnfinished) {
    cacheStore({{3, 30}, {4, 30}});
    // Both catalogues have their first five puzzles done, so the expected row is (5 - 1) / 2 = 2
    // whichever one a case ends on.
    for (int id : {300, 301, 302, 303, 304}) UserData::shared()->onSpecialCompleted(id);
    for (int id : {400, 401, 402, 403, 404}) UserData::shared()->onSpecialCompleted(id);
    engine::RefPtr<kavren::SceneState> state(kavren::makeState<SpecialListScene>());
    state->getJson() = GetParam().saved;
    SpecialListScene* scene = enterList(state.get());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSelectedCatalogId(), GetParam().expected);
    EXPECT_FLOAT_EQ(containerY(scene), table(scene)->itemPosition(0, 2).y);
    // A broken entry must not be kept as a position either, or it would come into play at a later
    // tab switch.
    EXPECT_EQ(scene->getScrollPositions().count(GetParam().expected), 0u);
}

// Catalogue 9 does not exist and "4" is text, so both fall back to 3, the first. The broken
// positions each fail in their own way: a text offset, a pair without its second half, a bare
// number, an id as text, and 1e300, which is a valid double but far outside the range of a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStateTest,
    ::testing::Values(StateCase{"CatalogueGone", {{"c", 9}, {"p", json::array({json::array({9, -100.0})})}}, 3},
                      StateCase{"NothingSaved", json(), 3},
                      StateCase{"PositionsNotAList", {{"c", 4}, {"p", "-100"}}, 4},
                      StateCase{"PositionsBroken",
                                {{"c", 4}, {"p", json::array({json::array({4, "x"}), json::array({4}), 7,
                                                              json::array({"4", -10.0}),
                                                              json::array({4, 1e300})})}},
                                4},
                      StateCase{"CatalogueNotANumber", {{"c", "4"}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpecialListSceneTest, ACatalogueChangeRebuildsTheTabsAndKeepsTheSelection) {
    cacheStore({{0, 30}, {1, 30}});
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    // Catalogue 1 is chosen so that the selection differs from what a fresh start would pick.
    tapNode(scene->getTabButtons()[1]);
    const float moved = containerY(scene) + 600;
    table(scene)->jumpToPosition({0, moved});

    SpecialPuzzleStore* s = store();
    auto added = engine::adoptRef(new SpecialPuzzleCatalog());
    added->id = 2;
    added->puzzleCount = 3;
    added->name = {{"en", "Fresh"}};
    // Put in front, so catalogue 1 moves from index 1 to index 2; a selection remembered by index
    // would now point at catalogue 0.
    s->catalogs.insert(s->catalogs.begin(), added);
    // The test edits the store's list directly, so the scene learns of the change through this
    // call.
    s->notifyCatalogChanged();
    EXPECT_EQ(tabTexts(scene), (std::vector<std::string>{"Fresh", "Cat 0", "Cat 1"}));
    EXPECT_EQ(scene->getSelectedCatalogId(), 1);
    EXPECT_EQ(tabsSelected(scene), (std::vector<bool>{false, false, true}));
    EXPECT_FLOAT_EQ(containerY(scene), moved);

    // The shown catalogue gone: the first one.
    s->catalogs.pop_back();
    s->notifyCatalogChanged();
    EXPECT_EQ(tabTexts(scene), (std::vector<std::string>{"Fresh", "Cat 0"}));
    // Here the fallback is the first catalogue in the list, id 2, even though id 0 is present; the
    // preference for id 0 belongs to the first visit.
    EXPECT_EQ(scene->getSelectedCatalogId(), 2);
    EXPECT_EQ(scene->getListView()->getCatalog(), added.get());
}

TEST_F(SpecialListSceneTest, OffStageNoCatalogueChangeReachesTheScene) {
    cacheStore({{0, 30}});
    // The reference keeps the scene alive after it has been replaced, as the test still reads from
    // it at the end.
    engine::RefPtr<SpecialListScene> scene(enterList());
    ASSERT_NE(scene, nullptr);
    director()->replaceScene(kavren::create<kavren::test::ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    // The scene has to be off stage before the store changes, and the replacement takes effect
    // with this frame.
    tick(0);
    auto added = engine::adoptRef(new SpecialPuzzleCatalog());
    added->id = 2;
    added->puzzleCount = 3;
    store()->catalogs.push_back(added);
    store()->notifyCatalogChanged();
    // The scene holds a list of its own: it still has one catalogue while the store has two.
    EXPECT_EQ(scene->getCatalogs().size(), 1u);
    EXPECT_EQ(scene->getTabButtons().size(), 1u);
}

TEST_F(SpecialListSceneTest, WithoutCataloguesNothingIsShownAndTheStateStillSaves) {
    // An empty list is cached, so the store finds catalogues to read but none in them.
    cacheStore({});
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getTabButtons().empty());
    // -1 stands for no selection; it is also what the state saves, and restoring it must lead back
    // to the same empty scene.
    EXPECT_EQ(scene->getSelectedCatalogId(), -1);
    EXPECT_EQ(scene->getListView()->getCatalog(), nullptr);
    EXPECT_TRUE(table(scene)->visibleCells().empty());
    engine::RefPtr<kavren::SceneState> state(scene->getState());
    EXPECT_EQ(state->getJson()["c"], -1);
    auto* again = dynamic_cast<SpecialListScene*>(state->restore());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getSelectedCatalogId(), -1);
}

TEST_F(SpecialListSceneTest, LayoutPlacesTheTitleTabsAndTable) {
    cacheStore({{0, 4}});
    SpecialListScene* scene = enterList();
    ASSERT_NE(scene, nullptr);
    engine::Node* root = scene->getLayoutRoot();
    ASSERT_NE(root, nullptr);
    engine::Node* top = kavren::findChildById(root, SpecialListScene::kTopTitleId);
    engine::Node* title = kavren::findChildById(root, SpecialListScene::kTitleNameId);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(kavren::findChildById<kavren::FlatButton>(root, SpecialListScene::kBackId), nullptr);
    EXPECT_FLOAT_EQ(title->getPositionX(), title->getParent()->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(title->getPositionY(), 44);
    // Lower edge of the title, from which the tabs and the table are measured downwards.
    const float topBottom = top->getPositionY() - top->getAnchorPoint().y * top->getContentSize().height;
    engine::ui::ListView* tabs = scene->getTabList();
    EXPECT_FLOAT_EQ(tabs->getPositionY(), topBottom - 140);
    EXPECT_FLOAT_EQ(tabs->getContentSize().height, 140);
    // Space kept free at the bottom: the safe area's lower edge, plus the banner's height unless
    // the banner stands on top.
    const float inset = kavren::getSafeAreaRect().origin.y + (kavren::exp::isBannerOnTop() ? 0 : kavren::exp::getBannerAdHeight());
    SpecialPuzzleListView* list = scene->getListView();
    EXPECT_FLOAT_EQ(list->getPositionY(), inset + 10);
    // For example, with the title's lower edge at 1200 and an inset of 100, the tabs stand at
    // 1060, the table at 110, and its height is 1200 - 140 - 100 = 960.
    EXPECT_FLOAT_EQ(list->getContentSize().height, topBottom - 140 - inset);
    EXPECT_FLOAT_EQ(list->getContentSize().width, director()->getVisibleSize().width);
}

TEST_F(SpecialListSceneTest, BackGoesHomeWithoutATransition) {
    cacheStore({{0, 4}});
    // 0 is not used as a key here but selects the tap on the back button; the other two values are
    // pressed and released as keys.
    for (int key : {0, 6, 7}) {
        SCOPED_TRACE(key);
        SpecialListScene* scene = enterList();
        ASSERT_NE(scene, nullptr);
        if (key == 0) {
            tapNode(kavren::findChildById(scene->getLayoutRoot(), SpecialListScene::kBackId));
        } else {
            keyPress(key);
            // A frame runs after the press, so a scene change asked for by it would already have
            // happened at the check.
            tick(0);
            EXPECT_EQ(director()->getRunningScene(), scene) << "the press does nothing";
            keyRelease(key);
        }
        // One frame of no length is enough to arrive because nothing is animated; during a
        // transition the running scene would not be the home scene yet.
        tick(0);
        EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr);
    }
}

TEST_F(SpecialListSceneTest, MultiTouchIsOffFromTheEndOfTheEntryToTheStartOfTheExit) {
    cacheStore({{0, 4}});
    auto* home = kavren::create<kavren::test::ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr));
    director()->runWithScene(home);
    tick(0);
    // The starting point has to be on, otherwise the checks below could not tell a switch from a
    // flag that was off all along.
    ASSERT_TRUE(multiTouch());
    SpecialListScene* scene = SpecialListScene::create();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(kavren::pushSceneWithTransition(scene, "trans/trans_loading"));
    tick(0);
    EXPECT_TRUE(multiTouch()) << "the entry still runs";
    // Time for the entry transition to finish; after it the list itself is the running scene.
    tick(3.0f);
    ASSERT_EQ(director()->getRunningScene(), scene);
    EXPECT_FALSE(multiTouch());
    director()->replaceScene(kavren::create<kavren::test::ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    // The flag belongs to the view and not to the scene, so the list must turn it on again when it
    // leaves, or the next scene would be left without multi-touch.
    EXPECT_TRUE(multiTouch());
}

}  // namespace
}  // namespace special_list_test
