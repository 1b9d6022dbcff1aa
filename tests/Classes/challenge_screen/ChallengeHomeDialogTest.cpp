// The challenge screen as the player meets it: it opens on the running challenge (or, before the
// unlock level, the first one not yet collected), its board follows the challenge's state and
// refreshes when its countdown ends, the tabs switch the grid, and leaving lets the card
// textures and the backdrop go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ChallengeCard.h"
#include "Classes/ChallengeHomeDialog.h"
#include "Classes/ChallengeListView.h"
#include "Classes/ChallengeNoticeBoard.h"
#include "Classes/ChallengePlayDialog.h"
#include "Classes/ChallengeProgressBar.h"
#include "Classes/ChallengeTipsDialog.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/label/Label.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Device.h"
#include "engine/ui/ListView.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/layout/ValueReaders.h"
#include "framework/strings/Language.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/CountDownController.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/challenge_screen/ScreenFixture.h"
#include "tests/support/DialogTaps.h"

namespace {

using challenge_test::ScreenFixture;
using challenge_test::kHour;

// Finds the countdown label by its id, then looks through the label's direct children for the
// controller. Null means that the board has no such label or that the label carries no controller,
// so the tests assert the result before reading the end time from it.
kavren::CountDownController* countDownOf(ChallengeNoticeBoard* board) {
    auto* label = kavren::findChildById<engine::Label>(board, ChallengeNoticeBoard::kCountDownName);
    if (!label) return nullptr;
    for (engine::Node* child : label->getChildren())
        if (auto* countDown = dynamic_cast<kavren::CountDownController*>(child)) return countDown;
    return nullptr;
}

// Adds to the screen fixture a saved copy of the device's ASTC flag, since one test here switches
// it both ways, plus two helpers for opening the screen and reaching into its board.
class ChallengeHomeDialogTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Read before the test body runs, so that TearDown can put back whatever the device
        // reported at the start.
        _astc = engine::Device::isAstcSupported();
    }
    void TearDown() override {
        // The flag is static state of Device and outlives the test, so a value left over would
        // change how later tests treat textures.
        engine::Device::setAstcSupported(_astc);
        ScreenFixture::TearDown();
    }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed open
    // still returns null, so callers repeat the check with ASSERT_NE before they touch the dialog.
    ChallengeHomeDialog* open(int source = ChallengeHomeDialog::kSourceHome) {
        auto* dialog = kavren::show<ChallengeHomeDialog>(source);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Null stands for two cases, no board at all and a board without that node. A check that a
    // part is absent therefore says something about the board only when the test has also seen
    // that the board exists.
    static engine::Node* part(ChallengeHomeDialog* dialog, const char* name) {
        return dialog->getNoticeBoard() ? kavren::findChildById(dialog->getNoticeBoard(), name) : nullptr;
    }

    bool _astc = false;
};

// The active challenge sits at index 1, so a screen that simply opened on its first tab would fail
// here. The challenge is compared by address: dialog, board and grid must all hold the very object
// that was activated.
TEST_F(ChallengeHomeDialogTest, OpensOnTheRunningChallengesTabAfterItsShowEvent) {
    Challenge* active = challenge_test::activate(nowSeconds(), {5, 10}, 2, 1);
    ASSERT_NE(active, nullptr);
    // Drops whatever the setup sent, so the event list below holds just what opening the screen
    // caused.
    stats_test::clearSent();
    ChallengeHomeDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), kavren::kDialogZOrder);
    // Both flags are off, which leaves the back button as the way out; the info and back button
    // test drives the same rule with a real key press and touch.
    EXPECT_FALSE(dialog->isDismissOnTouchOutside());
    EXPECT_FALSE(dialog->isDismissOnBackKey());
    // The order is part of the check: the show event goes out first, then the click event of the
    // tab chosen on opening. The first selection reports the same event as a tap on a tab does.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"Coll_popup_show", "Coll_theme_click"}));
    EXPECT_EQ(paramsOf("Coll_popup_show"), (nlohmann::json{{"from", "home"}}));
    EXPECT_EQ(paramsOf("Coll_theme_click"), (nlohmann::json{{"placement", "CITYSCAPE"}}));

    EXPECT_EQ(dialog->getCurrentChallenge(), active);
    EXPECT_EQ(dialog->getSelectedIndex(), 1);
    ASSERT_NE(dialog->getNoticeBoard(), nullptr);
    EXPECT_EQ(dialog->getNoticeBoard()->getName(), ChallengeHomeDialog::kBoardName);
    EXPECT_EQ(dialog->getNoticeBoard()->getChallenge(), active);
    ASSERT_NE(dialog->getCardList(), nullptr);
    EXPECT_EQ(dialog->getCardList()->getChallenge(), active);
    // Asserted, not just expected, because the next lines index into the vector.
    ASSERT_EQ(dialog->getTabs().size(), 2u);
    EXPECT_FALSE(dialog->getTabs()[0]->isSelected());
    EXPECT_TRUE(dialog->getTabs()[1]->isSelected());
    EXPECT_EQ(dialog->getTabs()[1]->getName(), "tab_1");

    // Running: the step bar, the time background, no lock mask, the countdown to the run's end.
    ChallengeNoticeBoard* board = dialog->getNoticeBoard();
    // The placement test builds on this height: half of 291 is the 145.5 that separates the
    // board's centre from its edges.
    EXPECT_EQ(board->getContentSize(), engine::Size(703, 291));
    ASSERT_NE(board->getProgressBar(), nullptr);
    EXPECT_EQ(board->getProgressBar()->getContentSize(), engine::Size(495, 38));
    EXPECT_FALSE(part(dialog, ChallengeNoticeBoard::kLockMaskName)->isVisible());
    EXPECT_TRUE(part(dialog, ChallengeNoticeBoard::kTimeBackgroundName)->isVisible());
    ASSERT_NE(countDownOf(board), nullptr);
    // A running challenge counts to start plus kRunSeconds, while a waiting one counts to the
    // start itself, so the end time tells the two states apart.
    EXPECT_EQ(countDownOf(board)->getEndTime(), active->_startTime + Challenge::kRunSeconds);
    auto* title = kavren::findChildById<engine::Label>(board, ChallengeNoticeBoard::kTitleName);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "CITYSCAPE");
}

// Recomputes the layout from the safe area downwards, each part from the one above. With t and b
// as the free top and bottom, the board's centre is at t - 285.5, the tab strip's at t - 477, and
// the grid gets a height of t - b - 527.
TEST_F(ChallengeHomeDialogTest, PlacesBoardTabsAndGridBetweenTheSafeTopAndTheBottomBanner) {
    challenge_test::activate(nowSeconds(), {5}, 0);
    ChallengeHomeDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const engine::Rect& safe = kavren::getSafeAreaRect();
    const bool top = kavren::exp::isBannerOnTop();
    const float banner = kavren::exp::getBannerAdHeight();
    // The banner takes its height from one side: from the top when it is shown there, otherwise
    // from the bottom in the next line. Subtracting it on both sides would make the grid too
    // short.
    const float t = safe.getMaxY() - (top ? banner : 0);
    const float b = safe.getMinY() + (top ? 0 : banner);
    ChallengeNoticeBoard* board = dialog->getNoticeBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->getPositionX(), dialog->getContent()->getContentSize().width / 2);
    // The 291.0f keeps the half at 145.5; an integer division would give 145 and miss the position
    // by half a point.
    EXPECT_FLOAT_EQ(board->getPositionY(), t - 140 - 291.0f / 2);
    engine::ui::ListView* tabs = dialog->getTabList();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->getContentSize(), engine::Size(685, 80));
    EXPECT_FLOAT_EQ(tabs->getPositionY(), board->getPositionY() - 291.0f / 2 - 46);
    ChallengeListView* grid = dialog->getCardList();
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(grid->getContentSize().width, 703);
    // Of the amounts taken off, 40 is half the strip's height of 80 and 10 is the gap between
    // strip and grid.
    EXPECT_FLOAT_EQ(grid->getContentSize().height, tabs->getPositionY() - 40 - b - 10);
    // The grid's centre less half its height is its lower edge, which must rest exactly on the
    // free bottom, directly above a bottom banner.
    EXPECT_FLOAT_EQ(grid->getPositionY() - grid->getContentSize().height / 2, b);
}

// With challenge 0 collected, the first one left is challenge 1, so index 1 proves that the
// collected one was skipped. Level 5 is under the 20 needed, which gives the locked look.
TEST_F(ChallengeHomeDialogTest, BelowTheUnlockLevelTheFirstChallengeNotCollectedShowsLocked) {
    completeCollection(0);
    user()->setCurrentLevel(5, false);
    ChallengeHomeDialog* dialog = open(ChallengeHomeDialog::kSourceDone);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(paramsOf("Coll_popup_show"), (nlohmann::json{{"from", "done"}}));
    ASSERT_NE(dialog->getCurrentChallenge(), nullptr);
    EXPECT_EQ(dialog->getCurrentChallenge()->_id, 1);
    EXPECT_EQ(dialog->getSelectedIndex(), 1);
    EXPECT_TRUE(dialog->getTabs()[1]->isSelected());
    auto* text = dynamic_cast<engine::Label*>(part(dialog, ChallengeNoticeBoard::kUnlockTextName));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Complete 20 levels to unlock");
    auto* bar = dynamic_cast<zkui::ProgressBar*>(part(dialog, ChallengeNoticeBoard::kUnlockBarName));
    ASSERT_NE(bar, nullptr);
    // The bar measures levels, not pieces: level 5 of the 20 named in the text above it.
    EXPECT_EQ(bar->getTargetValue(), 5);
    EXPECT_EQ(bar->getMaxValue(), 20);
    EXPECT_TRUE(part(dialog, ChallengeNoticeBoard::kLockMaskName)->isVisible());
    EXPECT_NE(part(dialog, ChallengeNoticeBoard::kLockName), nullptr);
    // A locked board has no start or end to count to and no steps to show, so both the countdown
    // and the step bar must be missing and not merely hidden.
    EXPECT_EQ(part(dialog, ChallengeNoticeBoard::kCountDownName), nullptr);
    EXPECT_EQ(dialog->getNoticeBoard()->getProgressBar(), nullptr);

    // A tap on a locked board opens nothing.
    tick(0.1f);
    // The tap goes to the board itself, the same target that opens the intro once a challenge
    // runs.
    tapNode(dialog->getNoticeBoard());
    EXPECT_TRUE(childrenOf<ChallengePlayDialog>(_scene).empty());
}

TEST_F(ChallengeHomeDialogTest, AnUnlockTextWhoseTranslationDoesNotTakeTheLevelGivesTheEnglishOne) {
    // Language 2 reads the fr.json written below. It is chosen before the extra table folder is
    // set.
    kavren::setLang(2);
    const std::string dir = writablePath() + "event/";
    auto* files = engine::FileUtils::getInstance();
    files->createDirectory(dir + "i18n/");
    // The key is the English text with its %d, and the value has two placeholders, neither of
    // which takes an int.
    ASSERT_TRUE(files->writeStringToFile(R"({"Complete %d levels to unlock": "Finir %s %n"})", dir + "i18n/fr.json"));
    kavren::setExtraStringTableDir(dir);
    // Proves that the odd translation really is in force. Without this the English text at the end
    // could also come from a table that never loaded.
    ASSERT_EQ(kavren::L_STR(ChallengeNoticeBoard::kUnlockKey), "Finir %s %n");
    ChallengeHomeDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    auto* text = dynamic_cast<engine::Label*>(part(dialog, ChallengeNoticeBoard::kUnlockTextName));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Complete 20 levels to unlock");
    // Language and table folder are shared by the whole process, so both go back to their defaults
    // for the tests that follow.
    kavren::setExtraStringTableDir("");
    kavren::setLang(0);
}

// Follows one challenge across its start. The clock jumps to the start time, the countdown ends,
// and the dialog must keep its board object, lay it out for the running state and replace the
// grid.
TEST_F(ChallengeHomeDialogTest, AWaitingChallengeCountsDownToItsStartThenRefreshesIntoTheRunningBoard) {
    // Two hours ahead of the clock, so the state is waiting and stays so through the short ticks
    // before the jump.
    Challenge* active = challenge_test::activate(nowSeconds() + 2 * kHour, {5}, 0);
    ASSERT_NE(active, nullptr);
    ASSERT_EQ(active->getState(), Challenge::kStateWaiting);
    // Copied now, so the later checks compare against the original start even if the refresh
    // touches the challenge.
    const int64_t start = active->_startTime;
    ChallengeHomeDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ChallengeNoticeBoard* board = dialog->getNoticeBoard();
    ASSERT_NE(board, nullptr);
    auto* startsIn = dynamic_cast<engine::Label*>(part(dialog, ChallengeNoticeBoard::kStartsInName));
    ASSERT_NE(startsIn, nullptr);
    EXPECT_EQ(startsIn->getString(), "Starts in");
    EXPECT_TRUE(part(dialog, ChallengeNoticeBoard::kLockMaskName)->isVisible());
    // Mask and time background swap over between the states: waiting shows the mask and hides the
    // background, running does the reverse.
    EXPECT_FALSE(part(dialog, ChallengeNoticeBoard::kTimeBackgroundName)->isVisible());
    ASSERT_NE(countDownOf(board), nullptr);
    EXPECT_EQ(countDownOf(board)->getEndTime(), start);
    EXPECT_EQ(board->getProgressBar(), nullptr);

    // A waiting board opens no intro.
    tick(0.1f);
    tapNode(board);
    EXPECT_TRUE(childrenOf<ChallengePlayDialog>(_scene).empty());

    // Kept only to compare addresses after the refresh; nothing is read through it.
    ChallengeListView* oldGrid = dialog->getCardList();
    stats_test::clearSent();
    // Exactly the start time, the first moment at which the remaining time is zero. Setting the
    // clock does not redraw anything by itself; the tick after it lets the countdown notice.
    setNow(start);
    tick(1.2f);
    EXPECT_EQ(dialog->getNoticeBoard(), board) << "the same board, laid out again";
    EXPECT_EQ(board->getChallenge(), active);
    EXPECT_EQ(part(dialog, ChallengeNoticeBoard::kStartsInName), nullptr);
    EXPECT_FALSE(part(dialog, ChallengeNoticeBoard::kLockMaskName)->isVisible());
    EXPECT_TRUE(part(dialog, ChallengeNoticeBoard::kTimeBackgroundName)->isVisible());
    ASSERT_NE(countDownOf(board), nullptr);
    // The countdown must be armed again with the new end, or the board would stay at zero for the
    // whole run.
    EXPECT_EQ(countDownOf(board)->getEndTime(), start + Challenge::kRunSeconds);
    EXPECT_NE(board->getProgressBar(), nullptr);
    EXPECT_NE(dialog->getCardList(), oldGrid) << "a new grid";
    ASSERT_NE(dialog->getCardList(), nullptr);
    EXPECT_EQ(dialog->getCardList()->getChallenge(), active);
    // The refresh selects the tab again and so reports a theme click, but the screen was not
    // opened anew, so no second show event may appear.
    EXPECT_EQ(eventNames(), std::vector<std::string>{"Coll_theme_click"});

    // Running now: a tap on the board, its step boxes included, opens the intro from the screen.
    tick(0.1f);
    ASSERT_NE(board->getProgressBar()->getRewardIcon(0), nullptr);
    // Aims at an icon inside the step bar instead of the board's empty area, because a child that
    // kept the touch to itself would leave a dead spot on the board.
    tapNode(board->getProgressBar()->getRewardIcon(0));
    auto intros = childrenOf<ChallengePlayDialog>(_scene);
    ASSERT_EQ(intros.size(), 1u);
    EXPECT_EQ(intros[0]->getChallenge(), active);
    EXPECT_EQ(intros[0]->getSource(), ChallengePlayDialog::kSourceHome);
    EXPECT_EQ(intros[0]->getLocalZOrder(), kavren::kDialogZOrder);
}

TEST_F(ChallengeHomeDialogTest, TabsSelectTheirChallengeAndShowItsColour) {
    challenge_test::activate(nowSeconds(), {5}, 0, 0);
    ChallengeHomeDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getTabs().size(), 2u);
    // Tabs and challenges run in parallel: tab i belongs to challenge i.
    for (size_t i = 0; i < 2; ++i) {
        kavren::FlatButton* tab = dialog->getTabs()[i].get();
        Challenge* challenge = dialog->getChallenges()[i].get();
        EXPECT_EQ(tab->getClickBackgroundName(), ChallengeHomeDialog::kTabImage);
        ASSERT_NE(tab->getPressedBackground(), nullptr);
        const engine::Color4B colour = kavren::toColor4B(challenge->_color);
        // Only red, green and blue are compared, as the node's colour has no alpha part. The index
        // in the message tells which tab failed.
        EXPECT_EQ(tab->getPressedBackground()->getColor(), engine::Color3B(colour.r, colour.g, colour.b)) << i;
        EXPECT_EQ(tab->getText(), challenge->getLocalizedName());
        EXPECT_EQ(tab->getClickTextColor(), engine::Color4B(255, 255, 255, 255));
    }
    EXPECT_TRUE(dialog->getTabs()[0]->isSelected());
    // Opening already sent a theme click, so without this the parameters read below could be those
    // of the first selection.
    stats_test::clearSent();
    tick(0.1f);
    tapNode(dialog->getTabs()[1].get());
    EXPECT_EQ(dialog->getSelectedIndex(), 1);
    EXPECT_FALSE(dialog->getTabs()[0]->isSelected());
    EXPECT_TRUE(dialog->getTabs()[1]->isSelected());
    EXPECT_EQ(dialog->getCardList()->getChallenge(), dialog->getChallenges()[1].get());
    EXPECT_EQ(paramsOf("Coll_theme_click"), (nlohmann::json{{"placement", "CITYSCAPE"}}));
    // A tab changes the grid alone. Board and grid may therefore show different challenges, here 0
    // on the board and 1 in the grid.
    EXPECT_EQ(dialog->getNoticeBoard()->getChallenge()->_id, 0) << "the board stays on the current challenge";

    // The catalogue has two entries, so 7 lies well past the end; the call must return before it
    // indexes anything.
    dialog->selectCatalog(7);
    EXPECT_EQ(dialog->getSelectedIndex(), 1) << "an index outside the catalogue changes nothing";
}

TEST_F(ChallengeHomeDialogTest, TheInfoButtonOpensTheRulesAndTheBackButtonReportsAndCloses) {
    challenge_test::activate(nowSeconds(), {5}, 0);
    // One piece on card 0 gives the grid a part card to draw, which is what puts an entry into the
    // card texture cache checked below.
    user()->increaseChallengeProgress(0, 0);
    // The backdrop's fate depends on ASTC support, so the whole visit is played once without it
    // and once with it.
    for (bool astc : {false, true}) {
        SCOPED_TRACE(astc);
        engine::Device::setAstcSupported(astc);
        auto* textures = engine::TextureCache::getInstance();
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(ChallengeCell::kBackground));
        // Registers a loaded picture under the backdrop's key, so the entry surely exists before
        // the screen opens and its absence later means that leaving removed it.
        ASSERT_NE(textures->addImage(&image, ChallengeHomeDialog::kBackground), nullptr);
        ChallengeHomeDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        tick(0.1f);
        EXPECT_GT(CardTextureCache::shared()->size(), 0u) << "the grid's partial card";
        // Held as a string because the dialog is gone by the time the key is looked up again.
        const std::string boardPicture = dialog->getCurrentChallenge()->getBoardBg();
        EXPECT_NE(textures->getTextureForKey(boardPicture), nullptr);

        kavren::test::tapId(dialog, ChallengeHomeDialog::kInfoId);
        auto tips = childrenOf<ChallengeTipsDialog>(_scene);
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0]->getLocalZOrder(), kavren::kDialogZOrder);
        // Taken off directly, so that the back key and the touch after it meet the home screen and
        // not the rules dialog.
        tips[0]->removeFromParent();

        // Neither the back key nor a touch beside everything closes the screen.
        keyBack();
        tap({2, 2});
        tick(0.5f);
        ASSERT_EQ(childrenOf<ChallengeHomeDialog>(_scene).size(), 1u);

        std::vector<int> results;
        // The lambda writes into a local by reference, which works because the dialog closes
        // within this turn of the loop, while the vector is still alive.
        dialog->setCallback([&results](int code) { results.push_back(code); });
        kavren::test::tapId(dialog, ChallengeHomeDialog::kBackId);
        tick(0.1f);
        // One entry, so the callback ran exactly once, with code 0.
        EXPECT_EQ(results, std::vector<int>{0});
        EXPECT_TRUE(childrenOf<ChallengeHomeDialog>(_scene).empty());
        EXPECT_EQ(CardTextureCache::shared()->size(), 0u);
        EXPECT_EQ(textures->getTextureForKey(boardPicture), nullptr) << "the board's picture goes with it";
        // Leaving drops the backdrop when ASTC is not supported and keeps it when it is.
        EXPECT_EQ(textures->getTextureForKey(ChallengeHomeDialog::kBackground) != nullptr, astc);
        // In the turn with ASTC the entry is still cached; removing it keeps it from reaching
        // other tests.
        textures->removeTextureForKey(ChallengeHomeDialog::kBackground);
    }
}

// With no challenges there is nothing to select, so board, tabs and grid stay null and no theme
// click is sent. The dialog must still build, since the player needs its back button to leave.
TEST_F(ChallengeHomeDialogTest, AnEmptyCatalogueShowsTheLayoutAndItsButtonsOnly) {
    manager()->loadCatalogue({{"challenges", nlohmann::json::array()}});
    ChallengeHomeDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(kavren::findChildById(dialog->getContent(), ChallengeHomeDialog::kBackId), nullptr);
    EXPECT_EQ(dialog->getNoticeBoard(), nullptr);
    EXPECT_EQ(dialog->getTabList(), nullptr);
    EXPECT_EQ(dialog->getCardList(), nullptr);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"Coll_popup_show"});
}

// Binding works in both directions: a challenge gives the board its size and children, and null
// takes them away again, back to the state of a board that was never bound.
TEST_F(ChallengeHomeDialogTest, ABoardWithoutAChallengeHasNoSizeAndShowsNothing) {
    auto* board = kavren::make<ChallengeNoticeBoard>(_scene);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getContentSize(), engine::Size::ZERO);
    EXPECT_TRUE(board->getChildren().empty());
    board->bindChallenge(manager()->getChallengeById(0));
    EXPECT_EQ(board->getContentSize(), engine::Size(703, 291));
    board->bindChallenge(nullptr);
    EXPECT_EQ(board->getContentSize(), engine::Size::ZERO);
    EXPECT_TRUE(board->getChildren().empty());
}

// Init needs a layout that parses and contains both buttons; if either is missing, create returns
// null instead of a half-built screen.
TEST_F(ChallengeHomeDialogTest, ALayoutThatDoesNotBuildOrLacksAButtonFailsInit) {
    // The first text is cut off inside its tag, the second lacks the info button and the third
    // lacks the back button.
    const char* layouts[] = {
        "<Container id=\"broken\"",
        "<Container id=\"challenge_home_dialog\" size=\"-1,-1\"><Button id=\"btn_back\" size=\"88,88\"/></Container>",
        "<Container id=\"challenge_home_dialog\" size=\"-1,-1\"><Button id=\"btn_info\" size=\"88,88\"/></Container>",
    };
    auto* files = engine::FileUtils::getInstance();
    // Saved whole, so the search order can be restored exactly, both between the cases and at the
    // end.
    const std::vector<std::string> paths = files->getSearchPaths();
    for (size_t i = 0; i < std::size(layouts); ++i) {
        SCOPED_TRACE(i);
        // A folder for each case gives each layout its own full path, so no case can pick up the
        // file of the one before.
        const std::string dir = writablePath() + "layout_" + std::to_string(i) + "/";
        files->createDirectory(dir + "layout/challenge/");
        ASSERT_TRUE(files->writeStringToFile(layouts[i], dir + ChallengeHomeDialog::kLayout));
        files->setSearchPaths(paths);
        // The folder has to come ahead of the regular ones, or the game's own layout would be
        // found first and init would succeed.
        files->addSearchPath(dir, true);
        EXPECT_EQ(kavren::create<ChallengeHomeDialog>(ChallengeHomeDialog::kSourceHome), nullptr);
    }
    files->setSearchPaths(paths);
    // With the old paths back the same call succeeds, so the nulls above came from the layouts and
    // not from the setup.
    EXPECT_NE(kavren::create<ChallengeHomeDialog>(ChallengeHomeDialog::kSourceHome), nullptr);
}

TEST_F(ChallengeHomeDialogTest, SourcesNameTheirOpener) {
    // Plain numbers pin the values down, and 3 and -1 lie just outside both ends, where the name
    // must be empty.
    const std::pair<int, const char*> cases[] = {{0, "home"}, {1, "game"}, {2, "done"}, {3, ""}, {-1, ""}};
    for (const auto& [source, name] : cases) EXPECT_EQ(ChallengeHomeDialog::sourceName(source), name) << source;
}

}  // namespace
