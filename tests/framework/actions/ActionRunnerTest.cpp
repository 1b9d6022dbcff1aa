// Actions from descriptions: files and JSON objects run on nodes in a scene, then game time
// moves and the test looks at what the player would see (position, scale, opacity, frame).
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Sprite.h"
#include "framework/actions/ActionRunner.h"
#include "framework/actions/SpineAction.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/XmlToJson.h"
#include "framework/spine/SpineAnimation.h"
#include "tests/framework/layout/LayoutTestMaker.h"
#include "tests/support/EngineTest.h"

namespace kavren {
namespace {

using engine::Node;
using engine::Vec2;
using nlohmann::json;
using engine::tween::Curve;
using engine::tween::Mode;

// Turns action descriptions (XML files, XML text and JSON objects) into engine actions and
// compares what they do to nodes with fixed numbers. The usual path is to put a node in the
// fixture's running scene, hand it a description, advance the clock with tick and read the node
// back. Start states are read before the first tick, since they are applied inside the call
// itself, while the actions take effect on a tick; tick(0) is enough for those without a duration.
// Two tables, one of action types and one of ease names, drive parameterised tests, and the
// remaining tests cover refusals, special targets and the runners that adapt a file.
constexpr const char* kDir = "framework/actions/";

// Holds one running scene per test. Nodes have to hang below it, because actions on a node outside
// the running scene would not be stepped by tick.
class ActionRunnerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first, so that the engine is ready before a scene is started on it.
        EngineTest::SetUp();
        _scene = runScene();
    }
    // A plain node in the running scene, so its actions step.
    Node* addNode(Node* parent = nullptr, const std::string& name = "") {
        // With a null parent the node goes straight under the scene. The name doubles as the id by
        // which action sets find their targets.
        Node* node = Node::create();
        node->setName(name);
        (parent ? parent : _scene)->addChild(node);
        return node;
    }
    // Frames "star1.png".."star3.png" of one texture, 10 points apart.
    std::vector<engine::SpriteFrame*> addStarFrames() {
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("layout/box100x50.png");
        std::vector<engine::SpriteFrame*> frames;
        for (int i = 1; i <= 3; ++i) {
            // The rectangles start at x = 10, 20 and 30, so the three frames differ although they
            // share a texture. The returned vector counts from 0: frames[0] is "star1.png".
            auto* frame = engine::SpriteFrame::create(texture, engine::Rect(10.0f * i, 0, 10, 10));
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "star" + std::to_string(i) + ".png");
            frames.push_back(frame);
        }
        return frames;
    }

    engine::Scene* _scene = nullptr;
};

// --- files ---

TEST_F(ActionRunnerTest, SetFileGivesStartStatesRunsElementsAndSkipsMissingIds) {
    Node* root = addNode();
    // The title sits two levels below the root, under an unnamed node, so finding it by id takes a
    // search through the whole subtree and not just the direct children.
    Node* title = addNode(addNode(root), "title");
    Node* grandchild = addNode(title);
    // A position away from the origin, so that the (0, 0) read below can only come from the file's
    // start state.
    title->setPosition(-50, 20);
    int moved = 0;
    engine::LogCapture log;

    runActionWithXml(root, std::string(kDir) + "set", {{"moved", [&] { ++moved; }}});

    // No tick has run yet: these values show that start states are applied during the call, and
    // that the cascade flag reaches down to a grandchild.
    EXPECT_EQ(root->getOpacity(), 0);
    EXPECT_TRUE(grandchild->isCascadeOpacityEnabled());
    EXPECT_EQ(title->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(log.contains("nobody"));
    tick(0.25f);
    EXPECT_EQ(root->getOpacity(), 255);  // the element after the skipped one ran
    EXPECT_EQ(moved, 0);
    // The clock is now at 0.55 s. The move has ended and its callback has fired; the further
    // second below shows that it fires once and is not repeated.
    tick(0.3f);
    EXPECT_NEAR(title->getPositionX(), 100, 1e-3);
    EXPECT_EQ(moved, 1);
    tick(1);
    EXPECT_EQ(moved, 1);
}

// Three targets show where a set stops when one element has a start state but no action: the
// element before it runs, its own start state still counts, and the one after it is never reached.
// Contrast this with a missing id, which is merely skipped.
TEST_F(ActionRunnerTest, ElementWithoutActionStopsTheSet) {
    Node* root = addNode();
    Node* a = addNode(root, "a");
    Node* b = addNode(root, "b");
    Node* c = addNode(root, "c");
    runActionWithXml(root, std::string(kDir) + "broken_set", ActionCallbacks{});
    tick(0.1f);
    EXPECT_EQ(a->getPositionX(), 5);
    EXPECT_EQ(b->getRotation(), 45);  // its start state came before the break
    EXPECT_EQ(c->getPositionX(), 0);
}

// The suffix is added without looking whether the name already ends in it, so callers pass names
// without ".xml".
TEST_F(ActionRunnerTest, FileNamesGetXmlAppended) {
    Node* node = addNode();
    runActionWithXml(node, std::string(kDir) + "twice.xml", ActionCallbacks{});  // reads twice.xml.xml
    tick(0);
    EXPECT_EQ(node->getPositionX(), 42);

    Node* other = addNode();
    // A file that cannot be found leaves the node without any action, and the call returns
    // normally.
    runActionWithXml(other, std::string(kDir) + "missing", ActionCallbacks{});
    tick(0);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRunnerTest, LayoutParametersReachTheFile) {
    Node* node = addNode();
    // The third argument is a JSON object here, not a callback map, and its values fill in the
    // file's parameters: "dx" = "25" ends up as x = 25. That is why calls with nothing to pass
    // spell out ActionCallbacks{} to say which of the two they mean.
    runActionWithXml(node, std::string(kDir) + "param", json{{"dx", "25"}});
    tick(0);
    EXPECT_EQ(node->getPositionX(), 25);
}

TEST_F(ActionRunnerTest, CreateActionWithXmlBuildsWithoutRunning) {
    // The action is only built. The outer type shows that the ease was wrapped round the move, and
    // the ease reports the same one-second duration as what it wraps.
    engine::FiniteTimeAction* arc = createActionWithXml(std::string(kDir) + "arc", {});
    ASSERT_NE(arc, nullptr);
    EXPECT_NE(dynamic_cast<engine::EaseSineInOut*>(arc), nullptr);
    EXPECT_FLOAT_EQ(arc->getDuration(), 1);
    // An "Action" file is a description to run, not an action.
    EXPECT_EQ(createActionWithXml(std::string(kDir) + "param", {}), nullptr);
}

TEST_F(ActionRunnerTest, LayoutActionChildrenRunThroughTheBuilder) {
    test::LayoutTestMaker maker;
    // One child names a file and the other holds its action inline. The src goes through the same
    // suffix rule as a direct call, so "twice.xml" again gives x = 42.
    Node* built = makeNodeWithXmlData(_scene, R"(<Container><Container id="f"><Action src="framework/actions/twice.xml"/></Container>
        <Container id="i"><Action opacity="10"><FadeTo duration="0" opacity="100"/></Action></Container></Container>)",
                                      json::object(), maker);
    ASSERT_NE(built, nullptr);
    Node* fromFile = findChildById(built, "f");
    Node* inline_ = findChildById(built, "i");
    ASSERT_TRUE(fromFile && inline_);
    // The opacity of 10 is in place as soon as the builder returns. The FadeTo has no duration,
    // yet it still waits for the first tick before it sets 100.
    EXPECT_EQ(inline_->getOpacity(), 10);
    tick(0);
    EXPECT_EQ(fromFile->getPositionX(), 42);
    EXPECT_EQ(inline_->getOpacity(), 100);
}

TEST_F(ActionRunnerTest, ResourceAnimationsPopAndPulse) {
    Node* pop = addNode();
    // Hidden on purpose: the file has to make the node visible itself, at scale 0, so nothing
    // flashes at full size before the pop starts.
    pop->setVisible(false);
    runActionWithXml(pop, "anim/pop", ActionCallbacks{});
    EXPECT_TRUE(pop->isVisible());
    EXPECT_EQ(pop->getScale(), 0);
    // The scale overshoots to 1.1 at 0.2 s and settles at 1 at 0.4 s, after which no action is
    // left on the node.
    tick(0.2f);
    EXPECT_NEAR(pop->getScale(), 1.1f, 1e-4);
    tick(0.2f);
    EXPECT_NEAR(pop->getScale(), 1, 1e-4);
    EXPECT_EQ(pop->getNumberOfRunningActions(), 0u);

    Node* pulse = addNode();
    runActionWithXml(pulse, "anim/pulse", ActionCallbacks{});
    // Long enough for many pulses. One action is still running afterwards, so unlike the pop this
    // animation does not end by itself.
    tick(10.5f);
    EXPECT_NEAR(pulse->getScale(), 1.08f, 1e-3);
    EXPECT_EQ(pulse->getNumberOfRunningActions(), 1u);
}

// --- the faults mended ---

TEST_F(ActionRunnerTest, DescriptionsForNoNodeRunNothingAndLog) {
    // A valid description, so the missing node is the only reason for a refusal. Three entry
    // points are tried, a single action, a set and a bare action, and each must log once, which
    // makes the count 3.
    const json description = {{"type", "Action"}, {"children", {{{"type", "Show"}}}}};
    engine::LogCapture log;
    runActionWithJson(nullptr, description, {});
    runActionWithJson(nullptr, json{{"type", "ActionSet"}, {"children", json::array()}}, {});
    runAction(nullptr, description, {});
    EXPECT_EQ(log.count("no node"), 3u);
    tick(0);
}

TEST_F(ActionRunnerTest, AnimateWithoutFramesRunsNothing) {
    engine::Sprite* sprite = engine::Sprite::create();
    _scene->addChild(sprite);
    engine::LogCapture log;
    // Neither "nothing1.png" nor "nothing2.png" is in the cache. An animation without frames is
    // not run at all, and the log names the frame that was looked for.
    runAction(sprite, json{{"type", "Animate"}, {"src", "nothing%d.png"}, {"start", "1"}, {"end", "2"}}, {});
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(log.contains("nothing1.png"));
    // A range that counts down, from 3 to 1, gives null instead of playing backwards.
    EXPECT_EQ(makeAction(json{{"type", "Animate"}, {"src", "star%d.png"}, {"start", "3"}, {"end", "1"}}, {}),
              nullptr);
}

// --- building by type ---

struct TypeCase {
    // The label becomes part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* label;
    json description;
    // Game time to let pass before the check. Zero still makes one tick, which instant actions
    // need.
    float seconds;
    std::function<void(Node*)> check;
    // Runs before the action is made, for cases whose default state would already pass. FadeIn
    // uses it to set opacity 0, since a new node is already at 255.
    std::function<void(Node*)> prepare = nullptr;
};
// GoogleTest finds this overload through the namespace of TypeCase and prints the label when a
// case fails, instead of the raw bytes of the struct.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.label; }

// The fixture supplies the scene and its helpers, the parameter interface supplies GetParam.
class MakeActionByType : public ActionRunnerTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(MakeActionByType, ActsOnTheNode) {
    const TypeCase& c = GetParam();
    Node* parent = addNode();
    Node* node = addNode(parent);
    // Starting values other than zero tell relative actions from absolute ones: from rotation 10,
    // RotateBy 30 ends at 40 while RotateTo 90 ends at 90, and MoveBy 5 is at x = 12.5 half way.
    node->setPosition(10, 10);
    node->setRotation(10);
    node->setContentSize({100, 50});
    if (c.prepare) c.prepare(node);
    engine::RefPtr<Node> keep(node);  // RemoveSelf takes it from its parent
    engine::FiniteTimeAction* action = makeAction(c.description, {});
    // Stops here on null, so that a type that is not built fails as such and never reaches
    // runAction.
    ASSERT_NE(action, nullptr);
    node->runAction(action);
    tick(c.seconds);
    c.check(node);
}

// Some rows hold rules that are easy to miss. A missing duration counts as 0. Opacity 300 is held
// at 255 and does not wrap to 44. "value" beats "x" in a Scale, and an axis that is not given
// keeps its scale. The first pair of digits in "#80102030" does not enter the tint. "50%" gives x
// = 375, half of 750, although the node is 100 wide and its parent was given no size.
const TypeCase kTypeCases[] = {
    {"FadeIn", {{"type", "FadeIn"}, {"duration", "0.2"}}, 0.2f, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); },
     [](Node* n) { n->setOpacity(0); }},
    {"FadeOut", {{"type", "FadeOut"}, {"duration", "0.2"}}, 0.2f, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
    {"FadeTo", {{"type", "FadeTo"}, {"duration", "0.2"}, {"opacity", "128"}}, 0.2f,
     [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
    {"FadeToAbove255", {{"type", "FadeTo"}, {"opacity", "300"}}, 0, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
    {"ScaleValue", {{"type", "Scale"}, {"duration", "0.1"}, {"value", "2"}, {"x", "5"}}, 0.1f,
     [](Node* n) { EXPECT_EQ(Vec2(n->getScaleX(), n->getScaleY()), Vec2(2, 2)); }},
    {"ScaleXAlone", {{"type", "Scale"}, {"x", "2"}}, 0,
     [](Node* n) { EXPECT_EQ(Vec2(n->getScaleX(), n->getScaleY()), Vec2(2, 1)); }},
    {"ScaleYAlone", {{"type", "Scale"}, {"y", "3"}}, 0,
     [](Node* n) { EXPECT_EQ(Vec2(n->getScaleX(), n->getScaleY()), Vec2(1, 3)); }},
    {"MoveTo", {{"type", "MoveTo"}, {"duration", "0.5"}, {"pos", "50%,10"}}, 0.5f,
     [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(375, 10)); }},
    {"MoveBy", {{"type", "MoveBy"}, {"duration", "0.5"}, {"offset", "5,-5"}}, 0.25f,
     [](Node* n) { EXPECT_NEAR(n->getPositionX(), 12.5f, 1e-4); }},
    {"Place", {{"type", "Place"}, {"pos", "3,4"}}, 0, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(3, 4)); }},
    {"Delay", {{"type", "Delay"}, {"duration", "1"}}, 0.5f,
     [](Node* n) { EXPECT_EQ(n->getNumberOfRunningActions(), 1u); }},
    {"RotateBy", {{"type", "RotateBy"}, {"duration", "0.1"}, {"angle", "30"}}, 0.1f,
     [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 40); }},
    {"RotateTo", {{"type", "RotateTo"}, {"duration", "0.1"}, {"angle", "90"}}, 0.1f,
     [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 90); }},
    {"RemoveSelf", {{"type", "RemoveSelf"}}, 0, [](Node* n) { EXPECT_EQ(n->getParent(), nullptr); }},
    {"Hide", {{"type", "Hide"}}, 0, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
    {"TintTo", {{"type", "TintTo"}, {"duration", "0"}, {"color", "#80102030"}}, 0,
     [](Node* n) { EXPECT_EQ(n->getColor(), engine::Color3B(0x10, 0x20, 0x30)); }},
    {"ResizeTo", {{"type", "ResizeTo"}, {"duration", "0.1"}, {"size", "40,20"}}, 0.1f,
     [](Node* n) { EXPECT_EQ(n->getContentSize(), engine::Size(40, 20)); }},
    {"BezierTo", {{"type", "BezierTo"}, {"duration", "1"}, {"c1", "0,100"}, {"c2", "100,100"}, {"end", "100,0"}},
     1,
     [](Node* n) {
         // The control points lie at y = 100, so y = 0 shows that the path really came down to its
         // end point.
         EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
         EXPECT_NEAR(n->getPositionY(), 0, 1e-3);
     }},
    {"SequenceOfGroups",
     {{"type", "Sequence"},
      {"children",
       {{{"type", "Spawn"},
         {"children", {{{"type", "MoveBy"}, {"duration", "0.2"}, {"offset", "10,0"}}, {{"type", "Nope"}},
                       {{"type", "FadeTo"}, {"duration", "0.1"}, {"opacity", "50"}}}}},
        {{"type", "Place"}, {"pos", "1,1"}},
        {{"type", "MoveBy"}, {"duration", "0.2"}, {"offset", "0,10"}}}}},
     0.3f,
     [](Node* n) {
         // The Spawn takes 0.2 s, as long as its longest child, and its unknown child is left out.
         // Place then sets (1, 1) at once, wiping out the x gained before. At 0.3 s the last move
         // is half done: y = 1 + 5 = 6.
         EXPECT_EQ(n->getOpacity(), 50);
         EXPECT_NEAR(n->getPositionY(), 6, 1e-4);
         EXPECT_EQ(n->getPositionX(), 1);
     }},
};

// Names the cases by label, so one type can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Types, MakeActionByType, ::testing::ValuesIn(kTypeCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ActionRunnerTest, DescriptionsThatBuildNothing) {
    // In order: no object at all, no type, an unknown type, a Scale without any factor, a group
    // without children, a group whose only child is unknown, a negative duration, a callback name
    // not in the map, and a name whose function is empty.
    const json cases[] = {
        json(),
        json{{"duration", "1"}},
        json{{"type", "Wobble"}},
        json{{"type", "Scale"}, {"duration", "1"}},
        json{{"type", "Sequence"}},
        json{{"type", "Spawn"}, {"children", {{{"type", "Nope"}}}}},
        json{{"type", "MoveBy"}, {"duration", "-1"}},
        json{{"type", "CallFunc"}, {"func", "absent"}},
        json{{"type", "CallFunc"}, {"func", "empty"}},
    };
    // "empty" is present in the map but holds no function, which must be treated like the absent
    // name and not be called.
    ActionCallbacks callbacks{{"empty", nullptr}};
    for (const json& c : cases) EXPECT_EQ(makeAction(c, callbacks), nullptr) << c.dump();
}

TEST_F(ActionRunnerTest, MissingCallFuncLeavesTheRestOfTheSequence) {
    Node* node = addNode();
    // Declared outside the inner block because the lambdas hold it by reference and run after that
    // block has ended.
    std::vector<std::string> calls;
    {
        ActionCallbacks callbacks{{"a", [&] { calls.push_back("a"); }}, {"b", [&] { calls.push_back("b"); }}};
        runAction(node,
                  json{{"type", "Sequence"},
                       {"children",
                        {{{"type", "CallFunc"}, {"func", "a"}},
                         {{"type", "CallFunc"}, {"func", "gone"}},
                         {{"type", "Delay"}, {"duration", "0.5"}},
                         {{"type", "CallFunc"}, {"func", "b"}}}}},
                  callbacks);
    }  // the map goes before the callbacks run
    // The unknown "gone" is dropped without ending the sequence. "a" runs at once, while "b" waits
    // for the 0.5 s delay and is there at 0.6 s.
    tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    tick(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ActionRunnerTest, MoveByTakesOffsetXOnlyAboveHeight1500) {
    struct Case {
        float frameHeight;
        bool withOffsetX;
        // The limit itself still counts as low: 1500 uses "offset", 1501 uses "offsetX". The
        // latter replaces the offset, giving 30 and not 10 + 30, and without it "offset" stays in
        // force at any height.
        float expectedX;
    } cases[] = {{1500, true, 10}, {1501, true, 30}, {1501, false, 10}};
    for (const Case& c : cases) {
        // Set before the action is made, because the choice between the two offsets depends on it.
        setFrameSize(750, c.frameHeight);
        json description = {{"type", "MoveBy"}, {"offset", "10,0"}};
        if (c.withOffsetX) description["offsetX"] = "30,0";
        Node* node = addNode();
        node->runAction(makeAction(description, {}));
        tick(0);
        EXPECT_EQ(node->getPositionX(), c.expectedX) << c.frameHeight;
    }
}

TEST_F(ActionRunnerTest, RepeatCounts) {
    struct Case {
        const char* repeat;
        float expectedX;
        // After 2 s a move of 0.5 s fits four times, so "-1", which repeats without end, stands at
        // 40 and still runs. "3" finished at 1.5 s with 30. Absent, "0", "1" and "-2" mean a
        // single run, so other negative numbers are not endless.
        size_t running;
    } cases[] = {{nullptr, 10, 0}, {"0", 10, 0}, {"1", 10, 0}, {"3", 30, 0}, {"-1", 40, 1}, {"-2", 10, 0}};
    for (const Case& c : cases) {
        json description = {{"type", "MoveBy"}, {"duration", "0.5"}, {"offset", "10,0"}};
        if (c.repeat) description["repeat"] = c.repeat;
        Node* node = addNode();
        node->runAction(makeAction(description, {}));
        tick(2);
        EXPECT_NEAR(node->getPositionX(), c.expectedX, 1e-3) << (c.repeat ? c.repeat : "absent");
        EXPECT_EQ(node->getNumberOfRunningActions(), c.running) << (c.repeat ? c.repeat : "absent");
    }
}

TEST_F(ActionRunnerTest, RepeatAndEaseLeaveInstantActionsAlone) {
    // An instant action has no course in time to ease. The result is the Place itself and not a
    // Repeat or ease around it, even with both keys given.
    engine::FiniteTimeAction* place =
        makeAction(json{{"type", "Place"}, {"pos", "1,2"}, {"repeat", "3"}, {"ease", "easeIn"}}, {});
    EXPECT_NE(dynamic_cast<engine::Place*>(place), nullptr);
}

// --- eases ---

struct EaseCase {
    const char* name;
    Curve curve;
    Mode mode;
};
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

// Eleven curves with three modes each. The names without a curve suffix stand for the Rate curve.
// The table can be constexpr because it holds only literals and enum values, unlike the type table
// with its JSON and functions.
constexpr EaseCase kEaseCases[] = {
    {"easeIn", Curve::Rate, Mode::In},           {"easeOut", Curve::Rate, Mode::Out},
    {"easeInOut", Curve::Rate, Mode::InOut},     {"easeInSine", Curve::Sine, Mode::In},
    {"easeOutSine", Curve::Sine, Mode::Out},     {"easeInOutSine", Curve::Sine, Mode::InOut},
    {"easeInQuad", Curve::Quad, Mode::In},       {"easeOutQuad", Curve::Quad, Mode::Out},
    {"easeInOutQuad", Curve::Quad, Mode::InOut}, {"easeInCubic", Curve::Cubic, Mode::In},
    {"easeOutCubic", Curve::Cubic, Mode::Out},   {"easeInOutCubic", Curve::Cubic, Mode::InOut},
    {"easeInQuart", Curve::Quart, Mode::In},     {"easeOutQuart", Curve::Quart, Mode::Out},
    {"easeInOutQuart", Curve::Quart, Mode::InOut}, {"easeInQuint", Curve::Quint, Mode::In},
    {"easeOutQuint", Curve::Quint, Mode::Out},   {"easeInOutQuint", Curve::Quint, Mode::InOut},
    {"easeInExpo", Curve::Expo, Mode::In},       {"easeOutExpo", Curve::Expo, Mode::Out},
    {"easeInOutExpo", Curve::Expo, Mode::InOut}, {"easeInCirc", Curve::Circ, Mode::In},
    {"easeOutCirc", Curve::Circ, Mode::Out},     {"easeInOutCirc", Curve::Circ, Mode::InOut},
    {"easeInBack", Curve::Back, Mode::In},       {"easeOutBack", Curve::Back, Mode::Out},
    {"easeInOutBack", Curve::Back, Mode::InOut}, {"easeInElastic", Curve::Elastic, Mode::In},
    {"easeOutElastic", Curve::Elastic, Mode::Out}, {"easeInOutElastic", Curve::Elastic, Mode::InOut},
    {"easeInBounce", Curve::Bounce, Mode::In},   {"easeOutBounce", Curve::Bounce, Mode::Out},
    {"easeInOutBounce", Curve::Bounce, Mode::InOut},
};

class EaseByName : public ActionRunnerTest, public ::testing::WithParamInterface<EaseCase> {};

// Each name wraps its curve, and a move half way along is where that curve puts it.
TEST_P(EaseByName, MovesAlongItsCurve) {
    const EaseCase& c = GetParam();
    const json description = {{"type", "MoveBy"}, {"duration", "1"}, {"offset", "100,0"}, {"ease", c.name}};
    // The cast gives null both when nothing was built and when the move came back without its
    // ease, so the assertion catches either.
    auto* ease = dynamic_cast<engine::ActionEase*>(makeAction(description, {}));
    ASSERT_NE(ease, nullptr);
    EXPECT_EQ(ease->getCurve(), c.curve);
    EXPECT_EQ(ease->getMode(), c.mode);
    Node* node = addNode();
    node->runAction(ease);
    // The same description as a file would give it.
    Node* fromXml = addNode();
    fromXml->runAction(makeAction(
        xmlDataToJson(std::string(R"(<MoveBy duration="1" offset="100,0" ease=")") + c.name + R"("/>)", json::object()), {}));
    // At 0.4 the modes can be told apart. At 0.5 symmetric in-out curves such as sine and quad
    // would all give one half. For easeInQuad the node should be at 100 * 0.4 * 0.4 = 16.
    tick(0.4f);
    // The description has no "rate", so this is the default the maker must use: 0.3 for the Rate
    // and Elastic curves. The others are passed 0.
    float param = c.curve == Curve::Rate || c.curve == Curve::Elastic ? 0.3f : 0.0f;
    EXPECT_NEAR(node->getPositionX(), 100 * engine::tween::ease(c.curve, c.mode, 0.4f, param), 1e-3);
    // Exact equality is fair here, as both nodes take the same steps through the same arithmetic.
    EXPECT_EQ(fromXml->getPositionX(), node->getPositionX());
}

INSTANTIATE_TEST_SUITE_P(AllNames, EaseByName, ::testing::ValuesIn(kEaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionRunnerTest, EaseRateAndUnknownNames) {
    auto makeMove = [] { return engine::MoveBy::create(1, {1, 0}); };
    // The one key "rate" feeds the curve's parameter whatever it means there: the exponent for
    // easeOut, the period for the elastic curve below.
    auto* withRate = dynamic_cast<engine::ActionEase*>(makeActionEase(json{{"ease", "easeOut"}, {"rate", "2"}}, makeMove()));
    ASSERT_NE(withRate, nullptr);
    EXPECT_FLOAT_EQ(withRate->getParam(), 2);
    auto* period = dynamic_cast<engine::ActionEase*>(makeActionEase(json{{"ease", "easeInElastic"}, {"rate", "0.5"}}, makeMove()));
    ASSERT_NE(period, nullptr);
    EXPECT_FLOAT_EQ(period->getParam(), 0.5f);
    // Near misses in curve, letter case and length: names must match in full. The move then comes
    // back as the same pointer, without a wrapper, so it still runs, only without an ease.
    for (const char* name : {"easeSideways", "EaseIn", "easeInSinee", ""}) {
        engine::MoveBy* move = makeMove();
        EXPECT_EQ(makeActionEase(json{{"ease", name}}, move), move) << name;
    }
}

// --- start states ---

TEST_F(ActionRunnerTest, InitNodeStateAppliesKeysInOrder) {
    Node* node = addNode();
    Node* grandchild = addNode(addNode(node));
    // Gives "stopAll" something to stop.
    node->runAction(engine::MoveBy::create(10, {100, 0}));
    // A JSON object keeps its keys sorted, not as written here, so the order comes from
    // initNodeState. "pos" goes before "move": (10, 20) + (5, -5) = (15, 15), where alphabetical
    // order would end at (10, 20). "scaleY" comes after "scale" and changes y alone.
    initNodeState(node, json{{"size", "40,30"},   {"scale", "2"},   {"scaleY", "3"},      {"pos", "10,20"},
                             {"anchor", "0.5,1"}, {"move", "5,-5"}, {"rotate", "12.5"},   {"opacity", "99.9"},
                             {"cascadeOpacity", "true"},            {"visible", "True"},  {"stopAll", "true"}});
    EXPECT_EQ(node->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(Vec2(node->getScaleX(), node->getScaleY()), Vec2(2, 3));
    EXPECT_EQ(node->getPosition(), Vec2(15, 15));
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(node->getRotation(), 12.5f);
    // The fraction is cut off and not rounded, so 99.9 becomes 99.
    EXPECT_EQ(node->getOpacity(), 99);
    EXPECT_TRUE(grandchild->isCascadeOpacityEnabled());
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRunnerTest, InitNodeStateReadsOddTexts) {
    struct Case {
        json state;
        std::function<void(Node*)> check;
    } cases[] = {
        {{{"visible", "yes"}}, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {{{"visible", "false"}}, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {{{"scale", "abc"}}, [](Node* n) { EXPECT_EQ(n->getScale(), 0); }},
        {{{"opacity", "-4"}}, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {{{"opacity", 128}}, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},  // not text: reads empty
        {{{"stopAll", "yes"}, {"cascadeOpacity", "1"}},
         [](Node* n) {
             // Flags want the word "true", in either spelling tried above; "yes" and "1" do not
             // switch them on. For "visible" this means that another text hides the node.
             EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
             EXPECT_FALSE(n->isCascadeOpacityEnabled());
         }},
        {json::object(),
         [](Node* n) {
             EXPECT_TRUE(n->isVisible());
             EXPECT_EQ(n->getPosition(), Vec2(7, 7));
             EXPECT_EQ(n->getOpacity(), 255);
         }},
    };
    for (const Case& c : cases) {
        Node* node = addNode();
        // A position and a running action that differ from a new node's, so the empty description
        // can be seen to touch nothing.
        node->setPosition(7, 7);
        node->runAction(engine::DelayTime::create(10));
        initNodeState(node, c.state);
        c.check(node);
    }
    // A null node is accepted and nothing happens.
    initNodeState(nullptr, json{{"visible", "true"}});
}

// --- targets ---

TEST_F(ActionRunnerTest, ClippingNodesRunOnTheirStencil) {
    // The stencil is handed to the clipping node and not added to the scene by the test, yet its
    // action has to step.
    Node* stencil = Node::create();
    auto* clipping = engine::ClippingNode::create(stencil);
    _scene->addChild(clipping);
    runActionWithJson(clipping, json{{"type", "Action"}, {"pos", "1,1"}, {"children", {{{"type", "Place"}, {"pos", "30,0"}}}}}, {});
    tick(0);
    EXPECT_EQ(clipping->getPosition(), Vec2(1, 1));  // the start state stays with the clipping node
    EXPECT_EQ(stencil->getPosition(), Vec2(30, 0));
}

TEST_F(ActionRunnerTest, AnimateWithoutDelayEndsAtOnceOnTheLastFrame) {
    std::vector<engine::SpriteFrame*> frames = addStarFrames();
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frames[0]);
    _scene->addChild(sprite);
    runActionWithXml(sprite, std::string(kDir) + "stars", ActionCallbacks{});
    // Without a delay the three frames pass within one tick of no length. The sprite keeps the
    // last frame and does not return to its first.
    tick(0);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[2]));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRunnerTest, AnimateWithDelayAndLoops) {
    std::vector<engine::SpriteFrame*> frames = addStarFrames();
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frames[0]);
    _scene->addChild(sprite);
    runAction(sprite,
              json{{"type", "Animate"}, {"src", "star%d.png"}, {"start", "1"}, {"end", "3"}, {"delay", "0.1"}, {"loops", "2"}},
              {});
    // Three frames of 0.1 s make a loop of 0.3 s, two loops 0.6 s. At 0.15 s the second frame
    // shows, and at 0.65 s the action has ended on the third.
    tick(0.15f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));
    tick(0.2f);  // 0.35 s: the second loop's first frame
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[0]));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    tick(0.3f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[2]));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRunnerTest, SpineActionSwitchesTheTrackAtItsMoment) {
    auto* spine = make<SpineAnimation>(_scene, std::string("spine/dog.json"), std::string("spine/dog.atlas"));
    ASSERT_NE(spine, nullptr);
    runAction(spine,
              json{{"type", "Sequence"},
                   {"children",
                    {{{"type", "Delay"}, {"duration", "0.5"}},
                     {{"type", "SpineAction"}, {"track", "1"}, {"name", "bark"}, {"loop", "true"}}}}},
              {});
    tick(0.25f);
    // At 0.25 s the delay is still running, so track 1 has to be empty. At 0.55 s the switch has
    // been made.
    EXPECT_EQ(spine->getSkeleton()->getCurrent(1), nullptr);
    tick(0.3f);
    engine::spine::TrackEntry* entry = spine->getSkeleton()->getCurrent(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getAnimation()->getName(), "bark");
    EXPECT_TRUE(entry->getLoop());

    Node* plain = addNode();  // any other node is left alone
    runAction(plain, json{{"type", "SpineAction"}, {"name", "bark"}}, {});
    tick(0);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRunnerTest, SpineActionCopiesKeepTheirFields) {
    SpineAction* action = SpineAction::create(2, "walk", true);
    // Listing both calls in one brace list compiles only if clone and reverse both return
    // SpineAction*. Switching a track has no opposite, so the reverse is expected to equal the
    // copy.
    for (SpineAction* copy : {action->clone(), action->reverse()}) {
        EXPECT_EQ(copy->getTrack(), 2);
        EXPECT_EQ(copy->getName(), "walk");
        EXPECT_TRUE(copy->getLoop());
    }
}

// --- adapting runners ---

TEST_F(ActionRunnerTest, ScaleRunnerMultipliesScales) {
    struct Case {
        float factor;
        float start;
        // Scale at the moment the "first" callback fires. Factor 2 doubles the start state from
        // 0.5 to 1 and the first step from (2, 1) to (4, 2).
        Vec2 atFirst;
    } cases[] = {{1, 0.5f, {2, 1}}, {2, 1, {4, 2}}};
    for (const Case& c : cases) {
        Node* node = addNode();
        // Fresh for each case; the callback writes to it during the tick further down, while it is
        // still in scope.
        Vec2 atFirst;
        runScaleActionWithXml(node, std::string(kDir) + "scale", c.factor,
                              {{"first", [&] { atFirst = {node->getScaleX(), node->getScaleY()}; }}});
        EXPECT_FLOAT_EQ(node->getScale(), c.start) << c.factor;
        tick(0.3f);
        EXPECT_EQ(atFirst, c.atFirst) << c.factor;
        // "value" wins over the rewritten "x" and "y".
        EXPECT_EQ(Vec2(node->getScaleX(), node->getScaleY()), Vec2(3, 3)) << c.factor;
    }
}

TEST_F(ActionRunnerTest, TranslateRunnersLandOnTheTarget) {
    struct Case {
        bool alongX;
        Vec2 to;
        // Only the component along the chosen axis has to match the target. The other follows the
        // file: y = 200 + 12 = 212 in the first case, x = 100 - 10 = 90 in the second.
        Vec2 end;
    } cases[] = {
        // X: the others sum to 10 - 20 (the move after the adapted one counts): 200 - (-10) = 210.
        {true, {300, 0}, {300, 212}},
        {false, {0, 500}, {90, 500}},
    };
    for (const Case& c : cases) {
        Node* node = addNode();
        Vec2 start;
        ActionCallbacks callbacks{{"started", [&] { start = node->getPosition(); }}};
        if (c.alongX)
            runTranslateXActionWithXml(node, std::string(kDir) + "slide", {100, 200}, c.to, callbacks);
        else
            runTranslateYActionWithXml(node, std::string(kDir) + "slide", {100, 200}, c.to, callbacks);
        // The node is put on the starting point during the call, before time moves.
        EXPECT_EQ(node->getPosition(), Vec2(100, 200));
        tick(0.4f);
        // The step before this callback, (10, 5), is played as the file has it, whichever axis is
        // adapted.
        EXPECT_EQ(start, Vec2(110, 205));
        EXPECT_NEAR(node->getPositionX(), c.end.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), c.end.y, 1e-3);
    }
}

}  // namespace
}  // namespace kavren
