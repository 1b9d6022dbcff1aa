// Building node trees from layouts: the chain of links, the common keys, children and their
// pseudo-types, rows and columns, and what a failing element leaves behind.
#include <string>
#include <utility>
#include <vector>

#include "Classes/CustomNodeMaker.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/Widget.h"
#include "framework/base/Kavren.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/LayoutLinks.h"
#include "tests/framework/layout/LayoutTestMaker.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;
using nlohmann::json;

constexpr const char* kBox = "layout/box100x50.png";  // 100 x 50
constexpr const char* kBg = "layout/bg40x30.png";     // 40 x 30

// Each test gets a fresh _root as the parent to build into. The Node pointers that tests hold are
// not owned by them: the nodes stay alive because the tree under _root holds them.
class NodeMakerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _root = Node::create();
    }
    // Links set by a test capture its locals: they must not outlive it.
    void TearDown() override {
        resetLayoutLinks();
        EngineTest::TearDown();
    }
    // The maker lives only for this call, which is enough because the finished node belongs to
    // _root. A result of nullptr means nothing was built, so callers check it before use.
    Node* build(const std::string& xml, const json& params = json::object()) {
        test::LayoutTestMaker maker;
        return makeNodeWithXmlData(_root, xml, params, maker);
    }
    Node* byId(const std::string& id) { return findChildById(_root, id); }

    // A counted reference, since Node::create() alone leaves the root to the autorelease pool.
    engine::RefPtr<Node> _root;
};

TEST_F(NodeMakerTest, BuildsTreeFromFileWithParameters) {
    test::LayoutTestMaker maker;
    // Parameters are passed as text, numbers included, as attribute values are. The width 300 and
    // the scale 0.5 checked below come from here.
    Node* panel = makeNodeWithXml(_root, "layout/panel.xml",
                                  json{{"w", "300"}, {"icon", kBox}, {"iconScale", "0.5"}}, maker);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), _root.get());
    EXPECT_EQ(panel->getName(), "panel");
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    auto* icon = findChildById<engine::Sprite>(panel, "icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getResourceName(), kBox);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.5f);
    // The image is 100 x 50, so at scale 0.5 it covers 50 x 25. Half of that is 25 from the left
    // edge and 12.5 below the top of the 200 high panel.
    EXPECT_EQ(icon->getPosition(), Vec2(25, 200 - 12.5f));
    ASSERT_NE(findChildById(panel, "tail"), nullptr);
    EXPECT_EQ(findChildById(panel, "tail")->getPosition(), Vec2(290, 0));
}

TEST_F(NodeMakerTest, RootWithoutParentIsAutoreleasedForTheCaller) {
    test::LayoutTestMaker maker;
    // Without a parent no tree holds the node, so the RefPtr has to take its reference before the
    // pool drains in tick(0). A raw pointer would dangle after that.
    engine::RefPtr<Node> kept = makeNodeWithXmlData(nullptr, R"(<Container id="c"/>)", json::object(), maker);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getParent(), nullptr);
    tick(0);  // the pool drains; our reference keeps it
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

TEST_F(NodeMakerTest, NothingIsBuiltFromBadInput) {
    test::LayoutTestMaker maker;
    // All six builds run while this array is initialised, before the loop starts. The child count
    // after the loop therefore covers every case: a failed build must not leave a partial tree
    // under _root, such as the Container inside Mystery.
    struct Case {
        const char* name;
        Node* got;
    } cases[] = {
        {"missing file", makeNodeWithXml(_root, "layout/none.xml", json::object(), maker)},
        {"malformed file", makeNodeWithXml(_root, "layout/broken.xml", json::object(), maker)},
        {"malformed text", build("<Container><Sprite></Container>")},
        {"empty text", build("")},
        {"unknown root type", build(R"(<Mystery><Container id="inner"/></Mystery>)")},
        {"text-only root", build(R"(<Text/>)")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, nullptr) << c.name;
    EXPECT_EQ(_root->getChildrenCount(), 0u);
}

TEST_F(NodeMakerTest, GameMakerBuildsNothingForAnUnknownType) {
    // A type neither the game's table nor the others name logs and builds nothing.
    engine::LogCapture log;
    // No maker is passed here, unlike in the other tests, so the call uses its default one and the
    // game's own element table is consulted.
    EXPECT_EQ(makeNodeWithXmlData(_root, R"(<NoSuchType id="x"/>)", json::object()), nullptr);
    EXPECT_EQ(findElementType(CustomNodeMaker::gameElementTypes(), "NoSuchType"), nullptr);
    // The counterpart of the lookup above: it shows that the table does find a type it holds, so
    // the nullptr for NoSuchType is not the result of an empty table.
    EXPECT_NE(findElementType(CustomNodeMaker::gameElementTypes(), "Daisy"), nullptr);
    EXPECT_EQ(_root->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("NoSuchType"));
}

std::vector<std::string> gKitAsked;

// A kit row that records what reached it; only "KitThing" makes a node.
Node* buildRecordedKitElement(NodeMaker&, Node* parent, const json& e) {
    // Recorded before the type is judged, so a type that wrongly gets here shows up in the list
    // even though no node is made for it.
    gKitAsked.push_back(elementType(e));
    EXPECT_NE(parent, nullptr);
    // Returning nullptr for Sprite gives a second sign of a wrong order: if the kit were asked
    // first, the test would also find no node with the id "s".
    return elementType(e) == "KitThing" ? Node::create() : nullptr;
}

TEST_F(NodeMakerTest, KitLinkComesBetweenGameAndFrameworkTypes) {
    // "Sprite" is also a type of the test maker (the first link): it must never reach the kit.
    static constexpr ElementType kKit[] = {{"KitThing", &buildRecordedKitElement},
                                           {"Sprite", &buildRecordedKitElement}};
    // The installed tables outlive a single test, so the current ones are kept here to be put back
    // after the build.
    const auto game = installedGameTypes();
    const auto kit = installedKitTypes();
    installElementTables(game, kKit);
    gKitAsked.clear();
    Node* c = build(R"(<Container><KitThing id="k" size="5,5"/><Sprite id="s" src="layout/box100x50.png"/></Container>)");
    // Restored before the first ASSERT: a failing ASSERT returns from the test at once and would
    // leave kKit installed for the tests that follow.
    installElementTables(game, kit);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(byId("k"), nullptr);
    // The kit function returns a bare node and never reads "size", so 5 x 5 shows that the common
    // keys are applied to kit nodes after they are made.
    EXPECT_EQ(byId("k")->getContentSize(), Size(5, 5));
    ASSERT_NE(byId("s"), nullptr);
    // The test maker's own types never reach the kit.
    EXPECT_EQ(gKitAsked, std::vector<std::string>{"KitThing"});
}

// The visible size is 750 x 1625 here. A -1 stands for the full extent on its axis, a percentage
// for a share of it (50% of 1625 is 812.5), and a missing second number leaves the height at 0.
TEST_F(NodeMakerTest, SizeReadsPairsPercentAndFullScreen) {
    struct Case {
        const char* size;
        Size expected;
    } cases[] = {
        {"10,20", {10, 20}},
        {"-1,200", {750, 200}},
        {"-1,-1", {750, 1625}},
        {"100%,50%", {750, 812.5f}},
        {"30", {30, 0}},
    };
    for (const Case& c : cases) {
        Node* n = build(std::string(R"(<Container size=")") + c.size + "\"/>");
        ASSERT_NE(n, nullptr) << c.size;
        EXPECT_EQ(n->getContentSize(), c.expected) << c.size;
    }
}

TEST_F(NodeMakerTest, CommonKeysSetTheirProperties) {
    Node* n = build(R"(<Container id="c" z="3" scale="2" scaleX="5" opacity="300" anchor="0.25,1" color="#ff8000"
                       rotate="45" ignoreAnchor="true" position="1,2"/>)");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getName(), "c");
    EXPECT_EQ(n->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(n->getScaleX(), 2);  // "scale" wins over "scaleX"
    EXPECT_FLOAT_EQ(n->getScaleY(), 2);
    // Opacity wraps to one byte instead of being clamped: 300 becomes 44, not 255.
    EXPECT_EQ(n->getOpacity(), 300 % 256);
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0.25f, 1));
    EXPECT_EQ(n->getColor(), engine::Color3B(255, 128, 0));
    EXPECT_FLOAT_EQ(n->getRotation(), 45);
    EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
    // No cascadeOpacity key was given, so a built node cascades its opacity unless the layout says
    // "false", as the next node does.
    EXPECT_TRUE(n->isCascadeOpacityEnabled());

    // One axis key alone must leave the other axis at 1, and z="0" must be accepted as an ordinary
    // value.
    Node* m = build(R"(<Container scaleY="3" cascadeOpacity="false" z="0"/>)");
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->getScaleX(), 1);
    EXPECT_FLOAT_EQ(m->getScaleY(), 3);
    EXPECT_FALSE(m->isCascadeOpacityEnabled());
    EXPECT_EQ(m->getLocalZOrder(), 0);
}

// A word that is neither true nor false, such as "no", hides the node, while a missing key leaves
// it visible. The fallback thus depends on whether the key is present.
TEST_F(NodeMakerTest, VisibleKeyHidesUnlessTrue) {
    struct Case {
        const char* attr;
        bool visible;
    } cases[] = {{R"(visible="false")", false}, {R"(visible="no")", false}, {"", true}, {R"(visible="True")", true}};
    for (const Case& c : cases) {
        Node* n = build(std::string("<Container ") + c.attr + "/>");
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->isVisible(), c.visible) << c.attr;
    }
}

// Missing sides are filled from the given ones: one number serves all four, the first two repeat
// as the last two, and with three the fourth copies the second ("1,2,3" gives 1, 2, 3, 2). Numbers
// after the fourth are ignored. An empty text still creates a parameter, with zero margins.
TEST_F(NodeMakerTest, MarginBecomesLinearLayoutParameterOfWidgets) {
    using engine::ui::Margin;
    struct Case {
        const char* margin;
        Margin expected;
    } cases[] = {
        {"5", {5, 5, 5, 5}},
        {"1,2", {1, 2, 1, 2}},
        {"1,2,3", {1, 2, 3, 2}},
        {"1,2,3,4,5", {1, 2, 3, 4}},
        {"", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // dynamic_cast passes a null pointer through, so the ASSERT below catches both a failed
        // build and a node that is not a Widget.
        auto* w = dynamic_cast<engine::ui::Widget*>(build(std::string(R"(<Widget margin=")") + c.margin + "\"/>"));
        ASSERT_NE(w, nullptr);
        auto* p = w->getLayoutParameter();
        ASSERT_NE(p, nullptr) << c.margin;
        EXPECT_EQ(p->getLayoutType(), engine::ui::LayoutParameter::Type::LINEAR);
        EXPECT_EQ(p->getMargin(), c.expected) << c.margin;
    }
    // A plain node takes no parameter and does not fail.
    Node* n = build(R"(<Container margin="5" id="plain"/>)");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getName(), "plain");
}

TEST_F(NodeMakerTest, BackgroundSpriteSitsBehindAtParentCentre) {
    Node* outer = build(std::string(R"(<Container size="400,300"><Container id="c" size="100,100" background=")") +
                        kBg + "\"/></Container>");
    ASSERT_NE(outer, nullptr);
    Node* c = byId("c");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->getChildrenCount(), 1u);
    auto* bg = dynamic_cast<engine::Sprite*>(c->getChildren().at(0));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getResourceName(), kBg);
    EXPECT_EQ(bg->getLocalZOrder(), -100);
    // The sprite is a child of c, yet its position is half of the outer 400 x 300, not half of c's
    // own 100 x 100, which would be (50, 50).
    EXPECT_EQ(bg->getPosition(), Vec2(200, 150));
}

// The missing image must cost only the background sprite: scale, visibility and alignment are
// checked because they have to be applied all the same.
TEST_F(NodeMakerTest, MissingBackgroundIsLoggedAndLaterKeysStillApply) {
    engine::LogCapture log;
    Node* outer = build(R"(<Container size="400,300"><Container id="c" size="100,100" background="layout/nope.png"
                          scale="2" visible="false" align="leftBottom" offset="5,6"/></Container>)");
    ASSERT_NE(outer, nullptr);
    Node* c = byId("c");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(log.contains("background image missing"));
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_FALSE(c->isVisible());
    EXPECT_FLOAT_EQ(c->getScale(), 2);
    EXPECT_EQ(c->getPosition(), Vec2(5, 6));  // anchor (0, 0): the corner at the offset
}

TEST_F(NodeMakerTest, ChildrenAreAlignedBeforeTheParentIs) {
    // The child sees the parent's size; the parent moves afterwards without moving the child
    // within it.
    Node* c = build(R"(<Container size="200,100" align="rightTop"><Container id="k" size="20,10" align="rightTop"/></Container>)");
    ASSERT_NE(c, nullptr);
    // Within the 200 x 100 parent the 20 x 10 child ends at the right top corner: 200 - 20 = 180
    // and 100 - 10 = 90. This needs the parent's size to be set before its children are built.
    EXPECT_EQ(byId("k")->getPosition(), Vec2(180, 90));
    // The outer node is placed against the visible size 750 x 1625: 750 - 200 = 550 and 1625 - 100
    // = 1525.
    EXPECT_EQ(c->getPosition(), Vec2(550, 1525));
}

TEST_F(NodeMakerTest, ActionChildrenRunAndPseudoTypesBuildNothing) {
    std::vector<std::pair<Node*, std::string>> files;
    std::vector<std::pair<Node*, json>> descriptions;
    // The links only record, so the test sees which node and which data each action gets without
    // running an animation.
    layoutLinks().runActionFile = [&](Node* n, const std::string& name) { files.emplace_back(n, name); };
    layoutLinks().runActionDescription = [&](Node* n, const json& d) { descriptions.emplace_back(n, d); };
    // An Action with "src" goes to runActionFile, one without it to runActionDescription. The
    // Animation, the loose text and the Unknown element reach neither link and add no child.
    Node* c = build(R"(<Container id="c"><Action src="anim/pulse"/><Action kind="fade"/><Animation name="idle"/>hello<Unknown id="u"/><Container id="k"/></Container>)");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(files.size(), 1u);
    // An action makes no node of its own, so it runs on the element that contains it.
    EXPECT_EQ(files[0].first, c);
    EXPECT_EQ(files[0].second, "anim/pulse");
    ASSERT_EQ(descriptions.size(), 1u);
    EXPECT_EQ(descriptions[0].first, c);
    // The description is the element as JSON: its attributes plus the "type" entry that holds the
    // element name.
    EXPECT_EQ(descriptions[0].second, (json{{"type", "Action"}, {"kind", "fade"}}));
    ASSERT_EQ(c->getChildrenCount(), 1u);
    EXPECT_EQ(c->getChildren().at(0)->getName(), "k");
}

TEST_F(NodeMakerTest, ButtonMaskOnlyForButtonsThatAsk) {
    std::vector<std::string> masked;
    // The name is read at the moment of the call, so the expected "yes" also requires that the id
    // is set before the mask is enabled.
    layoutLinks().enableClickMask = [&](Node* n) { masked.push_back(n->getName()); };
    build(R"(<Container><Button id="yes" mask="true"/><Button id="no" mask="false"/><Button id="absent"/><Container id="other" mask="true"/></Container>)");
    EXPECT_EQ(masked, std::vector<std::string>{"yes"});
}

// An exception stays within its own element: it is logged, the siblings on both sides are built,
// and the parent still gets its own keys, here visible="false".
TEST_F(NodeMakerTest, FailingElementLeavesItsSiblingsAndParentBuilt) {
    engine::LogCapture log;
    Node* c = build(R"(<Container id="c" visible="false"><Container id="a"/><Throw id="t"/><Container id="b"/></Container>)");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(byId("a"), nullptr);
    EXPECT_NE(byId("b"), nullptr);
    EXPECT_EQ(c->getChildrenCount(), 2u);
    EXPECT_FALSE(c->isVisible());
    EXPECT_TRUE(log.contains("Throw"));
}

// A maker whose alignment throws for one element: the node stays with what was done before.
class AlignThrowsMaker : public test::LayoutTestMaker {
public:
    void alignNode(Node* node, const json& e) override {
        // Throws before the base class moves the node, so the position stays untouched. It relies
        // on the id having been applied as the name before alignment.
        if (node->getName() == "boom") throw std::runtime_error("alignment broke");
        LayoutTestMaker::alignNode(node, e);
    }
};

TEST_F(NodeMakerTest, ExceptionAfterMakingKeepsTheNodeWithEarlierSteps) {
    AlignThrowsMaker maker;
    Node* c = makeNodeWithXmlData(_root, R"(<Container><Container id="boom" size="10,10" z="2"/><Container id="after"/></Container>)",
                                  json::object(), maker);
    ASSERT_NE(c, nullptr);
    Node* boom = byId("boom");
    ASSERT_NE(boom, nullptr);
    // The parent and the z order were set before alignment began, so they survive the exception.
    // The node is not taken out of the tree again.
    EXPECT_EQ(boom->getParent(), c);
    EXPECT_EQ(boom->getLocalZOrder(), 2);
    EXPECT_EQ(boom->getPosition(), Vec2::ZERO);  // never aligned
    EXPECT_NE(byId("after"), nullptr);
}

// Names are case-sensitive, so "Center" gives None, as do an empty text, an absent key and a value
// that is not text. The key is an argument: the last check reads "gravity" instead of "align".
TEST_F(NodeMakerTest, AlignTypeNames) {
    test::LayoutTestMaker maker;
    const std::pair<const char*, AlignType> cases[] = {
        {"none", AlignType::None},         {"leftBottom", AlignType::LeftBottom}, {"left", AlignType::Left},
        {"leftTop", AlignType::LeftTop},   {"bottom", AlignType::Bottom},         {"center", AlignType::Center},
        {"top", AlignType::Top},           {"rightBottom", AlignType::RightBottom}, {"right", AlignType::Right},
        {"rightTop", AlignType::RightTop}, {"Center", AlignType::None},           {"", AlignType::None},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(maker.getAlignType(json{{"align", name}}, "align"), type) << name;
    EXPECT_EQ(maker.getAlignType(json::object(), "align"), AlignType::None);
    EXPECT_EQ(maker.getAlignType(json{{"align", 5}}, "align"), AlignType::None);
    EXPECT_EQ(maker.getAlignType(json{{"gravity", "top"}}, "gravity"), AlignType::Top);
}

// --- rows and columns ---

std::vector<Vec2> positions(Node* n) {
    // Positions come in child order, which the row and column tests rely on when they index the
    // result.
    std::vector<Vec2> out;
    for (Node* child : n->getChildren()) out.push_back(child->getPosition());
    return out;
}

// The running width loses its fraction after each child: 100.6 + 10 becomes 110, then 110 + 50
// gives 160. The first centre uses the exact width, 100.6 / 2 = 50.3; the second starts from the
// cut value, 110 + 25 = 135. The height is that of the tallest child, 40, and both centres sit at
// half of it.
TEST_F(NodeMakerTest, PackedRowTruncatesRunningWidth) {
    Node* row = build(R"(<Row marginBetween="10"><Container size="100.6,40" anchor="0.5,0.5"/><Container size="50,25" anchor="0.5,0.5"/></Row>)");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getContentSize(), Size(160, 40));
    EXPECT_EQ(row->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_EQ(row->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(positions(row)[0].x, 50.3f);
    EXPECT_FLOAT_EQ(positions(row)[1].x, 135);
    EXPECT_FLOAT_EQ(positions(row)[0].y, 20);
    EXPECT_FLOAT_EQ(positions(row)[1].y, 20);
}

TEST_F(NodeMakerTest, PackedColumnRunsTopDownWithOffsets) {
    // Heights 30.7 and 20, margin 5: total = trunc(30.7 + 5) = 35, then trunc(20 + 35) = 55.
    Node* col = build(R"(<Column marginBetween="5"><Container size="41.9,30.7" offset="3,0"/><Container size="10,20" offset="0,-2"/></Column>)");
    ASSERT_NE(col, nullptr);
    // The width is cut as well: 41.9 becomes 41, and the centre line lies at 20 rather than 20.5,
    // as the x values below show.
    EXPECT_EQ(col->getContentSize(), Size(41, 55));
    const auto p = positions(col);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_FLOAT_EQ(p[0].x, 20 + 3);
    EXPECT_FLOAT_EQ(p[0].y, 55 - 15.35f);
    EXPECT_FLOAT_EQ(p[1].x, 20);
    // Measured from the top: the first child and the margin take 35, half of this child is 10, and
    // its offset of -2 moves it further down, which gives 8.
    EXPECT_FLOAT_EQ(p[1].y, 55 - 10 - 35 - 2);
}

// With a size given, the children's sizes do not matter: each of the three gets a slot of 300 / 3
// = 100 and sits at its centre, 50, 150 and 250. The offset is added afterwards, so (150, 30)
// becomes (151, 32).
TEST_F(NodeMakerTest, SizedRowAndColumnUseEqualSlots) {
    Node* row = build(R"(<Row size="300,60"><Container size="10,10"/><Container size="10,10" offset="1,2"/><Container size="10,10"/></Row>)");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getContentSize(), Size(300, 60));
    EXPECT_EQ(positions(row), (std::vector<Vec2>{{50, 30}, {151, 32}, {250, 30}}));

    Node* col = build(R"(<Column size="80,200"><Container size="10,10"/><Container size="10,10"/></Column>)");
    ASSERT_NE(col, nullptr);
    // Two slots of 100 are filled from the top down, so the first child has the larger y, 200 - 50
    // = 150.
    EXPECT_EQ(positions(col), (std::vector<Vec2>{{40, 150}, {40, 50}}));
}

TEST_F(NodeMakerTest, RowTakesScaledChildSizes) {
    Node* row = build(R"(<Row><Container size="20,10" scale="2"/><Container size="10,10"/></Row>)");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getContentSize(), Size(50, 20));
    // The first child counts as 40 x 20 at scale 2, so its centre is at 20 and the second one's at
    // 40 + 5 = 45.
    EXPECT_EQ(positions(row), (std::vector<Vec2>{{20, 10}, {45, 10}}));
}

// Four of the six entries make no node and must add neither width, margin nor offset. If offsets
// were matched by entry index instead of by node, the 99 or 50 of a failed entry would land on a
// or b.
TEST_F(NodeMakerTest, EntriesThatMakeNoNodeShiftNothingInRows) {
    engine::LogCapture log;
    Node* row = build(R"(<Row id="r" marginBetween="10" visible="false"><Action src="anim/x"/><Sprite src="layout/nope.png" offset="99,99"/>
                         <Container id="a" size="40,20" offset="0,5"/><Unknown offset="50,50"/><Throw/><Container id="b" size="60,20" offset="7,0"/></Row>)");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->getChildrenCount(), 2u);
    EXPECT_EQ(byId("a")->getPosition(), Vec2(20, 15));
    // The first child and the margin take 40 + 10 = 50, half of b is 30, and its own offset adds
    // 7. The row ends at 50 + 60 = 110, since offsets do not widen it.
    EXPECT_EQ(byId("b")->getPosition(), Vec2(50 + 30 + 7, 10));
    EXPECT_EQ(row->getContentSize(), Size(110, 20));
    // The row still gets its own keys.
    EXPECT_EQ(row->getName(), "r");
    EXPECT_FALSE(row->isVisible());
}

// The only entry is an action, so there is nothing to measure and the size stays zero, with no
// stray margin.
TEST_F(NodeMakerTest, EmptyPackedRowHasNoSize) {
    Node* row = build(R"(<Row><Action src="anim/x"/></Row>)");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getContentSize(), Size::ZERO);
}

}  // namespace
}  // namespace kavren
