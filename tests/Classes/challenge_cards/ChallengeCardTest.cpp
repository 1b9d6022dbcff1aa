// A challenge card read back from what it drew into its render textures: the piece geometry, the
// masks of the collected pieces (one per pieces/collected pair, drawn once), the dotted edges of
// the missing pieces and the next piece handed out alone.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "Classes/ChallengeCard.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::DrawNode;
using engine::RenderTexture;
using engine::Vec2;

// 500 x 600, so a card's corner vectors are 600 long and its centre is (250, 300).
constexpr const char* kBg = "res/challenge/0/img_bg_1.webp";
constexpr const char* kPic = "res/challenge/0/img_1_1.webp";
constexpr float kW = 500, kH = 600;
// Corner and piece-centre vectors are measured from this point, so the tests add it to turn one
// into a position inside a mask.
const Vec2 kCentre{kW / 2, kH / 2};

// Cards are built in a running scene and judged by the primitives recorded in the shared texture
// cache, not by pixels. That cache outlives any one card, so a test has to know what is already in
// it.
class ChallengeCardTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
    }
    void TearDown() override {
        // Masks are looked up by name, so one left here would be found by the next test that makes
        // the same combination, and its "drawn once" counts would describe the old card.
        CardTextureCache::shared()->clearAllTexture();
        EngineTest::TearDown();
    }

    ChallengeCard* card(int collected, int total) {
        auto* c = kavren::make<ChallengeCard>(_scene, std::string(kBg), std::string(kPic), collected, total);
        // A null card is reported but still returned, because gtest's ASSERT macros only work in
        // functions that return void. Callers dereference the result at once.
        EXPECT_NE(c, nullptr);
        return c;
    }

    // The stored texture of that name, or null; the cache keeps its own count.
    static RenderTexture* stored(const std::string& name) {
        // The check has to come first: getCardTexture makes a texture for an unknown name, so
        // asking directly would never give null and would leave a 1 x 1 entry behind. For a known
        // name the size passed is ignored.
        if (!CardTextureCache::shared()->hasCardTexture(name)) return nullptr;
        // getCardTexture adds a count for its caller. adoptRef takes that count over and drops it
        // at the end of the statement, so the plain pointer returned is good only until the entry
        // is cleared or replaced.
        return engine::adoptRef(CardTextureCache::shared()->getCardTexture(name, {1, 1})).get();
    }

    // Every primitive of every draw node recorded in `texture`.
    static std::vector<DrawNode::Primitive> drawn(RenderTexture* texture) {
        std::vector<DrawNode::Primitive> all;
        // A null texture gives the same empty list as one with nothing drawn, so tests that need
        // to tell them apart assert on stored() first.
        if (!texture) return all;
        for (engine::Node* node : texture->drawnNodes())
            if (auto* d = dynamic_cast<DrawNode*>(node)) all.insert(all.end(), d->getPrimitives().begin(), d->getPrimitives().end());
        return all;
    }

    // Dashes per clock hour of their direction from the centre (12 is straight up).
    static std::map<int, int> dashesByHour(RenderTexture* texture) {
        std::map<int, int> hours;
        for (const auto& p : drawn(texture)) {
            EXPECT_EQ(p.kind, DrawNode::Kind::Line);
            // Dashes are expected to be drawn outwards. One drawn towards the centre would be
            // counted under the opposite hour.
            Vec2 d = p.points[1] - p.points[0];
            // With x and y swapped, atan2 measures clockwise from straight up: up is 0, right is
            // 90, left is -90 and down is 180 or -180.
            double clockwiseFromUp = std::atan2(d.x, d.y) * 180 / std::numbers::pi;
            // Adding 12 keeps the value positive before the remainder. Left gives -3 + 12 = 9,
            // right gives 15 % 12 = 3, and both forms of down, 6 and 18, give 6. Straight up
            // becomes 0 and is stored as 12 on the next line.
            int hour = static_cast<int>(std::lround(clockwiseFromUp / 30 + 12)) % 12;
            ++hours[hour == 0 ? 12 : hour];
        }
        return hours;
    }

    // Gives null when the card has no dividing lines, which is how a complete card and one without
    // a background are recognised.
    static engine::ClippingNode* lineNode(ChallengeCard* c) {
        return kavren::findChildById<engine::ClippingNode>(c, ChallengeCard::kDividingLineName);
    }

    engine::Scene* _scene = nullptr;
};

// Piece i lies between corner i and corner i + 1, going clockwise. Corner 1 points straight up for
// both totals, so corner 0 sits one sector before it: 9 o'clock with four pieces, 10 o'clock with
// six. Each piece centre is a vector 130 long through the middle of its sector.
TEST_F(ChallengeCardTest, SectorAndPieceVectorsFollowTheClockFromTheFirstPiece) {
    // These are the sine of 45 and of 60 degrees. With six pieces the first centre points to 11
    // o'clock, 30 degrees left of up, which gives (-130 * 0.5, 130 * r3) = (-65, 112.6).
    const float s = std::sqrt(2.0f) / 2, r3 = std::sqrt(3.0f) / 2;
    struct Case {
        int total;
        std::vector<Vec2> corners;
        std::vector<Vec2> centres;
    };
    const Case cases[] = {
        {4,
         {{-kH, 0}, {0, kH}, {kH, 0}, {0, -kH}},
         {{-130 * s, 130 * s}, {130 * s, 130 * s}, {130 * s, -130 * s}, {-130 * s, -130 * s}}},
        {6,
         {{-kH * r3, kH / 2}, {0, kH}, {kH * r3, kH / 2}, {kH * r3, -kH / 2}, {0, -kH}, {-kH * r3, -kH / 2}},
         {{-65, 130 * r3}, {65, 130 * r3}, {130, 0}, {65, -130 * r3}, {-65, -130 * r3}, {-130, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        ChallengeCard* made = card(0, c.total);
        EXPECT_EQ(made->getContentSize(), engine::Size(kW, kH));
        // Both sizes are asserted before the loop, which indexes the card's vectors by the
        // expected count.
        ASSERT_EQ(made->getCorners().size(), c.corners.size());
        ASSERT_EQ(made->getPieceCentres().size(), c.centres.size());
        for (size_t i = 0; i < c.corners.size(); ++i) {
            EXPECT_TRUE(made->getCorners()[i].fuzzyEquals(c.corners[i], 0.01f)) << "corner " << i;
            EXPECT_TRUE(made->getPieceCentres()[i].fuzzyEquals(c.centres[i], 0.01f)) << "centre " << i;
        }
    }
}

// An edge is dropped only when the pieces on both sides of it are collected. With 2 of 4, pieces 0
// and 1 fill 9 to 3 o'clock, so the edge at 12 between them goes. With 1 of 4, each edge still
// touches a missing piece and all four stay.
TEST_F(ChallengeCardTest, DottedEdgesRunOnlyBesideMissingPieces) {
    struct Case {
        int collected, total;
        std::map<int, int> hours;  // clock hour -> dashes
    };
    // 600 / 16.8 = 35.7: 36 dashes on every edge.
    const Case cases[] = {
        {0, 4, {{9, 36}, {12, 36}, {3, 36}, {6, 36}}},
        {2, 6, {{10, 36}, {2, 36}, {4, 36}, {6, 36}, {8, 36}}},
        {1, 4, {{9, 36}, {12, 36}, {3, 36}, {6, 36}}},
        {2, 4, {{9, 36}, {3, 36}, {6, 36}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.collected << " of " << c.total);
        ChallengeCard* made = card(c.collected, c.total);
        char name[32];
        // The name puts the total first and the collected count second, the reverse of the order
        // in Case: 2 of 6 is stored as dividingLine_6_2.
        std::snprintf(name, sizeof name, "dividingLine_%d_%d", c.total, c.collected);
        RenderTexture* texture = stored(name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(dashesByHour(texture), c.hours);
        for (const auto& p : drawn(texture)) {
            EXPECT_FLOAT_EQ(p.lineWidth, 2.5f);
            EXPECT_EQ(p.color, engine::Color4F(engine::Color4B(0x9a, 0x9a, 0x9a, 255)));
        }
        // The lines show through a clip of the card's outline, flipped the right way up.
        engine::ClippingNode* clip = lineNode(made);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->getAlphaThreshold(), 0.5f);
        EXPECT_FALSE(clip->isInverted());
        EXPECT_EQ(clip->getStencil()->getContentSize(), engine::Size(kW, kH));
        ASSERT_EQ(clip->getChildren().size(), 1u);
        auto* lines = dynamic_cast<engine::Sprite*>(clip->getChildren().at(0));
        ASSERT_NE(lines, nullptr);
        // The sprite has to show the very texture the dashes were recorded in; otherwise the
        // counts above would say nothing about what the card displays.
        EXPECT_EQ(lines->getTexture(), texture->getTexture());
        EXPECT_TRUE(lines->isFlippedY());
    }
}

// With no piece missing, no edge qualifies, so neither the line node nor its texture is made. The
// null from stored() shows that the name was never entered in the cache.
TEST_F(ChallengeCardTest, ACompleteCardHasNoLines) {
    ChallengeCard* made = card(6, 6);
    EXPECT_EQ(lineNode(made), nullptr);
    EXPECT_EQ(stored("dividingLine_6_6"), nullptr);
    // Its mask holds every sector.
    EXPECT_EQ(drawn(stored("piece_6_6")).size(), 6u);
}

// A dash 12 long starts every 16.8, which leaves a gap of 4.8. For a length of 100, 100 / 16.8 =
// 5.95 gives 5 + 1 = 6 dashes. For (-30, -40) the length is 50, and 2.97 gives 3.
TEST_F(ChallengeCardTest, DashCountIsTheLengthOverTheStepPlusOne) {
    struct Case {
        Vec2 to;
        size_t dashes;
    };
    // floor(L / 16.8) + 1, away from exact multiples.
    const Case cases[] = {{{0, 600}, 36}, {{100, 0}, 6}, {{-30, -40}, 3}, {{11, 0}, 1}, {{0, 0}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        DrawNode* node = DrawNode::create();
        // The last argument shifts the whole line, so the first dash starts at (10, 20) although
        // the line itself runs from the origin.
        drawDotLine(node, {0, 0}, c.to, {10, 20});
        ASSERT_EQ(node->getPrimitives().size(), c.dashes);
        const auto& first = node->getPrimitives().front();
        EXPECT_EQ(first.points[0], Vec2(10, 20));
        // The dash keeps its full 12 even when the line is shorter, as for lengths 11 and 0, so it
        // runs past the end point.
        EXPECT_NEAR(first.points[0].distance(first.points[1]), 12, 1e-3);
        if (c.dashes > 1) {
            const auto& second = node->getPrimitives()[1];
            EXPECT_NEAR(second.points[0].distance(first.points[0]), 16.8, 1e-3);
        }
    }
}

// Two cards of 2 of 6 share one entry while the card of 3 of 6 gets its own, since the name is
// built from both counts.
TEST_F(ChallengeCardTest, CardsOfOneCombinationShareOneMaskDrawnOnce) {
    ChallengeCard* a = card(2, 6);
    ChallengeCard* b = card(2, 6);
    card(3, 6);
    RenderTexture* mask = stored("piece_6_2");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getContentSize(), engine::Size(kW, kH));
    // Drawn when made, not again for the second card.
    ASSERT_EQ(mask->drawnNodes().size(), 1u);
    const auto triangles = drawn(mask);
    ASSERT_EQ(triangles.size(), 2u);
    // Triangle i fans out from the centre to corners i and i + 1. The corners are vectors, hence
    // the added kCentre. With 2 of 6 the highest index read is 2, so no wrap back to corner 0 is
    // needed.
    for (size_t i = 0; i < triangles.size(); ++i) {
        EXPECT_EQ(triangles[i].kind, DrawNode::Kind::Triangle);
        EXPECT_EQ(triangles[i].color, engine::Color4F(0, 0, 0, 1));
        ASSERT_EQ(triangles[i].points.size(), 3u);
        EXPECT_EQ(triangles[i].points[0], kCentre);
        EXPECT_TRUE(triangles[i].points[1].fuzzyEquals(kCentre + a->getCorners()[i], 0.01f));
        EXPECT_TRUE(triangles[i].points[2].fuzzyEquals(kCentre + a->getCorners()[i + 1], 0.01f));
    }
    EXPECT_EQ(stored("dividingLine_6_2")->drawnNodes().size(), 1u);
    EXPECT_EQ(drawn(stored("piece_6_3")).size(), 3u);

    // Both pictures show through stencils of that one texture.
    for (ChallengeCard* c : {a, b}) {
        // The picture's clip carries no name, which tells it from the dividing lines' clip. The
        // last unnamed child decides, so another unnamed child added after the picture would break
        // this lookup.
        engine::ClippingNode* clip = nullptr;
        for (engine::Node* child : c->getBackground()->getChildren())
            if (child->getName().empty()) clip = dynamic_cast<engine::ClippingNode*>(child);
        ASSERT_NE(clip, nullptr);
        auto* stencil = dynamic_cast<engine::Sprite*>(clip->getStencil());
        ASSERT_NE(stencil, nullptr);
        EXPECT_EQ(stencil->getTexture(), mask->getTexture());
        EXPECT_TRUE(stencil->isFlippedY());
        EXPECT_EQ(clip->getAlphaThreshold(), 0.5f);
        EXPECT_EQ(clip->getChildren().size(), 1u);
    }

    // Once the cache is cleared, the next card makes and draws its mask again.
    CardTextureCache::shared()->clearAllTexture();
    // The pointer in mask is not read from here on: stored() kept no count for it, and the cache
    // has just dropped its own.
    EXPECT_EQ(CardTextureCache::shared()->size(), 0u);
    card(2, 6);
    RenderTexture* again = stored("piece_6_2");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->drawnNodes().size(), 1u);
    EXPECT_EQ(drawn(again).size(), 2u);
}

// The texture is still made with nothing collected, but it holds no triangle, so the clip has
// nothing to let the picture through.
TEST_F(ChallengeCardTest, NoPieceCollectedMasksNothing) {
    card(0, 4);
    RenderTexture* mask = stored("piece_4_0");
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(drawn(mask).empty());
}

TEST_F(ChallengeCardTest, TheCacheHandsOutRetainedTexturesOfTheFirstSize) {
    CardTextureCache* cache = CardTextureCache::shared();
    RenderTexture* first = cache->getCardTexture("t", {120.9f, 80.2f});
    ASSERT_NE(first, nullptr);
    // This count includes the cache's own and the one handed to this caller. It goes up by one
    // with the second request, returns after the release, and falls one below when the cache is
    // cleared.
    const unsigned count = first->getReferenceCount();
    RenderTexture* second = cache->getCardTexture("t", {10, 10});
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->getReferenceCount(), count + 1);
    // Fractions are cut off, 120.9 x 80.2 becoming 120 x 80, and the 10 x 10 of the second request
    // did not resize the texture.
    EXPECT_EQ(first->getContentSize(), engine::Size(120, 80));
    second->release();
    // What the caller holds outlives the cache's own count.
    cache->clearAllTexture();
    EXPECT_EQ(first->getReferenceCount(), count - 1);
    first->release();

    cache->addCardTexture("u", {5, 5});
    // Holding the first texture keeps its address in use, so the comparison below cannot be
    // confused by a new texture placed at the same address.
    auto u = engine::adoptRef(cache->getCardTexture("u", {9, 9}));
    // Adding under a known name replaces the entry, unlike getCardTexture, which returns the one
    // already there. The size of 7 x 7 read below confirms it.
    cache->addCardTexture("u", {7, 7});
    auto replaced = engine::adoptRef(cache->getCardTexture("u", {9, 9}));
    EXPECT_NE(u.get(), replaced.get());
    EXPECT_EQ(replaced->getContentSize(), engine::Size(7, 7));
    // A size with a zero side yields null instead of an empty texture.
    EXPECT_EQ(cache->getCardTexture("none", {0, 10}), nullptr);
}

TEST_F(ChallengeCardTest, CountsOutsideTheCardAreHeldInside) {
    struct Case {
        int collected, total;
        int wantCollected, wantTotal;
    };
    // The total is raised to at least 1 and the collected count is then held between 0 and that
    // total. For 2 of -3 the total becomes 1, and the 2 is cut to 1.
    const Case cases[] = {{0, 0, 0, 1}, {2, -3, 1, 1}, {-2, 4, 0, 4}, {9, 4, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.collected << " of " << c.total);
        ChallengeCard* made = card(c.collected, c.total);
        EXPECT_EQ(made->_collectedPieces, c.wantCollected);
        EXPECT_EQ(made->getTotalPieces(), c.wantTotal);
        EXPECT_EQ(made->getCorners().size(), static_cast<size_t>(c.wantTotal));
        EXPECT_EQ(made->getPieceCentres().size(), static_cast<size_t>(c.wantTotal));
    }
}

TEST_F(ChallengeCardTest, ACompleteCardHasNoNextPieceAndPointsAtItsCentre) {
    ChallengeCard* made = card(4, 4);
    made->setPosition(100, 200);
    // Position and scale are set so that world space differs from the card's own space; at the
    // origin and full size a forgotten conversion would go unnoticed.
    made->setScale(0.4f);
    EXPECT_EQ(made->getPiece(), nullptr);
    // getPiece gives up before it touches the cache, so the single-piece texture is not even
    // created.
    EXPECT_FALSE(CardTextureCache::shared()->hasCardTexture(ChallengeCard::kSinglePieceTexture));
    EXPECT_TRUE(made->getPiecePosToCollect().fuzzyEquals(made->convertToWorldSpace(kCentre), 0.01f));
    // A count raised past the total by hand still answers the same.
    made->_collectedPieces = 5;
    EXPECT_EQ(made->getPiece(), nullptr);
    EXPECT_TRUE(made->getPiecePosToCollect().fuzzyEquals(made->convertToWorldSpace(kCentre), 0.01f));
}

// The next piece has the collected count as its index, here 2. Its target is the card's centre in
// world space plus the piece vector at full length: (130, 0) adds 130 to the right, not the 52
// that the scale of 0.4 would give.
TEST_F(ChallengeCardTest, TheNextPieceIsDrawnAloneAndItsTargetIsUnscaled) {
    ChallengeCard* first = card(2, 6);
    first->setPosition(100, 200);
    first->setScale(0.4f);
    engine::ClippingNode* piece = first->getPiece();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getParent(), first->getBackground());
    EXPECT_EQ(piece->getPosition(), kCentre);
    ASSERT_EQ(piece->getChildren().size(), 1u);
    EXPECT_EQ(piece->getChildren().at(0)->getContentSize(), engine::Size(kW, kH));
    EXPECT_TRUE(first->getPiecePosToCollect().fuzzyEquals(
        first->convertToWorldSpace(kCentre) + first->getPieceCentres()[2], 0.01f));

    RenderTexture* single = stored(ChallengeCard::kSinglePieceTexture);
    ASSERT_NE(single, nullptr);
    auto triangles = drawn(single);
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_TRUE(triangles[0].points[1].fuzzyEquals(kCentre + first->getCorners()[2], 0.01f));

    // Another card's piece in the same cache lifetime shows its own sector only.
    ChallengeCard* second = card(1, 4);
    ASSERT_NE(second->getPiece(), nullptr);
    triangles = drawn(stored(ChallengeCard::kSinglePieceTexture));
    // The single-piece name is the same for every card, so a sector left from the first card would
    // show up here as a second triangle. For 1 of 4 the next piece has index 1, from 12 to 3
    // o'clock.
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_TRUE(triangles[0].points[1].fuzzyEquals(kCentre + second->getCorners()[1], 0.01f));
    EXPECT_TRUE(triangles[0].points[2].fuzzyEquals(kCentre + second->getCorners()[2], 0.01f));
}

TEST_F(ChallengeCardTest, RedrawnLinesReplaceTheOldOnes) {
    ChallengeCard* made = card(2, 6);
    made->_collectedPieces = 3;
    // The lines follow the count at the time of this call; changing _collectedPieces alone redraws
    // nothing. The old node has to be removed, because both would carry the same name.
    made->makeDividingLine();
    int lineNodes = 0;
    for (engine::Node* child : made->getBackground()->getChildren())
        lineNodes += child->getName() == ChallengeCard::kDividingLineName;
    EXPECT_EQ(lineNodes, 1);
    // With three of six collected, the edges at 12 and 2 o'clock lie between collected pieces,
    // which leaves four.
    EXPECT_EQ(dashesByHour(stored("dividingLine_6_3")), (std::map<int, int>{{10, 36}, {4, 36}, {6, 36}, {8, 36}}));
    ASSERT_NE(lineNode(made), nullptr);
    auto* lines = dynamic_cast<engine::Sprite*>(lineNode(made)->getChildren().at(0));
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->getTexture(), stored("dividingLine_6_3")->getTexture());

    made->_collectedPieces = 6;
    made->makeDividingLine();
    EXPECT_EQ(lineNode(made), nullptr);
}

// Creation succeeds even when the image cannot be loaded. The card then has no size, and getPiece
// returns null although three pieces are still due.
TEST_F(ChallengeCardTest, AMissingBackgroundLeavesAnEmptyCard) {
    auto* bare = kavren::make<ChallengeCard>(_scene, std::string("res/challenge/none.webp"),
                                             std::string("res/challenge/none_pic.webp"), 1, 4);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(bare->getPiece(), nullptr);
    EXPECT_EQ(lineNode(bare), nullptr);
}

}  // namespace
