// makeSprite (frame first, then file), setCascadeColorRecursively, and taking a recycled object
// of one type out of a pool.
#include <gtest/gtest.h>

#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "framework/base/NodeHelpers.h"
#include "framework/base/Pool.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Node;
using engine::RefPtr;

// Checks helpers that work on nodes: making sprites, setting a flag through a tree and taking a
// typed object out of a pool. The sprite tests use one image whose full size is 4 by 2, so a frame
// cut to 1 by 1 reveals which source was used. The frame cache outlives a test, so the test that
// adds a frame removes it again. Reference counts show who owns a dequeued object.
class TemplatesNodeHelpersTest : public engine::test::EngineTest {};

TEST_F(TemplatesNodeHelpersTest, SpriteFromAFrameBeforeAFile) {
    auto* texture = engine::TextureCache::getInstance()->addImage("framework/base/dot.png");
    ASSERT_NE(texture, nullptr);
    // A frame named like the file but showing only part of it wins over the file.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(0, 0, 1, 1)),
                                                            "framework/base/dot.png");
    RefPtr<Node> parent = Node::create();
    auto* sprite = makeSprite(parent.get(), "framework/base/dot.png");
    ASSERT_NE(sprite, nullptr);
    // The whole image would give a 4 by 2 rectangle, so this size can only come from the frame.
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 1, 1));
    EXPECT_EQ(sprite->getParent(), parent.get());
    // If it stayed, the next test would find a frame under this name and would not reach the file.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("framework/base/dot.png");  // process-wide
}

TEST_F(TemplatesNodeHelpersTest, SpriteFromAFileWhenNoFrameHasTheName) {
    RefPtr<Node> parent = Node::create();
    auto* sprite = makeSprite(parent.get(), "framework/base/dot.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 2));
    EXPECT_EQ(sprite->getParent(), parent.get());
    // Without a parent the sprite is still created, just not attached.
    auto* loose = makeSprite(nullptr, "framework/base/dot.png");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
}

TEST_F(TemplatesNodeHelpersTest, NoSpriteWhenNeitherExists) {
    RefPtr<Node> parent = Node::create();
    EXPECT_EQ(makeSprite(parent.get(), "framework/base/absent.png"), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(TemplatesNodeHelpersTest, CascadeColorReachesEveryDescendant) {
    RefPtr<Node> root = Node::create();
    // The children are created as plain pointers and stay alive through the tree: root is held by
    // the RefPtr and holds the rest.
    Node* child = Node::create();
    Node* grandchild = Node::create();
    Node* sibling = Node::create();
    root->addChild(child);
    root->addChild(sibling);
    child->addChild(grandchild);
    // Runs both ways, so at least one round has to change the flag whatever its default is.
    for (bool on : {true, false}) {
        setCascadeColorRecursively(root.get(), on);
        for (Node* n : {root.get(), child, grandchild, sibling}) EXPECT_EQ(n->isCascadeColorEnabled(), on);
    }
    // Colour then flows down the whole tree.
    setCascadeColorRecursively(root.get(), true);
    root->setColor(engine::Color3B(10, 20, 30));
    // The grandchild's own colour is not set, so this value must have passed through child, which
    // needs the flag on the middle node too.
    EXPECT_EQ(grandchild->getDisplayedColor(), engine::Color3B(10, 20, 30));
}

// CellA and CellB are empty; they exist only to be two types that a search by type can tell apart.
class CellA : public Node {
public:
    CellA() = default;
};
class CellB : public Node {
public:
    CellB() = default;
};

template <class T>
T* newCell() {
    // The creator's reference goes to the pool, so a cell lives on only if something retains it
    // before the drain.
    T* cell = new T();
    cell->autorelease();
    return cell;
}

TEST_F(TemplatesNodeHelpersTest, DequeueTakesTheFirstOfTheTypeAndKeepsTheOrder) {
    engine::Vector<Node*> pool;
    Node* a1 = newCell<CellA>();
    Node* b1 = newCell<CellB>();
    Node* a2 = newCell<CellA>();
    Node* b2 = newCell<CellB>();
    for (Node* n : {a1, b1, a2, b2}) pool.pushBack(n);
    // Without this the counts below would include the autorelease references of the newly made
    // cells.
    engine::AutoreleasePool::current().clear();  // the pool alone holds them now

    CellB* taken = dequeueFirstOf<CellB>(pool);
    EXPECT_EQ(taken, b1);
    // The remaining cells close up in their old order; a removal that moved the last cell into the
    // gap would give a1, b2, a2.
    EXPECT_EQ(pool.data(), (std::vector<Node*>{a1, a2, b2}));
    // The pool's reference is gone and one autorelease reference takes its place, so the caller
    // must retain the cell or add it to a parent before the next drain.
    EXPECT_EQ(taken->getReferenceCount(), 1u);
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(taken));
    EXPECT_EQ(dequeueFirstOf<CellA>(pool), a1);
    EXPECT_EQ(dequeueFirstOf<CellB>(pool), b2);
    // A search that finds nothing returns null and leaves the pool as it was.
    EXPECT_EQ(dequeueFirstOf<CellB>(pool), nullptr);
    EXPECT_EQ(pool.data(), (std::vector<Node*>{a2}));
}

}  // namespace
}  // namespace kavren
