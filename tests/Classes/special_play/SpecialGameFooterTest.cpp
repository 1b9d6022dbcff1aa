// The special footer built from the play layout, driven as the special play scene drives it:
// thumbnails in clue order with the found ones behind, most recent first, after finds, after a
// rebind and after a retry; slot places and the glide into them; the landing place and its
// scroll; the bar; the streamer's tint and its label's width limit; and the thumbnail itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Daisy.h"
#include "Classes/GameScene.h"
#include "Classes/SpecialGameFooter.h"
#include "Classes/SpecialPuzzleData.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "tests/Classes/special_play/SpecialPlayFixture.h"

namespace special_play_test {
namespace {

using engine::Size;
using engine::Vec2;

// Builds the footer from its layout and plays finds on it, checking the order, place and look of
// the thumbnails. The game data holds which clues were found and in what order; the footer reads
// it in bindData and again when a clue lands. A find therefore goes through the data first, then
// getDestPosition for the scroll, then onTreasureReachDest for the found look and the new order.
// Ticks move the clock by hand, so scrolls and glides can be checked at chosen moments.
class SpecialGameFooterTest : public SpecialPlayTest {
protected:
    void SetUp() override {
        SpecialPlayTest::SetUp();
        kavren::loadStrings();
        _scene = runScene();
    }
    // The footer of a freshly built play layout, bound to `data`.
    SpecialGameFooter* footer(SpecialGameData* data) {
        // The layout takes its height from outside, as text. The checks on the streamer and the
        // bar count down from this same 315.
        engine::Node* root =
            kavren::makeNodeWithXml(_scene, "layout/special/scene_special_game.xml", {{"footer_height", "315.000000"}});
        // A layout that can't be built gives null here, which is why the tests assert the footer
        // before using it.
        auto* bar = root ? kavren::findChildById<SpecialGameFooter>(root, "footer") : nullptr;
        if (bar) bar->bindData(data);
        return bar;
    }
    // A thumbnail's tag is its clue's position and doesn't change when the thumbnail moves. The
    // tags read from left to right therefore show the current order.
    static std::vector<int> order(SpecialGameFooter* bar) {
        std::vector<int> tags;
        for (engine::ui::Widget* item : bar->getListView()->getItems()) tags.push_back(item->getTag());
        return tags;
    }
    static std::vector<bool> foundFlags(SpecialGameFooter* bar) {
        std::vector<bool> flags;
        for (engine::ui::Widget* item : bar->getListView()->getItems())
            flags.push_back(dynamic_cast<SpecialTreasureListItem*>(item)->isFound());
        return flags;
    }
    // A find as the scene makes it: the play counts it, the clue flies to its thumbnail and lands.
    void find(SpecialGameFooter* bar, int position) {
        // The order of these calls matters. The data must know the find before the landing,
        // because the new order is worked out from it. The 0.5 s let the scroll started by
        // getDestPosition end before the thumbnail is marked found.
        _data->onFound(position);
        bar->getDestPosition(position);
        tick(0.5f);
        bar->onTreasureReachDest(position);
    }
    // `reordered`: a reorder has set every thumbnail's z order to its place.
    static void expectInSlots(SpecialGameFooter* bar, bool reordered = false) {
        const auto& items = bar->getListView()->getItems();
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE("place " + std::to_string(i));
            const Vec2 slot = bar->getTreasureItemPosition(static_cast<int>(i));
            // The first slot's centre is at 20 + 51 = 71, and each further one lies 102 + 32 = 134
            // to the right, so the second is at 205.
            EXPECT_NEAR(slot.x, 20 + 102 * (static_cast<float>(i) + 0.5f) + 32 * static_cast<float>(i), 1e-3);
            EXPECT_NEAR(items.at(i)->getPositionX(), slot.x, 1e-3);
            EXPECT_NEAR(items.at(i)->getPositionY(), slot.y, 1e-3);
            // Z orders are compared only on request, because a list that was just bound has not
            // been through a reorder.
            if (reordered) {
                EXPECT_EQ(items.at(i)->getLocalZOrder(), static_cast<int>(i));
            }
        }
    }

    engine::Scene* _scene = nullptr;
};

TEST_F(SpecialGameFooterTest, TheLayoutGivesTheWhiteBarItsSizeDogListAndBar) {
    SpecialGameData* data = playOfClues(4);
    // The find happens before the footer exists, so the bar must start at 1 of 4. Clue 3 belongs
    // at the end both by number and as a found one, so the order looks untouched.
    data->onFound(3);
    SpecialGameFooter* bar = footer(data);
    ASSERT_NE(bar, nullptr);
    const float visibleWidth = director()->getVisibleSize().width;
    EXPECT_EQ(bar->getContentSize(), Size(visibleWidth, 315));
    EXPECT_EQ(bar->getFillColor(), engine::Color4B(255, 255, 255, 255));
    ASSERT_NE(bar->getDog(), nullptr);
    EXPECT_EQ(bar->getDog(), kavren::findChildById<Daisy>(bar, "daisy"));
    engine::ui::ListView* list = bar->getListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), bar);
    EXPECT_EQ(list->getPosition(), Vec2(0, GameScene::safeBottom() + 30));
    EXPECT_EQ(list->getContentSize(), Size(visibleWidth, 190));
    EXPECT_EQ(list->getDirection(), engine::ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_TRUE(list->isBounceEnabled());
    ASSERT_NE(bar->getProgressBar(), nullptr);
    EXPECT_EQ(bar->getProgressBar()->getTargetValue(), 1);
    EXPECT_EQ(bar->getProgressBar()->getMaxValue(), 4);
    const engine::Rect barBox = bar->getProgressBar()->getBoundingBox();
    EXPECT_NEAR(bar->getProgressBar()->getPositionX(), visibleWidth / 2 + visibleWidth * 0.28f, 1e-3);
    // The bar's top edge is 37 below the footer's top, at 278.
    EXPECT_NEAR(barBox.getMaxY(), 315 - 37, 1e-3);
    EXPECT_EQ(order(bar), (std::vector<int>{0, 1, 2, 3}));
    expectInSlots(bar);
}

TEST_F(SpecialGameFooterTest, FoundThumbnailsGoBehindMostRecentFirstAndARebindBuildsTheSameOrder) {
    playOfClues(5);
    SpecialGameFooter* bar = footer(_data.get());
    ASSERT_NE(bar, nullptr);
    engine::ui::ListView* list = bar->getListView();
    zkui::ProgressBar* progress = bar->getProgressBar();
    engine::Sprite* streamer = bar->getStreamer();

    find(bar, 2);
    // Clue 2 goes behind the four that are still hidden. When clue 0 follows, it goes in front of
    // clue 2, as the more recent find, and not to the very end.
    EXPECT_EQ(order(bar), (std::vector<int>{0, 1, 3, 4, 2}));
    tick(0.5f);
    find(bar, 0);
    EXPECT_EQ(order(bar), (std::vector<int>{1, 3, 4, 0, 2}));
    // The moved thumbnails wait 0.28 s, then glide for 0.2 s; the list itself does not rearrange.
    tick(0.27f);
    // getItem goes by clue and getTreasureItemPosition by place. Clue 0 now belongs to place 3,
    // but after 0.27 s it still stands at place 0, where it was before this find.
    EXPECT_NEAR(bar->getItem(0)->getPositionX(), bar->getTreasureItemPosition(0).x, 1e-3);
    EXPECT_NEAR(bar->getItem(1)->getPositionX(), bar->getTreasureItemPosition(1).x, 1e-3);
    // 0.27 + 0.22 = 0.49 s, just past the 0.48 s that the wait and the glide take together.
    tick(0.22f);
    expectInSlots(bar, true);
    // Clue 4 is already the last hidden one, right before the found 0 and 2. As the newest find it
    // belongs exactly there, so the order doesn't change, only its look.
    find(bar, 4);
    tick(0.5f);
    EXPECT_EQ(order(bar), (std::vector<int>{1, 3, 4, 0, 2}));
    EXPECT_EQ(foundFlags(bar), (std::vector<bool>{false, false, true, true, true}));
    expectInSlots(bar, true);
    EXPECT_EQ(progress->getTargetValue(), 3);
    EXPECT_EQ(progress->getMaxValue(), 5);

    bar->bindData(_data.get());
    EXPECT_EQ(order(bar), (std::vector<int>{1, 3, 4, 0, 2})) << "rebinding the same state";
    EXPECT_EQ(foundFlags(bar), (std::vector<bool>{false, false, true, true, true}));
    // Binding puts the thumbnails straight into their slots, with no glide to wait for.
    expectInSlots(bar);
    EXPECT_EQ(bar->getListView(), list) << "list, bar and streamer are built once";
    EXPECT_EQ(bar->getProgressBar(), progress);
    EXPECT_EQ(bar->getStreamer(), streamer);

    // A footer that saw none of the finds shows the same order, so the history of finds lives in
    // the data and not in the footer.
    SpecialGameFooter* fresh = footer(_data.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(order(fresh), (std::vector<int>{1, 3, 4, 0, 2})) << "a new footer on that state";

    _data->retry();
    // The footer doesn't follow a retry by itself; it has to be bound again to show the cleared
    // state.
    bar->bindData(_data.get());
    EXPECT_EQ(order(bar), (std::vector<int>{0, 1, 2, 3, 4})) << "a retry puts every clue back";
    EXPECT_EQ(foundFlags(bar), std::vector<bool>(5, false));
    EXPECT_EQ(progress->getTargetValue(), 0);
}

TEST_F(SpecialGameFooterTest, TheLastClueAtTheFrontLandsWithoutAnyThumbnailMoving) {
    playOfClues(3);
    SpecialGameFooter* bar = footer(_data.get());
    ASSERT_NE(bar, nullptr);
    find(bar, 1);
    tick(0.5f);
    find(bar, 2);
    tick(0.5f);
    // After clue 1 the order is 0, 2, 1. Clue 2 then already stands in front of clue 1, so that
    // find changes nothing. The same holds for clue 0 at the front below.
    EXPECT_EQ(order(bar), (std::vector<int>{0, 2, 1}));
    find(bar, 0);
    EXPECT_EQ(order(bar), (std::vector<int>{0, 2, 1}));
    // Checked right after the landing, without a tick, so that even a glide still in its waiting
    // time would be counted.
    for (engine::ui::Widget* item : bar->getListView()->getItems())
        EXPECT_EQ(item->getNumberOfRunningActions(), 0u) << "thumbnail " << item->getTag();
    EXPECT_EQ(foundFlags(bar), std::vector<bool>(3, true));
    EXPECT_EQ(bar->getProgressBar()->getTargetValue(), 3);
}

TEST_F(SpecialGameFooterTest, TheLandingPlaceIsWhereTheScrollBringsTheThumbnail) {
    // Twelve thumbnails need 20 + 12 * 102 + 11 * 32 = 1596 units.
    playOfClues(12);  // a list longer than the screen
    SpecialGameFooter* bar = footer(_data.get());
    ASSERT_NE(bar, nullptr);
    engine::ui::ListView* list = bar->getListView();
    const Vec2 start = list->getInnerContainerPosition();

    // An unknown clue gives the zero point and has no side effects. In particular bounce stays on,
    // since no landing would follow to turn it on again.
    EXPECT_EQ(bar->getDestPosition(40), Vec2()) << "no thumbnail of that clue";
    tick(0.5f);
    EXPECT_EQ(list->getInnerContainerPosition(), start) << "and no scroll";
    EXPECT_TRUE(list->isBounceEnabled());

    _data->onFound(5);
    // The list is moved to the end of its scroll, the thumbnail's place is read, and the list is
    // put back before the real scroll begins. The flying clue thus gets a target that is right
    // when it arrives, not when it sets out.
    const Vec2 dest = bar->getDestPosition(5);
    EXPECT_EQ(list->getInnerContainerPosition(), start) << "the jump was only to measure";
    EXPECT_FALSE(list->isBounceEnabled()) << "no bounce while the clue flies";
    tick(0.46f);
    SpecialTreasureListItem* thumb = bar->getItem(5);
    // (51, 51) is the middle of a 102 wide thumbnail. It is compared in world coordinates because
    // the scroll moves the container and leaves the thumbnail's own position alone.
    const Vec2 centre = thumb->convertToWorldSpace(Vec2(51, 51));
    EXPECT_NEAR(centre.x, dest.x, 1e-2);
    EXPECT_NEAR(centre.y, dest.y, 1e-2);
    EXPECT_NEAR(centre.x, list->convertToWorldSpace(Vec2(list->getContentSize().width / 2, 0)).x, 1e-2)
        << "the thumbnail stands at the list's middle";
    // Landing turns bounce back on, so a getDestPosition for a known clue must be followed by this
    // call or the list stays without bounce.
    bar->onTreasureReachDest(5);
    EXPECT_TRUE(list->isBounceEnabled()) << "back on when it lands";
    EXPECT_TRUE(thumb->isFound());
}

struct StreamerCase {
    const char* what;
    // Tells a puzzle without a catalogue from one whose catalogue has no colour; both end up with
    // a black streamer.
    bool catalogue;
    engine::Color4B colour;
    engine::Color3B tint;
};

TEST_F(SpecialGameFooterTest, TheStreamerTakesTheCatalogueColourAndStandsAtTheTopLeft) {
    const StreamerCase cases[] = {
        {"a catalogue colour", true, {10, 200, 30, 255}, {10, 200, 30}},
        {"a catalogue without a colour", true, {0, 0, 0, 0}, {0, 0, 0}},
        {"no catalogue", false, {}, {0, 0, 0}},
    };
    for (const StreamerCase& c : cases) {
        SCOPED_TRACE(c.what);
        playOfClues(2);
        if (c.catalogue) {
            auto catalogue = engine::adoptRef(new SpecialPuzzleCatalog());
            catalogue->color = c.colour;
            // The catalogue has to be in place before the footer is built below, since the tint is
            // taken from it then.
            _puzzle->catalog = catalogue;
        }
        SpecialGameFooter* bar = footer(_data.get());
        ASSERT_NE(bar, nullptr);
        engine::Sprite* streamer = bar->getStreamer();
        ASSERT_NE(streamer, nullptr);
        EXPECT_EQ(streamer->getColor(), c.tint);
        const engine::Rect box = streamer->getBoundingBox();
        EXPECT_NEAR(box.getMinX(), 28, 1e-3);
        // The top edge is at 323, so the streamer sticks out 8 units above the footer.
        EXPECT_NEAR(box.getMaxY(), 315 + 8, 1e-3);
    }
}

TEST_F(SpecialGameFooterTest, TheStreamerWordNeverExceeds126Units) {
    struct Case {
        const char* what;
        const char* text;  // null: the English table's "SPECIAL"
        bool shrunk;
    };
    // The case without its own text has to come first. A string folder set by a later case stays
    // in force for the rest of the loop and would replace the built-in word.
    const Case cases[] = {{"the English word", nullptr, true},  // wider than 126 in the fallback bold font
                          {"a short translation", "SPÉ", false},
                          {"a long translation", "SPECIAL SPECIAL SPECIAL", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text) {
            // An English table laid over the built-in one, as a downloaded string folder is.
            const std::string folder = writablePath() + "strings_" + std::to_string(&c - cases) + "/";
            // The folder name ends in the case's index, so the two translations don't overwrite
            // each other's table.
            engine::FileUtils::getInstance()->createDirectory(folder + "i18n/");
            writeFile(folder + "i18n/en.json", nlohmann::json({{"SPECIAL", c.text}}).dump());
            kavren::setExtraStringTableDir(folder);
        }
        SpecialGameFooter* bar = footer(playOfClues(1));
        ASSERT_NE(bar, nullptr);
        engine::Label* label = nullptr;
        for (engine::Node* child : bar->getStreamer()->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child)) label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text ? c.text : "SPECIAL");
        const float width = label->getContentSize().width;
        if (c.shrunk) {
            // The content size doesn't include the scale, so it must exceed 126 for the case to
            // test anything. A word 180 wide would need a scale of 0.7.
            ASSERT_GT(width, 126);
            EXPECT_NEAR(width * label->getScale(), 126, 1e-3);
        } else {
            ASSERT_LE(width, 126);
            // A short word keeps its size: the limit shrinks text but doesn't stretch it to 126.
            EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
        }
        const Size streamer = bar->getStreamer()->getContentSize();
        EXPECT_NEAR(label->getPositionX(), streamer.width / 2, 1e-3);
        EXPECT_NEAR(label->getPositionY(), streamer.height / 2 + 5, 1e-3);
    }
}

TEST_F(SpecialGameFooterTest, AThumbnailFitsItsClueAndTakesTheFoundLook) {
    for (bool colour : {false, true}) {
        SCOPED_TRACE(colour ? "colour" : "grey");
        SpecialGameData* data = playOfClues(1, colour);
        SpecialPuzzleData* package = data->getPuzzleData();
        auto* thumb = kavren::create<SpecialTreasureListItem>(0.5f, package->getListClueSpriteFrames(0),
                                                              package->getListClueColorSpriteFrames(0));
        ASSERT_NE(thumb, nullptr);
        // The thumbnail is not added to a parent, so this reference keeps it alive for the checks.
        engine::RefPtr<SpecialTreasureListItem> held(thumb);
        // At scale 0.5 the 102 wide thumbnail measures 51, and its middle, where clue and sparkle
        // sit, is at 25.5.
        EXPECT_EQ(thumb->getContentSize(), Size(51, 51));
        // The tighter side decides: 82 / 24 is about 3.42 and 82 / 20 is 4.1, so the width sets
        // the scale. Halved, that is about 1.71. The larger factor would push the clue out of the
        // square.
        EXPECT_FLOAT_EQ(thumb->getClueSprite()->getScale(), 0.5f * 82 / 24) << "the 24 x 20 clue fitted into 82 x 82";
        EXPECT_EQ(thumb->getClueSprite()->getPosition(), Vec2(25.5f, 25.5f));
        EXPECT_FLOAT_EQ(thumb->getBackground()->getScale(), 0.5f);
        EXPECT_NE(thumb->getBackground()->getTexture()->getPath().find("game/clue_bg_nor.png"), std::string::npos);
        EXPECT_FALSE(thumb->isFound());

        thumb->onFound();
        EXPECT_TRUE(thumb->isFound());
        EXPECT_NE(thumb->getBackground()->getTexture()->getPath().find("game/clue_bg_found.png"), std::string::npos);
        // 102 of 255 is 40 percent, so a found clue is dimmed but still visible.
        EXPECT_EQ(thumb->getClueSprite()->getOpacity(), 102);
        kavren::SpineAnimation* sparkle = nullptr;
        // The sparkle is looked for among the children because it is added by onFound.
        for (engine::Node* child : thumb->getChildren())
            if (auto* s = dynamic_cast<kavren::SpineAnimation*>(child)) sparkle = s;
        ASSERT_NE(sparkle, nullptr);
        EXPECT_EQ(sparkle->getSkeletonFile(), "spine/item_found.json");
        EXPECT_EQ(sparkle->getPosition(), Vec2(25.5f, 25.5f));
        EXPECT_FLOAT_EQ(sparkle->getScale(), 0.5f);
        EXPECT_EQ(thumb->getClueSprite()->isFrameDisplayed(package->getListClueColorSpriteFrames(0)), colour)
            << "a colour clue shows its colour version";
    }
    EXPECT_EQ(kavren::create<SpecialTreasureListItem>(1.0f, nullptr, nullptr), nullptr) << "no clue frame";
}

}  // namespace
}  // namespace special_play_test
