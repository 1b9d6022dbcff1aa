// The scene-graph node as the running scene shows it: the order a frame draws nodes in (z below 0,
// the node, the rest; equal z by arrival; a changed z re-inserts), opacity and colour cascading
// down the tree, and the transform from a node's space to its parent's and to the world.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

using Names = std::vector<std::string>;

// Writes its name into a log each time a frame draws it.
class DrawProbe : public Node {
public:
    // The log is borrowed, not owned: it has to outlive the last frame that draws the probe. The
    // probe itself is autoreleased, so it must be added to a parent before the next tick to stay
    // alive.
    static DrawProbe* create(const std::string& name, Names* log) {
        auto* probe = new DrawProbe;
        probe->setName(name);
        probe->_log = log;
        probe->autorelease();
        return probe;
    }
    // Appends and does not clear, so a test that looks at a second frame empties the log in
    // between.
    void draw() override { _log->push_back(getName()); }

private:
    Names* _log = nullptr;
};

class NodeTest : public EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, since runScene() comes from it.
        EngineTest::SetUp();
        scene = runScene();
    }

    Scene* scene = nullptr;
};

// --- drawing order ---

// Nodes are added in this order below "root"; a parent comes before its children.
struct NodeSpec {
    // Has to be unique within a case, because the test finds nodes again by name. A parent must be
    // listed before its children, or the lookup with at() throws.
    std::string name;
    std::string parent = "";  // "" for the root
    // Handed to addChild() explicitly, so a node without a z in the table is added at 0.
    int z = 0;
    bool visible = true;
};

struct DrawCase {
    const char* description;
    std::vector<NodeSpec> nodes;
    std::vector<std::pair<std::string, int>> zChanges;  // applied in order once all are added
    Names drawn;                                        // one frame, first drawn first
};

TEST_F(NodeTest, AFrameDrawsLowerZThenTheNodeThenTheRestEachByZThenArrival) {
    // Expected orders can be traced by hand. In "each change re-inserts again" the children start
    // as a, b, c at z 0. Setting a to 3 gives b, c, a; setting b to 3 gives c, a, b; a at -1 moves
    // before the root; a at 3 again comes in behind b. The frame therefore draws root, c, b, a.
    const DrawCase cases[] = {
        {"equal z: by arrival, all after the node", {{"a"}, {"b"}, {"c"}}, {}, {"root", "a", "b", "c"}},
        {"z below 0 before the node, 0 and above after it",
         {{"a", "", 1}, {"b", "", -1}, {"c", "", 0}},
         {},
         {"b", "root", "c", "a"}},
        {"z decides before arrival", {{"a", "", 2}, {"b", "", 1}, {"c", "", -1}, {"d", "", -5}}, {},
         {"d", "c", "root", "b", "a"}},
        {"equal negative z: by arrival, all before the node", {{"a", "", -2}, {"b", "", -2}}, {},
         {"a", "b", "root"}},
        {"each subtree draws whole in its parent's place",
         {{"a", "", -1}, {"b", "", 1}, {"a1", "a", -1}, {"a2", "a", 1}, {"b1", "b", 0}},
         {},
         {"a1", "a", "a2", "root", "b", "b1"}},
        {"a later sibling draws over an earlier one's children", {{"a"}, {"a1", "a", 5}, {"b"}}, {},
         {"root", "a", "a1", "b"}},
        {"an invisible node and its subtree are not drawn",
         {{"a"}, {"b", "", 0, false}, {"b1", "b"}, {"c"}},
         {},
         {"root", "a", "c"}},
        // A new z counts as a new arrival among its equals.
        {"raising z moves a node after its new equals", {{"a"}, {"b", "", 1}, {"c", "", 1}}, {{"a", 1}},
         {"root", "b", "c", "a"}},
        {"taking its equals' z moves a node after them", {{"a", "", 1}, {"b"}, {"c"}}, {{"a", 0}},
         {"root", "b", "c", "a"}},
        {"lowering z below 0 moves a node before its parent", {{"a"}, {"b"}}, {{"b", -1}},
         {"b", "root", "a"}},
        {"setting the same z keeps the place", {{"a"}, {"b"}}, {{"a", 0}}, {"root", "a", "b"}},
        {"each change re-inserts again", {{"a"}, {"b"}, {"c"}}, {{"a", 3}, {"b", 3}, {"a", -1}, {"a", 3}},
         {"root", "c", "b", "a"}},
        {"a child's z orders it among its own siblings only", {{"a"}, {"b"}, {"a1", "a"}, {"a2", "a"}},
         {{"a1", 9}}, {"root", "a", "a2", "a1", "b"}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.description);
        Names drawn;
        std::map<std::string, Node*> nodes;
        // The root is a probe as well, so its own place between the children below 0 and the rest
        // shows up in the log.
        auto* root = DrawProbe::create("root", &drawn);
        scene->addChild(root);
        for (const NodeSpec& spec : c.nodes) {
            // The root is not in the map; an empty parent name stands for it.
            Node* parent = spec.parent.empty() ? root : nodes.at(spec.parent);
            Node* node = DrawProbe::create(spec.name, &drawn);
            node->setVisible(spec.visible);
            parent->addChild(node, spec.z);
            nodes[spec.name] = node;
        }
        for (const auto& [name, z] : c.zChanges) {
            nodes.at(name)->setLocalZOrder(z);
            EXPECT_EQ(nodes.at(name)->getLocalZOrder(), z) << name;
        }
        // One tick draws one frame, so each visible node should have logged its name once.
        tick(0);
        EXPECT_EQ(drawn, c.drawn);

        // The root keeps its visible children in the order drawn; a second frame draws the same.
        Names kept, keptDrawn;
        // Invisible children stay in the list although they are not drawn, so they are left out
        // before the comparison.
        for (Node* child : root->getChildren())
            if (child->isVisible()) kept.push_back(child->getName());
        // Reduces the drawn names to the root's direct children. The count() test drops "root"
        // itself, and the parent test drops deeper nodes: a1, a, a2, root, b, b1 becomes a, b.
        for (const std::string& name : c.drawn)
            if (nodes.count(name) && nodes.at(name)->getParent() == root) keptDrawn.push_back(name);
        EXPECT_EQ(kept, keptDrawn);
        // Without this the second frame's names would be added after the first frame's.
        drawn.clear();
        tick(0);
        EXPECT_EQ(drawn, c.drawn) << "second frame";
        // The scene is shared by all cases. A root left in it would be drawn in the next case and
        // write into a log that no longer exists.
        root->removeFromParent();
    }
}

TEST_F(NodeTest, AZChangeIsANewArrivalAndAZSetBeforeAddingIsKept) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    EXPECT_LT(a->getOrderOfArrival(), b->getOrderOfArrival());
    // Going to 1 and back to 0 ends at the old z, yet a now counts as arriving after b and so
    // moves behind it.
    a->setLocalZOrder(1);
    a->setLocalZOrder(0);
    EXPECT_GT(a->getOrderOfArrival(), b->getOrderOfArrival());
    EXPECT_EQ(scene->getChildren().back(), a);

    // Without a parent there is no order to change; adding without a z keeps the node's own.
    Node* loose = Node::create();
    // The z is stored although there is no list to re-sort yet; the addChild() call without a z
    // then uses it.
    loose->setLocalZOrder(-4);
    EXPECT_EQ(loose->getLocalZOrder(), -4);
    scene->addChild(loose);
    EXPECT_EQ(loose->getLocalZOrder(), -4);
    // -4 is lower than the z of a and b, so the late arrival still comes first.
    EXPECT_EQ(scene->getChildren().front(), loose);
    // A z given when adding wins over it.
    Node* given = Node::create();
    given->setLocalZOrder(7);
    // -9 replaces the 7 set before and also undercuts the -4 of the node in front.
    scene->addChild(given, -9);
    EXPECT_EQ(given->getLocalZOrder(), -9);
    EXPECT_EQ(scene->getChildren().front(), given);
}

// --- opacity and colour cascade ---

// One level of a chain root -> child -> grandchild.
struct Level {
    // Both flags say whether a node passes on what it shows to its children; they do not change
    // how the node itself looks.
    bool cascadeOpacity = false;
    bool cascadeColor = false;
    // 255 and white are neutral in the multiplication, so a level left at its defaults passes its
    // parent's values through unchanged when it cascades.
    uint8_t opacity = 255;
    Color3B color = Color3B::WHITE;
};

// What a level should display after the cascade, as opposed to the own values in Level, which stay
// as they were set.
struct Shown {
    uint8_t opacity;
    Color3B color = Color3B::WHITE;
};

struct CascadeCase {
    const char* description;
    // Index 0 is the outermost node, and shown uses the same indexes.
    Level levels[3];
    Shown shown[3];
};

// How the chain gets its values: each way must end with the same displayed values.
enum class Build { ValuesThenTree, TreeThenValuesTopDown, TreeThenValuesBottomUp };

TEST_F(NodeTest, OpacityAndColourCascadeDownAsFarAsEachLevelPassesThemOn) {
    const Color3B orange(255, 128, 0);
    const Color3B cyan(128, 255, 255);
    const Color3B grey(102, 102, 102);
    // A displayed value is own * parent's displayed / 255, rounded down here, if the parent
    // cascades. Two opacities of 128 give 128 * 128 / 255 = 64. Orange over cyan gives (128, 128,
    // 0), and grey below that gives 128 * 102 / 255 = 51 for red and green and 0 for blue. In the
    // last case the root passes on opacity alone and the child colour alone, so the grandchild is
    // back at 255 but shows cyan times grey.
    const CascadeCase cases[] = {
        {"without cascade every node shows its own",
         {{false, false, 100, orange}, {false, false, 200, cyan}, {false, false, 255, grey}},
         {{100, orange}, {200, cyan}, {255, grey}}},
        {"opacity multiplies one level down",
         {{true, false, 128, orange}, {false, false, 128, cyan}, {false, false, 255, grey}},
         {{128, orange}, {64, cyan}, {255, grey}}},
        // White nodes: only opacity differs.
        {"opacity multiplies through every cascading level", {{true, false, 128}, {true, false, 128}, {}},
         {{128}, {64}, {64}}},
        {"a level that does not cascade stops it", {{true, false, 0}, {}, {false, false, 200}}, {{0}, {0}, {200}}},
        {"zero opacity hides the whole cascading subtree", {{true, false, 0}, {true}, {false, false, 200}},
         {{0}, {0}, {0}}},
        {"a child's own opacity passes on what it shows", {{true}, {true, false, 51}, {}}, {{255}, {51}, {51}}},
        {"colour multiplies per channel",
         {{false, true, 255, orange}, {false, false, 255, cyan}, {false, false, 255, grey}},
         {{255, orange}, {255, Color3B(128, 128, 0)}, {255, grey}}},
        {"colour through every cascading level",
         {{false, true, 255, orange}, {false, true, 255, cyan}, {false, false, 255, grey}},
         {{255, orange}, {255, Color3B(128, 128, 0)}, {255, Color3B(51, 51, 0)}}},
        {"opacity and colour cascade apart",
         {{true, false, 128, orange}, {false, true, 255, cyan}, {false, false, 255, grey}},
         {{128, orange}, {128, cyan}, {255, Color3B(51, 102, 102)}}},
    };
    for (const CascadeCase& c : cases) {
        // The order of building must not matter: a value set before the tree exists has to be
        // picked up on adding, and one set afterwards has to be pushed down to children already
        // there.
        for (Build build : {Build::ValuesThenTree, Build::TreeThenValuesTopDown, Build::TreeThenValuesBottomUp}) {
            SCOPED_TRACE(std::string(c.description) + ", build " + std::to_string(static_cast<int>(build)));
            // New nodes for each build, so no displayed value is carried over from the one before.
            Node* nodes[3] = {Node::create(), Node::create(), Node::create()};
            auto apply = [&](int i) {
                nodes[i]->setCascadeOpacityEnabled(c.levels[i].cascadeOpacity);
                nodes[i]->setCascadeColorEnabled(c.levels[i].cascadeColor);
                nodes[i]->setOpacity(c.levels[i].opacity);
                nodes[i]->setColor(c.levels[i].color);
            };
            if (build == Build::ValuesThenTree)
                for (int i = 0; i < 3; ++i) apply(i);
            // The chain is joined from the top down inside the scene, so each added node meets a
            // parent that may already have values to pass on.
            scene->addChild(nodes[0]);
            nodes[0]->addChild(nodes[1]);
            nodes[1]->addChild(nodes[2]);
            if (build == Build::TreeThenValuesTopDown)
                for (int i = 0; i < 3; ++i) apply(i);
            // Here the children have their values first, so each parent's later change has to
            // recompute the levels beneath it.
            if (build == Build::TreeThenValuesBottomUp)
                for (int i = 2; i >= 0; --i) apply(i);
            for (int i = 0; i < 3; ++i) {
                // The own values must come back untouched; the cascade may alter the displayed
                // ones alone. If it overwrote them, turning it off could not restore them.
                EXPECT_EQ(nodes[i]->getOpacity(), c.levels[i].opacity) << "level " << i;
                EXPECT_EQ(nodes[i]->getColor(), c.levels[i].color) << "level " << i;
                EXPECT_EQ(nodes[i]->getDisplayedOpacity(), c.shown[i].opacity) << "level " << i;
                EXPECT_EQ(nodes[i]->getDisplayedColor(), c.shown[i].color) << "level " << i;
            }
            nodes[0]->removeFromParent();
        }
    }
}

TEST_F(NodeTest, TurningCascadeOffGivesTheChildrenTheirOwnValuesBack) {
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(100);
    parent->setColor(Color3B(0, 255, 0));
    child->setOpacity(200);
    child->setColor(Color3B(255, 128, 255));
    EXPECT_EQ(child->getDisplayedOpacity(), 78);  // 200 * 100 / 255
    // Per channel: 255 * 0 / 255 = 0, 128 * 255 / 255 = 128 and 255 * 0 / 255 = 0.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(0, 128, 0));

    // The two cascades are switched off one at a time, to show that ending one leaves the other's
    // result in place.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(0, 128, 0));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 255));

    // On again, and a node added later takes the parent's values at once.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 78);
    Node* late = Node::create();
    parent->addChild(late);
    // The new node's own opacity is 255, so it shows 255 * 100 / 255 = 100. It stays white because
    // the colour cascade is still off.
    EXPECT_EQ(late->getDisplayedOpacity(), 100);
    EXPECT_EQ(late->getDisplayedColor(), Color3B::WHITE);
}

// --- transforms ---

struct Placement {
    // Where the anchor point lands in the parent's space, or the node's lower left corner when
    // ignoreAnchor is set.
    Vec2 position;
    // A fraction of the size: (0.5, 0.5) on a 40 by 20 node is the point (20, 10).
    Vec2 anchor;
    Size size;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;  // degrees, clockwise
    bool ignoreAnchor = false;
};

// Gives a node without a parent, held by the autorelease pool alone: the caller has to add it to a
// tree or be done with it before the next tick.
Node* placed(const Placement& p) {
    Node* node = Node::create();
    node->setContentSize(p.size);
    node->setAnchorPoint(p.anchor);
    node->setPosition(p.position);
    node->setScaleX(p.scaleX);
    node->setScaleY(p.scaleY);
    node->setRotation(p.rotation);
    node->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
    return node;
}

// The tolerance absorbs float rounding; the sine and cosine of a quarter turn, for one, need not
// come out as exactly 1 and 0.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

struct LocalCase {
    const char* description;
    Placement node;
    Vec2 local;     // a point in the node's space
    Vec2 inParent;  // where it lies in the parent's space
    // Its sides stay parallel to the parent's axes, so a quarter turn swaps width and height.
    Rect box;       // the node's bounding box in the parent's space
};

TEST_F(NodeTest, PositionPlacesTheAnchorAndScaleAndRotationTurnAboutIt) {
    const Size size(40, 20);
    // A point is taken relative to the anchor, scaled, turned, then moved to the position. In the
    // clockwise case (40, 10) less the anchor (20, 10) is (20, 0); a quarter turn makes it (0,
    // -20), and adding (100, 100) gives (100, 80). In "scale then rotation" (1, 1) is scaled to
    // (2, 3) and then turned to (3, -2); turning first would give another point.
    const LocalCase cases[] = {
        {"position alone moves the corner", {{100, 50}, {0, 0}, size}, {10, 5}, {110, 55}, {100, 50, 40, 20}},
        {"position places the anchor", {{100, 50}, {0.5f, 0.5f}, size}, {20, 10}, {100, 50}, {80, 40, 40, 20}},
        {"the far corner as anchor", {{100, 50}, {1, 1}, size}, {0, 0}, {60, 30}, {60, 30, 40, 20}},
        {"ignoring the anchor places the corner", {{100, 50}, {0.5f, 0.5f}, size, 1, 1, 0, true}, {0, 0},
         {100, 50}, {100, 50, 40, 20}},
        {"scale grows about the anchor", {{100, 50}, {0.5f, 0.5f}, size, 2, 2}, {0, 0}, {60, 30}, {60, 30, 80, 40}},
        {"scale per axis", {{10, 10}, {0, 0}, size, 2, 0.5f}, {40, 20}, {90, 20}, {10, 10, 80, 10}},
        {"a negative scale mirrors", {{100, 0}, {0, 0}, size, -1, 1}, {40, 0}, {60, 0}, {60, 0, 40, 20}},
        {"rotation is clockwise about the anchor", {{100, 100}, {0.5f, 0.5f}, size, 1, 1, 90}, {40, 10},
         {100, 80}, {90, 80, 20, 40}},
        {"a half turn", {{0, 0}, {0, 0}, size, 1, 1, 180}, {40, 20}, {-40, -20}, {-40, -20, 40, 20}},
        {"a quarter turn back", {{0, 0}, {0, 0}, size, 1, 1, -90}, {40, 0}, {0, 40}, {-20, 0, 20, 40}},
        {"scale then rotation", {{0, 0}, {0, 0}, size, 2, 3, 90}, {1, 1}, {3, -2}, {0, -80, 60, 80}},
    };
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(c.description);
        Node* node = placed(c.node);
        expectNear(node->getNodeToParentTransform().apply(c.local), c.inParent, "node to parent");
        const Rect box = node->getBoundingBox();
        expectNear(box.origin, c.box.origin, "box origin");
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3);
        // With no parent, the parent's space is the world.
        expectNear(node->convertToWorldSpace(c.local), c.inParent, "to world");
        // The inverse direction: the expected point in the parent's space has to lead back to the
        // local one, also for mirrored and unevenly scaled nodes.
        expectNear(node->convertToNodeSpace(c.inParent), c.local, "to node");
        // Worked out here apart from the node, so that it can check getAnchorPointInPoints() and
        // also shift the points used below.
        const Vec2 anchorInPoints(c.node.anchor.x * c.node.size.width, c.node.anchor.y * c.node.size.height);
        expectNear(node->getAnchorPointInPoints(), anchorInPoints, "anchor in points");
        // The AR calls measure from the anchor instead of the corner. For the clockwise case the
        // input is (40, 10) - (20, 10) = (20, 0), and the result is the same (100, 80) as before.
        expectNear(node->convertToWorldSpaceAR(c.local - anchorInPoints), c.inParent, "to world from the anchor");
        expectNear(node->convertToNodeSpaceAR(c.inParent), c.local - anchorInPoints, "to node from the anchor");
    }
}

struct WorldCase {
    const char* description;
    std::vector<Placement> chain;  // outermost first; the last holds the point
    Vec2 local;
    Vec2 world;
};

TEST_F(NodeTest, NodeToWorldGoesThroughEveryParentAndWorldToNodeComesBack) {
    // Used where the anchor is (0, 0), so the size has no influence on the transform.
    const Size none;
    // Points are worked from the innermost node outwards. With three levels, (1, 1) becomes (3, 1)
    // by scale and (13, 11) by position; the middle node makes it (26, 22) and then (126, 122),
    // and the outermost halves that to (63, 61). In the mirrored case (0, 10) turns to (10, 0),
    // moves to (20, 0), flips to (-20, 0) and ends at (30, 0).
    const WorldCase cases[] = {
        {"parents add their positions", {{{100, 100}, {0, 0}, none}, {{10, 0}, {0, 0}, none}}, {5, 5}, {115, 105}},
        {"a parent's scale scales the child's offset and size",
         {{{100, 100}, {0, 0}, none, 2, 2}, {{10, 0}, {0, 0}, none}},
         {5, 5},
         {130, 110}},
        {"a parent's rotation turns the child's offset",
         {{{200, 200}, {0, 0}, none, 1, 1, 90}, {{10, 0}, {0, 0}, none}},
         {0, 0},
         {200, 190}},
        {"a parent's anchor shifts its whole space",
         {{{100, 100}, {0.5f, 0.5f}, Size(40, 20)}, {{0, 0}, {0, 0}, none}},
         {0, 0},
         {80, 90}},
        {"three levels, each with its own scale",
         {{{0, 0}, {0, 0}, none, 0.5f, 0.5f}, {{100, 100}, {0, 0}, none, 2, 2}, {{10, 10}, {0, 0}, none, 3, 1}},
         {1, 1},
         {63, 61}},
        {"a mirrored parent and a turned child",
         {{{50, 0}, {0, 0}, none, -1, 1}, {{10, 0}, {0, 0}, none, 1, 1, 90}},
         {0, 10},
         {30, 0}},
    };
    for (const WorldCase& c : cases) {
        SCOPED_TRACE(c.description);
        Node* outer = nullptr;
        Node* inner = nullptr;
        for (const Placement& p : c.chain) {
            Node* node = placed(p);
            // Each node goes below the one made before it. The first has nothing above it and
            // becomes outer, so a chain needs at least one entry.
            if (inner) inner->addChild(node);
            else outer = node;
            inner = node;
        }
        // The scene is the top of the world, its own space the world's.
        scene->addChild(outer);
        // The matrices and the convert calls are checked against the same two points, so the two
        // ways of asking cannot drift apart unnoticed.
        expectNear(inner->getNodeToWorldTransform().apply(c.local), c.world, "node to world");
        expectNear(inner->convertToWorldSpace(c.local), c.world, "convert to world");
        expectNear(inner->getWorldToNodeTransform().apply(c.world), c.local, "world to node");
        expectNear(inner->convertToNodeSpace(c.world), c.local, "convert to node");
        // Takes the whole chain out through its outermost node, leaving the scene without it for
        // the next case.
        outer->removeFromParent();
    }
}

}  // namespace
}  // namespace engine::test
