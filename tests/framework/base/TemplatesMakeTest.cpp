// make, create and show: two-phase construction, autorelease, where the object lands, and that a
// failed init leaves nothing behind.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "framework/base/Kavren.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::AutoreleasePool;
using engine::RefPtr;
using engine::Node;
using engine::Scene;

// Counts probe constructions so that the tests can follow objects through make, create and show.
// This counter only grows within a test, while g_alive drops again in the destructors; together
// they tell "never built" from "built and destroyed". The probes store what init received, and the
// tests then compare those values, the parent, the z order and the reference count. Draining the
// autorelease pool by hand shows who still owns an object.
int g_constructed = 0;
int g_alive = 0;

// Two names, the second defaulted, as the two-file nodes take them; "fail" as a name fails init.
class Probe : public Node {
public:
    // Counted at construction, before init runs, so an object whose init fails is seen as well and
    // must be brought back down by its destructor.
    Probe() { ++g_constructed; ++g_alive; }
    ~Probe() override { --g_alive; }
    bool init(const std::string& first, const std::string& second = "") {
        this->first = first;
        this->second = second;
        return first != "fail";
    }
    std::string first, second;
};

// Text, a size given as an int, and a rectangle, as the bar and bubble widgets take them.
class MixedProbe : public Node {
public:
    // The test passes a literal and the int 28 for these parameters, so the arguments have to be
    // converted on their way here.
    bool init(const std::string& text, float size, const engine::Rect& insets) {
        this->text = text;
        this->size = size;
        this->insets = insets;
        return true;
    }
    std::string text;
    float size = -1;
    engine::Rect insets;
};

// A dialog's init, which takes the delay of its entrance.
class DialogProbe : public Node {
public:
    DialogProbe() { ++g_constructed; ++g_alive; }
    ~DialogProbe() override { --g_alive; }
    // The delay has no default value, so a call of show without arguments must supply one itself.
    bool init(float delay) {
        this->delay = delay;
        return !failNext;
    }
    // Starts at a value the tests do not pass, so a delay of 0 proves that init was really given
    // 0.
    float delay = -1;
    // Static because show builds the object itself and a test cannot reach it before init. It
    // outlives a test, hence the reset in SetUp.
    static inline bool failNext = false;
};

class TemplatesMakeTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_constructed = 0;
        g_alive = 0;
        DialogProbe::failNext = false;
    }
    Scene* runScene() {
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        tick(0);
        return scene;
    }
};

TEST_F(TemplatesMakeTest, MakeAddsToParentAndAutoreleases) {
    // The RefPtr keeps the parent alive when the pool is cleared below; without it the parent
    // would go and take the probe with it.
    RefPtr<Node> parent = Node::create();
    auto* probe = make<Probe>(parent.get(), "skeleton.json", std::string("atlas.atlas"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->first, "skeleton.json");
    EXPECT_EQ(probe->second, "atlas.atlas");
    EXPECT_EQ(probe->getParent(), parent.get());
    EXPECT_EQ(probe->getLocalZOrder(), 0);
    EXPECT_TRUE(AutoreleasePool::current().contains(probe));
    EXPECT_EQ(probe->getReferenceCount(), 2u);  // the parent's and the pool's
    // Takes away the pool's reference, which leaves the count at 1.
    AutoreleasePool::current().clear();
    EXPECT_EQ(g_alive, 1);  // the parent keeps it
    parent->removeAllChildren();
    EXPECT_EQ(g_alive, 0);
}

TEST_F(TemplatesMakeTest, MakeWithoutParentTakesDefaultsAndIsOnlyAutoreleased) {
    auto* probe = make<Probe>(nullptr, "skeleton.json");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->second, "");  // the defaulted trailing argument
    EXPECT_EQ(probe->getParent(), nullptr);
    // The pool held the only reference, so the probe is destroyed here and the pointer must not be
    // used afterwards.
    AutoreleasePool::current().clear();
    EXPECT_EQ(g_alive, 0);
}

TEST_F(TemplatesMakeTest, ArgumentsReachInitConverted) {
    auto* probe = make<MixedProbe>(nullptr, "Hi", 28, engine::Rect(1, 2, 3, 4));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->text, "Hi");
    EXPECT_FLOAT_EQ(probe->size, 28.0f);
    EXPECT_EQ(probe->insets, engine::Rect(1, 2, 3, 4));
}

TEST_F(TemplatesMakeTest, FailedInitDestroysAtOnceAndAddsNothing) {
    RefPtr<Node> parent = Node::create();
    EXPECT_EQ(make<Probe>(parent.get(), "fail"), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(g_alive, 0);  // before any pool drain
    // create follows the same rule as make: null on failure, with the object already gone.
    EXPECT_EQ(create<Probe>("fail"), nullptr);
    EXPECT_EQ(g_alive, 0);
}

TEST_F(TemplatesMakeTest, CreateIsAddedNowhere) {
    auto* probe = create<Probe>("a", "b");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->getParent(), nullptr);
    // The single reference is the pool's, so a caller must retain the object or add it to a parent
    // before the pool drains.
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::current().contains(probe));
}

// The situations in which show has to find its target: no scene at all, one running scene, and a
// transition between two.
enum class Stage { NoScene, Running, Transition };

struct ShowCase {
    const char* name;
    Stage stage;
};
// Makes a failure message name the case instead of printing raw bytes.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ShowTargetTest : public TemplatesMakeTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowTargetTest, LandsOnTheCurrentSceneAtZ500) {
    // Stays null for NoScene, which the checks below use to pick the branch.
    Scene* expected = nullptr;
    if (GetParam().stage != Stage::NoScene) {
        Scene* first = runScene();
        expected = first;
        if (GetParam().stage == Stage::Transition) {
            Scene* next = Scene::create();
            director()->replaceScene(engine::TransitionScene::create(1.0f, next));
            // A zero-length step starts the transition without using up any of its second, so it
            // is still in progress when show is called.
            tick(0);
            // Guards the case itself: if the transition were not the running scene, the rest would
            // only repeat the plain running case.
            ASSERT_NE(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
            // The target is the incoming scene, neither the transition that wraps it nor the scene
            // on its way out.
            expected = next;
        }
    }
    EXPECT_EQ(getCurrentScene(), expected);
    auto* dialog = show<DialogProbe>();
    if (!expected) {
        EXPECT_EQ(dialog, nullptr);
        // Shows that the target is looked up before the object is constructed.
        EXPECT_EQ(g_constructed, 0);  // nothing is created without a target
        return;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), expected);
    EXPECT_EQ(dialog->getLocalZOrder(), kDialogZOrder);
    // The check above compares with the constant, so it would follow a changed value; this one
    // pins the number.
    EXPECT_EQ(kDialogZOrder, 500);
    EXPECT_FLOAT_EQ(dialog->delay, 0.0f);
    EXPECT_TRUE(AutoreleasePool::current().contains(dialog));
}

INSTANTIATE_TEST_SUITE_P(Stages, ShowTargetTest,
                         ::testing::Values(ShowCase{"NoRunningScene", Stage::NoScene},
                                           ShowCase{"RunningScene", Stage::Running},
                                           ShowCase{"DuringTransition", Stage::Transition}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplatesMakeTest, ShowPassesArgumentsAndAddsNothingOnFailure) {
    Scene* scene = runScene();
    auto* dialog = show<DialogProbe>(0.25f);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->delay, 0.25f);
    DialogProbe::failNext = true;
    EXPECT_EQ(show<DialogProbe>(), nullptr);
    // Only the first dialog is a child; the failed one was not added.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    auto* probe = show<Probe>("a");  // an init with arguments of its own gets no delay
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->first, "a");
    AutoreleasePool::current().clear();
    // Of three objects built, the failed dialog is gone. The other two outlive the pool because
    // the scene holds them.
    EXPECT_EQ(g_alive, 2);
}

}  // namespace
}  // namespace kavren
