// The progress ring, drawn and made of an image; progress is a fraction for both.
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "framework/widget/CircularProgress.h"
#include "tests/framework/widget/WidgetTestSupport.h"

namespace kavren {
namespace {

using engine::Color4F;
using engine::DrawNode;
using engine::Vec2;

// The tests tell track from progress by colour, so the two must differ. The image test also reads
// them back as bytes: 0.2 x 255 = 51 and 0.8 x 255 = 204.
const Color4F kGrey(0.2f, 0.2f, 0.2f, 1);
const Color4F kGold(1, 0.8f, 0, 1);

class CircularProgressTest : public test::WidgetTest {
protected:
    // The ring is in the scene before its options are set. An empty image name gives the drawn
    // ring and a name gives the sprite one. The outer radius of 50 makes the content 100 x 100,
    // with its centre at (50, 50).
    CircularProgress* makeRing(const std::string& image = "") {
        auto* ring = make<CircularProgress>(scene);
        CircularProgress::Options options;
        options.innerRadius = 40;
        options.outerRadius = 50;
        options.trackColor = kGrey;
        options.progressColor = kGold;
        options.trackImage = image;
        ring->setOptions(options);
        return ring;
    }

    // Picks primitives by exact colour and keeps their drawing order. The pointers lead into the
    // node's own list, so fetch them again after a setProgress, which rewrites that list.
    static std::vector<const DrawNode::Primitive*> ofColour(const DrawNode* node, const Color4F& colour) {
        std::vector<const DrawNode::Primitive*> found;
        for (const auto& p : node->getPrimitives())
            if (p.color == colour) found.push_back(&p);
        return found;
    }
};

TEST_F(CircularProgressTest, NothingUntilTheOptionsAreSet) {
    auto* ring = make<CircularProgress>(scene);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(ring->getChildrenCount(), 0u);
    EXPECT_EQ(ring->getDrawNode(), nullptr);
    EXPECT_EQ(ring->getProgressTimer(), nullptr);
    // A fraction given before the options has nothing to show itself on and must not create a
    // child.
    ring->setProgress(0.5f);
    EXPECT_EQ(ring->getChildrenCount(), 0u);
}

// The ring has 50 segments, and a segment is filled once the fraction covers it whole: 0.019 x 50
// = 0.95 fills none, 0.02 x 50 = 1 fills one. Fractions outside 0 to 1 are clamped. Plain
// truncation is not enough: 1.0f - 0.8f times 50 comes out just under 10 and would lose a segment.
TEST_F(CircularProgressTest, DrawnRingFillsWholeSegmentsOfTheFraction) {
    struct Case {
        float progress;
        size_t filled;
    } cases[] = {{0, 0}, {0.5f, 25}, {0.58f, 29}, {0.019f, 0}, {0.02f, 1}, {1, 50}, {1.5f, 50}, {-0.2f, 0},
                   {1.0f - 0.8f, 10}};  // 0.19999999 in floats: still a fifth of the ring
    CircularProgress* ring = makeRing();
    EXPECT_EQ(ring->getContentSize(), engine::Size(100, 100));
    ASSERT_EQ(ring->getChildrenCount(), 1u);
    DrawNode* node = ring->getDrawNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getLineWidth(), 2);
    for (const Case& c : cases) {
        ring->setProgress(c.progress);
        SCOPED_TRACE(c.progress);
        // The 50 track segments stay whatever the progress, and the filled ones are added to them,
        // so 0.5 gives 50 + 25 = 75. All cases share one ring, so a setProgress that did not clear
        // the old drawing would fail from the second case on.
        EXPECT_EQ(node->getPrimitives().size(), 50 + c.filled);
        EXPECT_EQ(ofColour(node, kGrey).size(), 50u);
        EXPECT_EQ(ofColour(node, kGold).size(), c.filled);
    }
}

// A segment covers 360 / 50 = 7.2 degrees, so segment 0 reaches 3.6 degrees to either side of the
// top. A progress of 0.1 fills 0.1 x 50 = 5 segments.
TEST_F(CircularProgressTest, SegmentsRunClockwiseFromTheTopBetweenTheRadii) {
    CircularProgress* ring = makeRing();
    ring->setProgress(0.1f);
    auto track = ofColour(ring->getDrawNode(), kGrey);
    auto progress = ofColour(ring->getDrawNode(), kGold);
    ASSERT_EQ(track.size(), 50u);
    ASSERT_EQ(progress.size(), 5u);
    const Vec2 centre(50, 50);
    auto distance = [&centre](const Vec2& p) { return std::hypot(p.x - centre.x, p.y - centre.y); };
    for (const auto* quad : track) {
        // The corners run outer start, inner start, inner end, outer end. Points 0 and 3 are
        // therefore the two ends on the outer edge, which the checks on neighbouring segments rely
        // on.
        ASSERT_EQ(quad->points.size(), 4u);
        EXPECT_TRUE(quad->filled);
        EXPECT_NEAR(distance(quad->points[0]), 50, 1e-3);
        EXPECT_NEAR(distance(quad->points[1]), 40, 1e-3);
        EXPECT_NEAR(distance(quad->points[2]), 40, 1e-3);
        EXPECT_NEAR(distance(quad->points[3]), 50, 1e-3);
    }
    // Segment 0 is centred on the top.
    const auto& first = track[0]->points;
    EXPECT_NEAR((first[0].x + first[3].x) / 2, 50, 1e-3);
    // The corner is 3.6 degrees off the top, at a height of 50 + 50 x cos 3.6 = 99.9.
    EXPECT_GT(first[0].y, 99);
    EXPECT_LT(first[0].x, 50);
    EXPECT_GT(first[3].x, 50);
    // Each segment starts where the one before ended, on the right side first, and the last closes the ring.
    for (size_t i = 1; i < track.size(); ++i) {
        EXPECT_NEAR(track[i]->points[0].x, track[i - 1]->points[3].x, 1e-3);
        EXPECT_NEAR(track[i]->points[0].y, track[i - 1]->points[3].y, 1e-3);
    }
    // Segment 12 starts 12 x 7.2 - 3.6 = 82.8 degrees from the top, where x is 50 + 50 x sin 82.8
    // = 99.6.
    EXPECT_GT(track[12]->points[0].x, 95);  // a quarter turn later: the right side
    EXPECT_NEAR(track[49]->points[3].x, first[0].x, 1e-3);
    EXPECT_NEAR(track[49]->points[3].y, first[0].y, 1e-3);
    // The progress goes over the first segments, drawn after the whole track.
    for (size_t i = 0; i < progress.size(); ++i) EXPECT_EQ(progress[i]->points, track[i]->points);
    // Indices 0 to 49 are the track, so 50 is the first progress segment. The order matters
    // because both cover the same points and the later one is painted on top.
    EXPECT_EQ(&ring->getDrawNode()->getPrimitives()[50], progress[0]);
}

TEST_F(CircularProgressTest, ImageRingTintsAndScalesTheTrackAndSetsThePercentage) {
    addFrame("ring.png", 20, 20);
    CircularProgress* ring = makeRing("ring.png");
    ring->setProgress(0.25f);
    ASSERT_EQ(ring->getChildrenCount(), 2u);
    EXPECT_EQ(ring->getDrawNode(), nullptr);
    engine::Sprite* track = ring->getTrackSprite();
    engine::ProgressTimer* timer = ring->getProgressTimer();
    ASSERT_NE(track, nullptr);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(track->getParent(), ring);
    EXPECT_EQ(timer->getParent(), ring);
    EXPECT_EQ(timer->getSprite(), ring->getProgressSprite());
    EXPECT_EQ(timer->getType(), engine::ProgressTimer::Type::RADIAL);
    // The ring takes a fraction but the timer counts in percent, so 0.25 becomes 25.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 25);
    for (engine::Node* node : {static_cast<engine::Node*>(track), static_cast<engine::Node*>(timer),
                               static_cast<engine::Node*>(ring->getProgressSprite())})
        EXPECT_FLOAT_EQ(node->getScale(), 5);  // 2 x 50 / 20
    EXPECT_EQ(track->getPosition(), Vec2(50, 50));
    EXPECT_EQ(timer->getPosition(), Vec2(50, 50));
    // The sprites take byte colours, so the float options are converted; full alpha does not show
    // up here.
    EXPECT_EQ(track->getColor(), engine::Color3B(51, 51, 51));
    EXPECT_EQ(ring->getProgressSprite()->getColor(), engine::Color3B(255, 204, 0));

    // The clamp holds for the image ring too: 1.2 gives 100 percent, not 120.
    ring->setProgress(1.2f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST_F(CircularProgressTest, NewOptionsRebuildTheChildren) {
    addFrame("ring.png", 20, 20);
    CircularProgress* ring = makeRing("ring.png");
    ring->setProgress(0.5f);
    // The reference keeps the old timer alive after the ring drops it, so that its parent can
    // still be read below.
    engine::RefPtr<engine::ProgressTimer> oldTimer = ring->getProgressTimer();

    // This is a copy; changing it does nothing to the ring until it is handed back through
    // setOptions.
    CircularProgress::Options drawn = ring->getOptions();
    drawn.trackImage.clear();
    drawn.outerRadius = 30;
    ring->setOptions(drawn);
    EXPECT_EQ(oldTimer->getParent(), nullptr);
    EXPECT_EQ(ring->getTrackSprite(), nullptr);
    EXPECT_EQ(ring->getProgressTimer(), nullptr);
    ASSERT_EQ(ring->getChildrenCount(), 1u);
    ASSERT_NE(ring->getDrawNode(), nullptr);
    EXPECT_EQ(ring->getContentSize(), engine::Size(60, 60));
    // The kept progress is drawn at once.
    EXPECT_EQ(ring->getDrawNode()->getPrimitives().size(), 75u);
}

// The picture belongs to the timer and is not a child of the ring, which has just the track and
// the timer. The opacity has to pass through the timer to reach it.
TEST_F(CircularProgressTest, FadingTheRingReachesTheTimersPicture) {
    addFrame("ring.png", 20, 20);
    CircularProgress* ring = makeRing("ring.png");
    ring->setOpacity(100);
    EXPECT_EQ(ring->getProgressSprite()->getDisplayedOpacity(), 100);
}

TEST_F(CircularProgressTest, MissingTrackImageLeavesAnEmptyRing) {
    // The capture has to exist before makeRing, since the missing image is reported while the
    // options are set.
    engine::LogCapture log;
    CircularProgress* ring = makeRing("no_such_ring.png");
    ring->setProgress(0.5f);
    // A named image that cannot be found does not fall back to the drawn ring; setting the
    // progress afterwards must cope with having no child.
    EXPECT_EQ(ring->getChildrenCount(), 0u);
    EXPECT_EQ(ring->getProgressTimer(), nullptr);
    EXPECT_TRUE(log.contains("no_such_ring.png"));
}

TEST_F(CircularProgressTest, LayoutElementSetsTheOptionsThenTheProgress) {
    addFrame("ring.png", 20, 20);
    ASSERT_NE(buildXml(R"(<Container>
        <CircularProgress id="drawn" innerRadius="20" outterRadius="25" trackColor="#808080"
                          progressColor="#ff0000" progress="0.5"/>
        <CircularProgress id="image" outterRadius="40" trackImg="ring.png" progress="0.3"/>
        <CircularProgress id="bare"/>
    </Container>)"),
              nullptr);
    auto* drawn = byId<CircularProgress>("drawn");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->getOptions().innerRadius, 20);
    EXPECT_EQ(drawn->getOptions().outerRadius, 25);
    EXPECT_EQ(drawn->getContentSize(), engine::Size(50, 50));
    EXPECT_EQ(drawn->getOptions().trackColor, Color4F(128 / 255.f, 128 / 255.f, 128 / 255.f, 1));
    EXPECT_EQ(drawn->getOptions().progressColor, Color4F(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(drawn->getProgress(), 0.5f);
    ASSERT_NE(drawn->getDrawNode(), nullptr);
    // 50 track segments plus 0.5 x 50 = 25 filled ones.
    EXPECT_EQ(drawn->getDrawNode()->getPrimitives().size(), 75u);

    auto* image = byId<CircularProgress>("image");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->getProgressTimer(), nullptr);
    EXPECT_FLOAT_EQ(image->getProgressTimer()->getPercentage(), 30);
    // Twice the outer radius over the frame width: 2 x 40 / 20 = 4.
    EXPECT_FLOAT_EQ(image->getTrackSprite()->getScale(), 4);
    // Colours absent: white.
    EXPECT_EQ(image->getOptions().trackColor, Color4F(1, 1, 1, 1));

    auto* bare = byId<CircularProgress>("bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getOptions().outerRadius, 0);
    EXPECT_EQ(bare->getProgress(), 0);
    // Without trackImg the element takes the drawn path even at radius 0, so the draw node exists.
    EXPECT_NE(bare->getDrawNode(), nullptr);
}

}  // namespace
}  // namespace kavren
