// The "Spine" element: which skeleton and atlas files it opens, the playback its "Animation" and
// "Random" children start, the skin, and nothing at all for files that do not load.
#include "framework/layout/elements/SpineElement.h"

#include <cstdlib>
#include <set>
#include <string>

#include "framework/spine/ZarvickSpine.h"
#include "tests/framework/elements/ElementsTestSupport.h"

namespace kavren {
namespace {

using engine::Size;
using nlohmann::json;

// tests/data/spine: dog.json (120 x 160; "idle" 1.0 s, "bark" 0.6 s, "walk" 1.5 s; skins
// "default", "spotted") with dog.atlas; dog.skel is another skeleton (60 x 80, "sit").
constexpr float kFrame = 1.0f / 60.0f;

// File lookup is tested on bare elements. Playback needs time to pass, so those tests first put
// the root on the running scene and then step the clock with tick.
class SpineElementTest : public test::ElementsTest {
protected:
    void SetUp() override {
        ElementsTest::SetUp();
        // A fixed seed makes choices drawn from std::rand the same in each run.
        std::srand(11);
    }
    // Null stands both for an element that made nothing and for a node of another kind, so callers
    // check it before use.
    SpineAnimation* spine(const json& element) { return dynamic_cast<SpineAnimation*>(makeBare(element)); }
};

TEST_F(SpineElementTest, SkeletonAndAtlasFilesFollowSrc) {
    // A "src" without extension gets ".json" for the skeleton, and the atlas defaults to "src"
    // with ".atlas" added: spine/dog gives dog.json and dog.atlas, spine/dog.skel gives
    // dog.skel.atlas. An empty "atlas" counts as none given. If either file does not load, there
    // is no node.
    struct Case {
        json element;
        const char* skeleton;  // null: no node
        const char* atlas;
        Size size;
    } cases[] = {
        {{{"src", "spine/dog"}}, "spine/dog.json", "spine/dog.atlas", {120, 160}},
        {{{"src", "spine/dog.skel"}}, "spine/dog.skel", "spine/dog.skel.atlas", {60, 80}},
        {{{"src", "spine/dog.skel"}, {"atlas", "spine/dog.atlas"}}, "spine/dog.skel", "spine/dog.atlas", {60, 80}},
        {{{"src", "spine/dog.json"}, {"atlas", "spine/dog.atlas"}}, "spine/dog.json", "spine/dog.atlas", {120, 160}},
        {{{"src", "spine/dog"}, {"atlas", ""}}, "spine/dog.json", "spine/dog.atlas", {120, 160}},
        // The atlas is "src" + ".atlas", not the skeleton's name with its extension replaced.
        {{{"src", "spine/dog.json"}}, nullptr, nullptr, {}},
        {{{"src", "spine/box/box.skel"}}, nullptr, nullptr, {}},
        {{{"src", "spine/dog"}, {"atlas", "spine/none.atlas"}}, nullptr, nullptr, {}},
        {{{"src", "spine/nothing"}}, nullptr, nullptr, {}},
        {{{"src", "spine/broken"}, {"atlas", "spine/dog.atlas"}}, nullptr, nullptr, {}},
        {json::object(), nullptr, nullptr, {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.element.dump());
        // Added after the trace, which therefore shows just the keys that differ between the
        // cases.
        c.element["type"] = "Spine";
        SpineAnimation* made = spine(c.element);
        if (!c.skeleton) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getSkeletonFile(), c.skeleton);
        EXPECT_EQ(made->getAtlasFile(), c.atlas);
        ASSERT_NE(made->getSkeleton(), nullptr);
        EXPECT_TRUE(made->getSkeleton()->isLoaded());
        // The size is read from the skeleton, which the made node holds as a child. It also tells
        // the two skeletons apart: 120 x 160 for dog.json, 60 x 80 for dog.skel.
        EXPECT_EQ(made->getSkeleton()->getContentSize(), c.size);
        EXPECT_EQ(made->getParent(), nullptr);
    }
}

TEST_F(SpineElementTest, AnimationChildrenSetTracksAndTheSkinIsPutOn) {
    runScene()->addChild(_root);
    ASSERT_NE(buildXml(R"(<Spine id="dog" src="spine/dog" skin="spotted">
                              <Animation name="idle"/>
                              <Animation index="2" name="bark" repeat="false"/>
                              <Animation index="3" name="fly"/>
                          </Spine>)"),
              nullptr);
    auto* dog = byId<SpineAnimation>("dog");
    ASSERT_NE(dog, nullptr);
    ZarvickSpine* skeleton = dog->getSkeleton();
    // An "Animation" without "index" plays on track 0.
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimation()->getName(), "idle");
    EXPECT_TRUE(skeleton->getCurrent(0)->getLoop()) << "repeat defaults to true";
    ASSERT_NE(skeleton->getCurrent(2), nullptr);
    EXPECT_EQ(skeleton->getCurrent(2)->getAnimation()->getName(), "bark");
    EXPECT_FALSE(skeleton->getCurrent(2)->getLoop());
    EXPECT_EQ(skeleton->getCurrent(3), nullptr) << "an unknown animation plays nothing";
    EXPECT_EQ(skeleton->getSkinName(), "spotted");
    EXPECT_EQ(dog->getChildrenCount(), 1u) << "only the skeleton: the children are no nodes";

    // In 2 s "idle", 1.0 s long, has run through twice and goes on, while "bark", 0.6 s and not
    // repeated, is over. Its entry stays on the track, so it can still be asked whether it is
    // complete.
    tick(2.0f);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimation()->getName(), "idle") << "still looping";
    EXPECT_TRUE(skeleton->getCurrent(2)->isComplete());
}

TEST_F(SpineElementTest, RandomChildStartsIdlePlaybackOfItsNames) {
    runScene()->addChild(_root);
    // Equal minimum and maximum fix each pause at 2 s, so its length can be checked.
    ASSERT_NE(buildXml(R"(<Spine id="dog" src="spine/dog">
                              <Random index="1" minInterval="2" maxInterval="2">
                                  <Item name="bark"/><Item name="walk"/>
                              </Random>
                          </Spine>)"),
              nullptr);
    auto* dog = byId<SpineAnimation>("dog");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->getChildrenCount(), 1u) << "\"Random\" and its entries build no node";
    ZarvickSpine* skeleton = dog->getSkeleton();
    // "index" 1 puts the random playback on track 1 and leaves track 0 empty.
    EXPECT_EQ(skeleton->getCurrent(0), nullptr);

    std::set<std::string> played;
    double t = 0, armedAt = 0;
    bool armed = false;
    int pauses = 0;
    // The 60 s limit keeps the loop from running forever. Even if each round were "walk", 1.5 s
    // and a 2 s pause, six pauses would take 21 s.
    while (pauses < 6 && t < 60) {
        auto* entry = skeleton->getCurrent(1);
        // The track is never empty: the finished entry stays there during the pause.
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->getLoop());
        played.insert(entry->getAnimation()->getName());
        tick(kFrame);
        t += kFrame;
        // The scheduled key marks a pause. It appears when an animation has ended and goes away
        // when the next one starts.
        const bool now = skeleton->isScheduled(ZarvickSpine::kRandomPlayKey);
        if (now && !armed) armedAt = t;
        if (!now && armed) {
            // Both ends of the pause are seen only at whole frames, so the measured length may be
            // off by up to a frame and a half, 0.025 s.
            EXPECT_NEAR(t - armedAt, 2.0, 1.5 * kFrame);
            ++pauses;
        }
        armed = now;
    }
    EXPECT_EQ(pauses, 6);
    // In this many rounds both names must have come up, so the choice is not stuck on one of them.
    EXPECT_EQ(played, (std::set<std::string>{"bark", "walk"}));
}

TEST_F(SpineElementTest, RandomNameThatIsNoTextCountsAsEmpty) {
    runScene()->addChild(_root);
    // Builds the JSON form of a "Random" child with one entry. The "Spine" element reads its
    // nested "children" itself, so no XML is needed here.
    auto random = [](json name) {
        return json{{"type", "Random"}, {"children", json::array({{{"type", "Item"}, {"name", name}}})}};
    };
    struct Case {
        // A number or an object is no text and is taken as an empty name, which plays nothing and
        // must not throw. "walk" shows that the same structure works with a proper name.
        json name;
        const char* plays;  // null: nothing
    } cases[] = {{5, nullptr}, {json::object(), nullptr}, {"walk", "walk"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.dump());
        SpineAnimation* dog =
            spine({{"type", "Spine"}, {"src", "spine/dog"}, {"children", json::array({random(c.name)})}});
        ASSERT_NE(dog, nullptr);
        // The node is made outside the scene and has to be added before the tick for its playback
        // to advance.
        _root->addChild(dog);
        tick(0.1f);
        // The "Random" child has no "index", so its playback is looked for on track 0.
        auto* entry = dog->getSkeleton()->getCurrent(0);
        if (!c.plays) {
            EXPECT_EQ(entry, nullptr);
        } else {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->getAnimation()->getName(), c.plays);
        }
    }
}

TEST_F(SpineElementTest, SkeletonThatDoesNotLoadBuildsNothing) {
    ASSERT_NE(buildXml(R"(<Container><Spine id="gone" src="spine/nothing"><Sprite id="inner" src="hero.png"/></Spine>
                          <Spine id="kept" src="spine/dog"/></Container>)"),
              nullptr);
    EXPECT_EQ(byId("gone"), nullptr);
    // With the skeleton gone its child elements are not built either, though the sprite's own
    // picture exists.
    EXPECT_EQ(byId("inner"), nullptr);
    // The next element in the same container is not affected by the failed one.
    EXPECT_NE(byId<SpineAnimation>("kept"), nullptr);
}

}  // namespace
}  // namespace kavren
