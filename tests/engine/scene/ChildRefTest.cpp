/*
 * Checks a non-owning reference to a child node that turns null once the node leaves its parent or
 * is destroyed. A parameterized test runs the same checks over a table of removal calls, with the
 * parent off and in the running scene; the other tests cover moves, copies, reassignment and
 * destruction. RefPtr holds a count and keeps a node alive past its removal, while ChildRef holds
 * none, so a node kept by the autorelease pool alone is gone after the next tick.
 */
#include "engine/scene/ChildRef.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

namespace engine::test {
namespace {

// A keeper's typed part.
class Part : public Node {
public:
    static Part* create() { return autoreleasedIf(new Part, true); }
    int value = 7;
};

// The returned pointer carries no count of its own: the parent keeps the node alive, so a caller
// that needs the node beyond that holds it in a RefPtr.
Node* addNode(Node* parent, const std::string& name, int tag = Node::kInvalidTag) {
    auto* node = Node::create();
    node->setName(name);
    parent->addChild(node, 0, tag);
    return node;
}

class ChildRefTest : public EngineTest {};

struct RemovalCase {
    const char* what;
    std::function<void(Node* parent, Node* child)> remove;
    bool removesSibling;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.what; }

class ChildRefRemovalTest : public ChildRefTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(ChildRefRemovalTest, EveryWayOutOfTheParentClearsTheReference) {
    const RemovalCase& c = GetParam();
    for (bool inScene : {false, true}) {
        SCOPED_TRACE(inScene ? "in the running scene" : "off the scene");
        RefPtr<Node> parent = Node::create();
        if (inScene) runScene()->addChild(parent);
        // The RefPtrs keep both nodes alive after the removal, so a cleared reference comes from
        // leaving the parent and not from destruction. The name "child" and tag 3 are what the
        // by-name and by-tag cases look up.
        RefPtr<Node> child = addNode(parent, "child", 3);
        RefPtr<Node> sibling = addNode(parent, "sibling");
        ChildRef<Node> kept = child.get();
        ChildRef<Node> keptSibling = sibling.get();
        ASSERT_EQ(kept.get(), child.get());

        c.remove(parent, child);

        EXPECT_EQ(kept.get(), nullptr);
        EXPECT_FALSE(kept);
        EXPECT_EQ(child->getParent(), nullptr);
        // A way that empties the parent must clear the sibling's reference as well; the others
        // must leave it alone.
        EXPECT_EQ(keptSibling.get(), c.removesSibling ? nullptr : sibling.get());
    }
}

// The what string also becomes the end of the test's name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, ChildRefRemovalTest,
    ::testing::Values(
        RemovalCase{"removeChild", [](Node* p, Node* c) { p->removeChild(c); }, false},
        RemovalCase{"removeChildKeepingActions", [](Node* p, Node* c) { p->removeChild(c, false); }, false},
        RemovalCase{"removeChildByName", [](Node* p, Node*) { p->removeChildByName("child"); }, false},
        RemovalCase{"removeChildByTag", [](Node* p, Node*) { p->removeChildByTag(3); }, false},
        RemovalCase{"removeFromParent", [](Node*, Node* c) { c->removeFromParent(); }, false},
        RemovalCase{"removeFromParentKeepingActions", [](Node*, Node* c) { c->removeFromParentAndCleanup(false); },
                    false},
        RemovalCase{"removeAllChildren", [](Node* p, Node*) { p->removeAllChildren(); }, true},
        RemovalCase{"removeAllChildrenKeepingActions", [](Node* p, Node*) { p->removeAllChildrenWithCleanup(false); },
                    true}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.what); });

TEST_F(ChildRefTest, AChildThatStaysIsKeptThroughAZOrderChangeAndHoldsNoCount) {
    RefPtr<Node> parent = Node::create();
    Node* child = addNode(parent, "child");
    addNode(parent, "other");
    const unsigned count = child->getReferenceCount();
    ChildRef<Node> kept = child;
    EXPECT_EQ(child->getReferenceCount(), count);
    child->setLocalZOrder(5);  // taken out and put back in order
    EXPECT_EQ(kept.get(), child);
    EXPECT_EQ(parent->getChildren().back(), child);
}

TEST_F(ChildRefTest, AMovedChildIsForgottenAndTheNewParentsRemovalClearsANewReference) {
    RefPtr<Node> first = Node::create();
    RefPtr<Node> second = Node::create();
    RefPtr<Node> child = addNode(first, "child");
    ChildRef<Node> keptByFirst = child.get();
    child->removeFromParentAndCleanup(false);
    second->addChild(child);
    // Joining the second parent does not revive a reference that the removal from the first one
    // cleared.
    EXPECT_EQ(keptByFirst.get(), nullptr);

    ChildRef<Node> keptBySecond = child.get();
    second->removeChild(child);
    EXPECT_EQ(keptBySecond.get(), nullptr);
}

TEST_F(ChildRefTest, ANodeDestroyedWithoutAParentClearsItsReferences) {
    // Taken before the node exists, so the last check shows that the reference did not keep it
    // alive.
    const long before = Ref::liveObjects();
    ChildRef<Node> kept = Node::create();  // held by the pool alone
    ASSERT_TRUE(kept);
    tick(0);  // the pool empties
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_EQ(Ref::liveObjects(), before);
}

TEST_F(ChildRefTest, TheChildrenOfADestroyedParentHaveLeftIt) {
    RefPtr<Node> child;
    ChildRef<Node> kept;
    {
        RefPtr<Node> parent = Node::create();
        // child holds a count and outlives the parent, whose destruction must reset getParent();
        // otherwise it would point at freed memory.
        child = addNode(parent, "child");
        kept = child.get();
    }
    tick(0);  // the pool lets the parent go
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(kept.get(), nullptr);
}

TEST_F(ChildRefTest, CopiesAreClearedTogetherAndAReassignedReferenceFollowsItsNewNode) {
    RefPtr<Node> parent = Node::create();
    Node* a = addNode(parent, "a");
    Node* b = addNode(parent, "b");
    ChildRef<Node> first = a;
    ChildRef<Node> copy = first;
    ChildRef<Node> assigned;
    assigned = copy;
    ChildRef<Node> moved = a;
    moved = b;
    {
        ChildRef<Node> shortLived = a;  // gone before the removal: nothing may reach it then
    }
    // By now first, copy and assigned refer to a, while moved has been turned to b, so three
    // references clear and one stays.
    parent->removeChild(a);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(assigned.get(), nullptr);
    EXPECT_EQ(moved.get(), b);
    moved = nullptr;
    EXPECT_FALSE(moved);
    parent->removeChild(b);  // a cleared reference stays cleared
    EXPECT_EQ(moved.get(), nullptr);
}

TEST_F(ChildRefTest, AReferenceReadsAsItsTypeAndIsAlreadyClearedWhenThePartLeavesTheScene) {
    Scene* scene = runScene();
    Part* part = Part::create();
    ChildRef<Part> kept = part;
    scene->addChild(kept);
    EXPECT_EQ(kept->value, 7);
    EXPECT_EQ((*kept).value, 7);
    Part* asPointer = kept;
    EXPECT_EQ(asPointer, part);

    // Starts false, so the final check fails both when the callback does not run and when it still
    // sees the node through kept.
    bool clearedOnExit = false;
    part->setOnExitCallback([&] { clearedOnExit = !kept; });
    part->removeFromParent();
    EXPECT_TRUE(clearedOnExit);
}

}  // namespace
}  // namespace engine::test
