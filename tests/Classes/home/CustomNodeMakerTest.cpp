// The game's own layout types: each row of the type table builds its node with the attributes it
// reads, strings count only as strings, an unknown or non-string type builds nothing, and a node
// whose set-up fails is left out.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Classes/CoinHud.h"
#include "Classes/CustomNodeMaker.h"
#include "Classes/Daisy.h"
#include "Classes/GameFooter.h"
#include "Classes/MiniEventNoticeBoard.h"
#include "Classes/SpecialGameFooter.h"
#include "Classes/StageIndicator.h"
#include "Classes/ZindlePlayButton.h"
#include "bridge/Melvo.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/NodeMaker.h"
#include "framework/strings/StringTables.h"
#include "tests/Classes/home/HomeTests.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color4B;
using engine::Node;
using nlohmann::json;

// The tests reach the maker by two routes. make() hands it a json element directly, which suits
// elements no layout text could express, such as a number as the type. fromXml() goes through the
// framework's builder, which also applies ids, sizes, places and children. Both work against the
// scene started in SetUp, so that scene must be running before either is called.
class CustomNodeMakerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kavren::loadStrings();
        // A fixed answer for the app's version, so the text of a Version label is known in full:
        // the word from the string table, a space, then "2.4.1".
        setJava(melvo::kMelvoClass, "getVersion", std::string("2.4.1"));
        _scene = runScene();
    }
    // Built by the game's maker straight from the element, as a layout element would be.
    Node* make(const json& element) {
        // The maker hands back a node without a parent, or null. Only a real node is added, so the
        // scene's child count is also the number of nodes make() has built, which the tests of
        // rejected elements rely on when they expect 0.
        Node* node = _maker.makeCustomNode(element);
        if (node) _scene->addChild(node);
        return node;
    }
    // Built from layout text by the framework's builder with the game's types.
    Node* fromXml(const std::string& xml) { return kavren::makeNodeWithXmlData(_scene, xml, json::object()); }

    kavren::CustomNodeMaker _maker;
    engine::Scene* _scene = nullptr;
};

TEST_F(CustomNodeMakerTest, EveryRowBuildsItsNode) {
    // The cast gives null both when nothing was built and when the node has another class, so one
    // check covers both failures.
    EXPECT_NE(dynamic_cast<StageIndicator*>(make({{"type", "StageIndicator"}})), nullptr);
    EXPECT_NE(dynamic_cast<CoinHud*>(make({{"type", "CoinHud"}})), nullptr);
    EXPECT_NE(dynamic_cast<GameFooter*>(make({{"type", "GameFooter"}})), nullptr);
    EXPECT_NE(dynamic_cast<SpecialGameFooter*>(make({{"type", "SpecialGameFooter"}})), nullptr);
    EXPECT_NE(dynamic_cast<Daisy*>(make({{"type", "Daisy"}})), nullptr);
    // This row needs an attribute besides its type: without a text size above 0 the set-up of the
    // label fails and make() returns null.
    EXPECT_NE(dynamic_cast<engine::Label*>(make({{"type", "Version"}, {"textSize", "24"}})), nullptr);
    EXPECT_NE(dynamic_cast<ZindlePlayButton*>(make({{"type", "ZindlePlayButton"}})), nullptr);

    // Through a layout, with its id and children as for any type.
    Node* root = fromXml(R"(<Container id="root"><StageIndicator id="stage"/><CoinHud id="hud"/>
        <GameFooter id="footer" size="750,315"><Daisy id="daisy"/></GameFooter><Version id="version" textSize="24"/>
        <ZindlePlayButton id="play"/></Container>)");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(kavren::findChildById<StageIndicator>(root, "stage"), nullptr);
    EXPECT_NE(kavren::findChildById<CoinHud>(root, "hud"), nullptr);
    auto* footer = kavren::findChildById<GameFooter>(root, "footer");
    ASSERT_NE(footer, nullptr);
    // Searched from the footer and not from the root, so the check holds only if the dog was built
    // beneath the footer.
    EXPECT_NE(kavren::findChildById<Daisy>(footer, "daisy"), nullptr);
    EXPECT_NE(kavren::findChildById<engine::Label>(root, "version"), nullptr);
    EXPECT_NE(kavren::findChildById<ZindlePlayButton>(root, "play"), nullptr);
}

TEST_F(CustomNodeMakerTest, TypesNobodyKnowsOrThatAreNoTextBuildNothing) {
    // Names are matched with their case, so "daisy" is unknown although "Daisy" is a type. The
    // array and the object contain a valid name but are not strings themselves. The last two
    // entries are not objects at all, so the maker has to cope with an element in which no key can
    // be looked up.
    const json cases[] = {
        {{"type", "NoSuchType"}},
        {{"type", "daisy"}},
        {{"type", 5}},
        {{"type", json::array({"Daisy"})}},
        {{"type", {{"name", "Daisy"}}}},
        {{"type", nullptr}},
        json::object(),
        json("Daisy"),
        json(),
    };
    for (const json& c : cases) EXPECT_EQ(make(c), nullptr) << c.dump();
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
}

TEST_F(CustomNodeMakerTest, VersionShowsTheLocalisedWordAndTheAppsVersion) {
    // Colours are written with alpha first: "#ff102030" gives alpha ff, then red 10, green 20 and
    // blue 30. A colour that is a number or cannot be read leaves the label white and does not
    // make the set-up fail. A size may end in a unit, so "28px" reads as 28.
    struct Case {
        const char* what;
        json element;
        float size;
        Color4B colour;
    } cases[] = {
        {"text size and colour", {{"textSize", "30"}, {"textColor", "#ff102030"}}, 30, Color4B(0x10, 0x20, 0x30, 0xff)},
        {"a size with a unit", {{"textSize", "28px"}}, 28, Color4B::WHITE},
        {"a colour given as a number", {{"textSize", "24"}, {"textColor", 255}}, 24, Color4B::WHITE},
        {"a colour that is no colour", {{"textSize", "24"}, {"textColor", "red"}}, 24, Color4B::WHITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json element = c.element;
        // Added here so that the rows list only the attributes that differ.
        element["type"] = "Version";
        auto* label = dynamic_cast<engine::Label*>(make(element));
        ASSERT_NE(label, nullptr);
        // The first check ties the word to the table entry "VERSION". The second pins the text
        // itself, since a lookup that returned a wrong word would do so on both sides of the first
        // and pass unnoticed.
        EXPECT_EQ(label->getString(), kavren::L_STR("VERSION") + " 2.4.1");
        EXPECT_EQ(label->getString(), "Version 2.4.1");
        EXPECT_FLOAT_EQ(kavren::getFontSize(label), c.size);
        EXPECT_EQ(label->getTextColor(), c.colour);
        EXPECT_EQ(label->getParent(), _scene) << "made without a parent, placed by the builder";
    }
}

TEST_F(CustomNodeMakerTest, DaisyReadsItsPlaceAndAnimationOnlyFromText) {
    // What each animation plays on a dog of the same place, for comparison.
    auto reference = [](Daisy::Place place, int animation) {
        // The reference dog gets its place and animation through direct calls, without the maker,
        // so the expected animation names need not be repeated here. With -1 play() is not called,
        // which leaves the dog as it was created.
        auto* dog = kavren::create<Daisy>(place);
        if (animation >= 0) dog->play(static_cast<Daisy::Animation>(animation));
        return home_test::playing(dog);
    };
    // The layout's names differ from the enum's: "levelWinLoop" selects kAnimGameDoneLoop and
    // "specialDone" selects kAnimSpecialDoneLoop. Place and animation are read separately, so the
    // unknown "logoLoop" plays nothing while the place "logo" still counts. Numbers are ignored
    // for both, which leaves the level dog with nothing playing.
    struct Case {
        const char* what;
        json element;
        Daisy::Place place;
        int animation;  // -1: nothing plays
    } cases[] = {
        {"no place: the level dog", json::object(), Daisy::kPlaceGame, -1},
        {"idle", {{"animation", "idle"}}, Daisy::kPlaceGame, Daisy::kAnimIdle},
        {"level win loop", {{"place", "levelWin"}, {"animation", "levelWinLoop"}}, Daisy::kPlaceLevelWin,
         Daisy::kAnimGameDoneLoop},
        {"special done", {{"place", "specialDone"}, {"animation", "specialDone"}}, Daisy::kPlaceSpecialDone,
         Daisy::kAnimSpecialDoneLoop},
        {"another name", {{"place", "logo"}, {"animation", "logoLoop"}}, Daisy::kPlaceLogo, -1},
        {"an animation given as a number", {{"animation", 0}}, Daisy::kPlaceGame, -1},
        {"a place given as a number", {{"place", 3}}, Daisy::kPlaceGame, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json element = c.element;
        element["type"] = "Daisy";
        auto* dog = dynamic_cast<Daisy*>(make(element));
        ASSERT_NE(dog, nullptr);
        EXPECT_EQ(dog->getPlace(), c.place);
        EXPECT_EQ(home_test::playing(dog), reference(c.place, c.animation));
        // Equality alone would also pass if neither dog played anything, so this makes sure that
        // something plays in just the rows that name a known animation.
        EXPECT_EQ(home_test::playing(dog).empty(), c.animation < 0);
    }
}

TEST_F(CustomNodeMakerTest, TheSpecialFooterIsAWhiteBarWithTheLayoutsSizeAndDog) {
    Node* root = fromXml(R"(<Container><SpecialGameFooter id="special_footer" size="750,315">
        <Daisy id="daisy"/></SpecialGameFooter></Container>)");
    ASSERT_NE(root, nullptr);
    auto* footer = kavren::findChildById<SpecialGameFooter>(root, "special_footer");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->getContentSize(), engine::Size(750, 315)) << "the common keys apply";
    EXPECT_EQ(footer->getFillColor(), Color4B(255, 255, 255, 255));
    EXPECT_NE(kavren::findChildById<Daisy>(footer, "daisy"), nullptr) << "children are built inside it";
}

TEST_F(CustomNodeMakerTest, TheEventBoardIsMadeWithoutAParentAndPlacedByTheLayout) {
    Node* root = fromXml(R"(<Container id="root" size="1080,600"><EventBoard id="board" anchor="0.5,0.5"
        align="bottom" offset="0,100"/><Container id="after"/></Container>)");
    ASSERT_NE(root, nullptr);
    auto* board = kavren::findChildById<MiniEventNoticeBoard>(root, "board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getParent(), root) << "the layout adds it";
    // The layout gives no size for the board, so these numbers are the board's own.
    EXPECT_EQ(board->getContentSize(), engine::Size(683, 110));
    // The parent is 1080 wide, and an align of "bottom" alone still centres the board across it:
    // 1080 / 2 = 540. With the anchor in the middle, resting on the bottom edge puts y at 110 / 2
    // = 55, and the offset adds 100, which makes 155.
    EXPECT_EQ(board->getPosition(), engine::Vec2(540, 155));
    EXPECT_EQ(board->getShownLayout(), MiniEventNoticeBoard::kLayoutLocked) << "no event in play";
    EXPECT_NE(kavren::findChildById(root, "after"), nullptr) << "the rest of the layout is built";
}

TEST_F(CustomNodeMakerTest, ThePlayButtonTakesTheFrameworkButtonsAttributes) {
    Node* root = fromXml(R"(<ZindlePlayButton id="play" text="LEVEL %d" textSize="56" clickInnerOffset="0,-6"
        size="502,178" bg="home/btn_home" bgRect="52,34,2,2"/>)");
    // The button is the root of this layout, so it is cast directly and not looked up by id.
    auto* play = dynamic_cast<ZindlePlayButton*>(root);
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->getLabel(), nullptr);
    // The text is taken as it stands, with "%d" still in it. Putting a number in is left to
    // whoever uses the button.
    EXPECT_EQ(play->getLabel()->getString(), "LEVEL %d");
    EXPECT_FLOAT_EQ(kavren::getFontSize(play->getLabel()), 56);
    EXPECT_EQ(play->getClickInnerOffset(), engine::Vec2(0, -6));
    EXPECT_EQ(play->getContentSize(), engine::Size(502, 178));
    EXPECT_NE(play->getNormalBackground(), nullptr);
}

TEST_F(CustomNodeMakerTest, ANodeWhoseSetUpFailsIsLeftOut) {
    // A size that is no text reads 0, absent reads 0: no label is made at size 0.
    const json elements[] = {
        {{"type", "Version"}, {"textSize", 30}},
        {{"type", "Version"}, {"textSize", "0"}},
        {{"type", "Version"}},
    };
    for (const json& e : elements) EXPECT_EQ(make(e), nullptr) << e.dump();
    EXPECT_EQ(_scene->getChildrenCount(), 0u);
    // The failing label has a child and is followed by a sibling, to show how far the failure
    // reaches: the child goes with its parent, the sibling is still built.
    Node* root = fromXml(R"(<Container id="root"><Version id="version" textSize="0"><Container id="inside"/></Version>
        <StageIndicator id="stage"/></Container>)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(kavren::findChildById(root, "version"), nullptr);
    EXPECT_EQ(kavren::findChildById(root, "inside"), nullptr);
    EXPECT_NE(kavren::findChildById<StageIndicator>(root, "stage"), nullptr) << "the rest of the layout is built";
}

}  // namespace
