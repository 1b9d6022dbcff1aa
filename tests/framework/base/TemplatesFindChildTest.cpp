// findChildById: the order of the search and what a name match of another type does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "engine/scene/Node.h"
#include "framework/base/Kavren.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Node;
using engine::RefPtr;

class Wanted : public Node {
public:
    Wanted() = default;
};
class Other : public Node {
public:
    Other() = default;
};

template <class T = Node>
T* add(Node* parent, const std::string& name) {
    T* node = nullptr;
    if constexpr (std::is_same_v<T, Node>) {
        node = Node::create();
    } else {
        node = new T();
        node->autorelease();
    }
    node->setName(name);
    parent->addChild(node);
    return node;
}

struct Case {
    const char* name;
    // Builds the tree under the root and returns the node the search must find (or null).
    std::function<Node*(Node* root)> build;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The fixture's teardown empties the autorelease pool, so the trees are freed.
class FindChildById : public engine::test::EngineTest {};
class FindChildByIdTest : public FindChildById, public ::testing::WithParamInterface<Case> {};

TEST_P(FindChildByIdTest, FindsWhatTheRulesSay) {
    RefPtr<Node> root = Node::create();
    root->setName("root");
    Node* expected = GetParam().build(root.get());
    EXPECT_EQ(findChildById<Wanted>(root.get(), "x"), expected);
}

const Case kCases[] = {
    {"RootItselfIsNotTested",
     [](Node* root) -> Node* {
         root->setName("x");
         add<Other>(root, "y");
         return nullptr;
     }},
    {"LaterOfTwoSameIdsFirst",
     [](Node* root) -> Node* {
         add<Wanted>(root, "x");
         return add<Wanted>(root, "x");
     }},
    {"ChildBeforeItsSubtree",
     [](Node* root) -> Node* {
         auto* outer = add<Wanted>(root, "x");
         add<Wanted>(outer, "x");
         return outer;
     }},
    {"LastSubtreeSearchedFirst",
     [](Node* root) -> Node* {
         add<Wanted>(add(root, "a"), "x");
         return add<Wanted>(add(root, "b"), "x");
     }},
    {"DeepMatchFound",
     [](Node* root) -> Node* { return add<Wanted>(add(add(add(root, "a"), "b"), "c"), "x"); }},
    {"WrongTypeUnderRootEndsEverything",
     [](Node* root) -> Node* {
         add<Wanted>(add(root, "a"), "x");  // searched after the match, never reached
         auto* wrong = add<Other>(root, "x");
         add<Wanted>(wrong, "x");  // below the match, never reached
         return nullptr;
     }},
    {"WrongTypeDeeperSkipsOnlyItsSiblings",
     [](Node* root) -> Node* {
         auto* found = add<Wanted>(add(root, "first"), "x");
         auto* second = add(root, "second");
         add<Wanted>(second, "x");  // a sibling after the wrong match in search order: skipped
         add<Other>(second, "x");   // searched first at its level
         return found;
     }},
    {"WrongTypeTwoLevelsDownResumesOneLevelUp",
     [](Node* root) -> Node* {
         auto* branch = add(root, "branch");
         auto* found = add<Wanted>(branch, "x");
         add<Other>(add(branch, "leaf"), "x");
         return found;
     }},
    {"NoMatch",
     [](Node* root) -> Node* {
         add<Wanted>(add(root, "a"), "y");
         return nullptr;
     }},
};

INSTANTIATE_TEST_SUITE_P(Rules, FindChildByIdTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindChildById, PlainNodeInstanceTakesAnyType) {
    RefPtr<Node> root = Node::create();
    auto* other = add<Other>(add(root.get(), "a"), "x");
    EXPECT_EQ(findChildById(root.get(), "x"), other);
    EXPECT_EQ(findChildById<Other>(root.get(), "x"), other);
    EXPECT_EQ(findChildById<Wanted>(root.get(), "x"), nullptr);
}

TEST_F(FindChildById, ChildOrderIsDrawOrder) {
    RefPtr<Node> root = Node::create();
    auto* high = new Wanted();
    high->autorelease();
    high->setName("x");
    root->addChild(high, 5);  // drawn last although added first
    add<Wanted>(root.get(), "x");
    EXPECT_EQ(findChildById<Wanted>(root.get(), "x"), high);
}

TEST_F(FindChildById, NullRootFindsNothing) { EXPECT_EQ(findChildById<Wanted>(nullptr, "x"), nullptr); }

}  // namespace
}  // namespace kavren
