/*
 * Checks the node pools that hand out particles, Spine animations and sprites by file name. A
 * pooled node counts as free while it has no parent: a request takes the first free node, resets
 * it and runs the reset callback, and a new node is made only when the pool has none free. Tests
 * therefore put a node in use with addChild and give it back with removeFromParent. The pools and
 * callbacks live in a registry shared by the whole process, so the fixture empties it before each
 * test.
 */
#include "framework/spine/KavrenCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/media/Plist.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/sprite/SpriteTestSupport.h"

namespace {

using engine::Node;
using engine::ParticleSystem;

constexpr const char* kBoxJson = "spine/box/box.json";

class KavrenCacheTest : public engine::test::SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        KavrenCache::clearAll();  // the registry outlives a test when several run in one process
        // Some tests install callbacks that capture their own local variables by reference; one
        // left in place would write to a dead variable in a later test.
        for (auto type : {KavrenCache::kParticle, KavrenCache::kSpineAnimation, KavrenCache::kSprite})
            KavrenCache::getCache(type)->setResetCallback(nullptr);
        plist = makeParticleFile("sparks.plist");
    }

    // 10 particles of 0.5 s for ever, from a texture next to the file.
    std::string makeParticleFile(const std::string& name) {
        auto* files = engine::FileUtils::getInstance();
        files->createDirectory("particle");
        makePng("particle/spark.png", 4, 4);
        nlohmann::json dict = {{"maxParticles", 10}, {"particleLifespan", 0.5}, {"duration", -1},
                               {"textureFileName", "spark.png"}};
        // EXPECT is used because ASSERT can only stand in a function that returns void.
        EXPECT_TRUE(files->writeStringToFile(engine::writePlist(dict), "particle/" + name));
        return "particle/" + name;
    }
    // A size of 0 does not tell whether the pool exists; hasPool answers that.
    size_t poolSize(KavrenCache::Type type, const std::string& key) {
        return KavrenCache::getCache(type)->getPool(key).size();
    }

    std::string plist;
};

// --- particles ---

TEST_F(KavrenCacheTest, AParticleWithoutParentIsHandedOutAgain) {
    ParticleSystem* first = KavrenCache::getParticle(plist);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(KavrenCache::getParticle(plist), first);
    EXPECT_EQ(poolSize(KavrenCache::kParticle, plist), 1u);
    EXPECT_EQ(first->getResourceName(), plist);
}

// The first node is dirtied before its return: it has live particles, elapsed time and a stopped
// emitter. Each of these must be undone when it is handed out again.
TEST_F(KavrenCacheTest, AParticleInUseMakesTheMoreAndComesBackRestartedOnceRemoved) {
    ParticleSystem* first = KavrenCache::getParticle(plist);
    scene->addChild(first);
    tick(0.3f);
    ASSERT_GT(first->getParticleCount(), 0);
    ASSERT_GT(first->getElapsed(), 0.0f);
    first->stopSystem();
    ASSERT_FALSE(first->isActive());

    ParticleSystem* second = KavrenCache::getParticle(plist);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(poolSize(KavrenCache::kParticle, plist), 2u) << "one new node when every node is in use";
    scene->addChild(second);

    // Set by hand so that the counter is surely not 0 beforehand; otherwise the check below could
    // pass without any reset.
    first->setEmitCounter(0.75f);
    // The raw pointer stays valid after this because the pool holds its own reference.
    first->removeFromParent();
    EXPECT_EQ(KavrenCache::getParticle(plist), first) << "the pool kept it";
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(first->getParticleCount(), 0);
    EXPECT_FLOAT_EQ(first->getElapsed(), 0.0f);
    EXPECT_FLOAT_EQ(first->getEmitCounter(), 0.0f);
    EXPECT_EQ(poolSize(KavrenCache::kParticle, plist), 2u);
}

TEST_F(KavrenCacheTest, AParticleFileThatDoesNotLoadGivesNoNode) {
    EXPECT_EQ(KavrenCache::getParticle("particle/none.plist"), nullptr);
    // The second request shows that the first failure left nothing in the pool that could be
    // handed out.
    EXPECT_EQ(KavrenCache::getParticle("particle/none.plist"), nullptr);
    EXPECT_EQ(poolSize(KavrenCache::kParticle, "particle/none.plist"), 0u);
}

TEST_F(KavrenCacheTest, PreloadFillsAPoolAhead) {
    KavrenCache::preloadParticle(plist, 3);
    // auto makes a copy, so the indices below refer to the order right after the preload.
    auto pool = KavrenCache::getCache(KavrenCache::kParticle)->getPool(plist);
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(KavrenCache::getParticle(plist), pool[0]) << "the first free node in pool order";
    scene->addChild(pool[0]);
    // With pool[0] in the scene the next free node is pool[1]; nothing new is made and the size
    // stays 3.
    EXPECT_EQ(KavrenCache::getParticle(plist), pool[1]);
    EXPECT_EQ(poolSize(KavrenCache::kParticle, plist), 3u);

    // A count of 0 only creates the pool. The file named here is not written by this test, which
    // does not matter as no node is made.
    KavrenCache::preloadCachedObject({"particle/other.plist"}, KavrenCache::kParticle, 0);
    EXPECT_TRUE(KavrenCache::getCache(KavrenCache::kParticle)->hasPool("particle/other.plist"));
    EXPECT_EQ(poolSize(KavrenCache::kParticle, "particle/other.plist"), 0u);
}

TEST_F(KavrenCacheTest, ResetCallbackRunsOnEveryNodeHandedOut) {
    std::vector<Node*> reset;
    KavrenCache::setParticleResetCallback([&](Node* node) { reset.push_back(node); });
    ParticleSystem* a = KavrenCache::getParticle(plist);
    // Puts the node in use; without this the next request would return the same node, and a and b
    // would be equal.
    scene->addChild(a);
    ParticleSystem* b = KavrenCache::getParticle(plist);
    EXPECT_EQ(reset, (std::vector<Node*>{a, b}));
    KavrenCache::setParticleResetCallback(nullptr);
    KavrenCache::getParticle(plist);
    EXPECT_EQ(reset.size(), 2u);
}

TEST_F(KavrenCacheTest, ASeparateParticlePoolSetHasItsOwnNodes) {
    ParticleSystem* shared = KavrenCache::getParticle(plist);
    ParticleSystem* own = ParticleCache::shared()->getParticle(plist);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(ParticleCache::shared()->getParticle(plist), own);
    // This set is shared between tests as well, and the fixture clears only KavrenCache.
    ParticleCache::shared()->clear();
}

// --- Spine animations ---

TEST_F(KavrenCacheTest, OneSpinePoolPerSkeletonWhateverTheAtlas) {
    kavren::SpineAnimation* first = KavrenCache::getSpineAnimation(kBoxJson, "spine/box/box.atlas");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), nullptr) << "not added anywhere";
    scene->addChild(first);
    // The atlas is not part of the pool key; it matters only when a node has to be made. The first
    // node is in use, so a second one is built with the atlas asked for.
    kavren::SpineAnimation* second = KavrenCache::getSpineAnimation(kBoxJson, "spine/light_collect.atlas");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getAtlasFile(), "spine/light_collect.atlas");
    EXPECT_EQ(poolSize(KavrenCache::kSpineAnimation, kBoxJson), 2u);

    first->removeFromParent();
    // Both nodes are free now and pool order decides, so the caller gets the first one with its
    // old atlas, not the atlas passed here.
    EXPECT_EQ(KavrenCache::getSpineAnimation(kBoxJson, "spine/light_collect.atlas"), first);
    EXPECT_EQ(first->getAtlasFile(), "spine/box/box.atlas") << "made with the first atlas";
}

TEST_F(KavrenCacheTest, ASpineNodeComesBackUprightAndOpaque) {
    kavren::SpineAnimation* box = KavrenCache::getSpineAnimation(kBoxJson);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getAtlasFile(), "spine/box/box.atlas");
    scene->addChild(box);
    box->setRotation(45);
    box->setOpacity(20);
    box->removeFromParent();
    EXPECT_EQ(KavrenCache::getSpineAnimation(kBoxJson), box);
    EXPECT_FLOAT_EQ(box->getRotation(), 0.0f);
    EXPECT_EQ(box->getOpacity(), 255);
}

TEST_F(KavrenCacheTest, PreloadSpineUsesTheDefaultAtlas) {
    KavrenCache::preloadSpineAnimation("spine/light_collect.json", 2);
    auto pool = KavrenCache::getCache(KavrenCache::kSpineAnimation)->getPool("spine/light_collect.json");
    ASSERT_EQ(pool.size(), 2u);
    // The pool stores plain nodes, so the type has to be recovered before the atlas can be read.
    auto* node = dynamic_cast<kavren::SpineAnimation*>(pool[1]);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getAtlasFile(), "spine/light_collect.atlas");
    EXPECT_TRUE(node->getSkeleton()->isLoaded());
}

TEST_F(KavrenCacheTest, ASpineNodeWhoseInitFailedStaysPooledAndShowsNothing) {
    // The extension matches no skeleton loader, yet a node is returned and pooled, unlike a
    // particle or sprite that fails to load. It has no skeleton, and the calls below must cope
    // with that.
    kavren::SpineAnimation* bad = KavrenCache::getSpineAnimation("spine/box/box.png");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->getSkeleton(), nullptr);
    EXPECT_EQ(bad->setAnimation(0, "open", false), nullptr);
    bad->randomAnimation(0, {"open"}, 1, 2);
    bad->setColor(engine::Color3B(255, 0, 0));
    EXPECT_EQ(poolSize(KavrenCache::kSpineAnimation, "spine/box/box.png"), 1u);
    EXPECT_EQ(KavrenCache::getSpineAnimation("spine/box/box.png"), bad);
}

// --- sprites ---

TEST_F(KavrenCacheTest, SpritesComeFromAFrameBeforeAFile) {
    // The file is 12 x 10 and the frame of the same name 30 x 20, so the content size tells which
    // of them was used.
    makePng("pic.png", 12, 10);
    auto* sheet = makeTexture("sheet.png", 64, 64);
    addFrame("pic.png", sheet, engine::Rect(0, 0, 30, 20), engine::Size(30, 20));
    engine::Sprite* framed = KavrenCache::getSprite("pic.png");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getTexture(), sheet);
    EXPECT_EQ(framed->getContentSize(), engine::Size(30, 20));

    makePng("plain.png", 12, 10);
    engine::Sprite* filed = KavrenCache::getSprite("plain.png");
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(filed->getContentSize(), engine::Size(12, 10));

    EXPECT_EQ(KavrenCache::getSprite("nothing.png"), nullptr);
    EXPECT_EQ(poolSize(KavrenCache::kSprite, "nothing.png"), 0u);
}

TEST_F(KavrenCacheTest, SpriteResetCallbackSeesTheNodeHandedOut) {
    makePng("plain.png", 12, 10);
    int calls = 0;
    KavrenCache::setSpriteResetCallback([&](Node* node) {
        ++calls;
        node->setScale(0.5f);
    });
    engine::Sprite* sprite = KavrenCache::getSprite("plain.png");
    ASSERT_NE(sprite, nullptr);
    // The callback runs for a newly made node too, not just for a reused one.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
}

// --- the registry ---

TEST_F(KavrenCacheTest, ClearAllDropsThePoolsButNotTheNodesInUse) {
    ParticleSystem* shown = KavrenCache::getParticle(plist);
    scene->addChild(shown);
    // Taken before the count is read, so it is included in both readings and the difference of 1
    // is the pool's reference alone. It also keeps the old node alive to the end; otherwise a new
    // node could get the same address and the last comparison would mean nothing.
    engine::RefPtr<ParticleSystem> watch(shown);
    unsigned before = shown->getReferenceCount();
    KavrenCache::clearAllCachedObjects();
    EXPECT_EQ(shown->getReferenceCount(), before - 1) << "the pool's reference went";
    EXPECT_EQ(shown->getParent(), scene);
    EXPECT_FALSE(KavrenCache::getCache(KavrenCache::kParticle)->hasPool(plist));
    shown->removeFromParent();
    EXPECT_NE(KavrenCache::getParticle(plist), shown) << "a fresh pool";
}

TEST_F(KavrenCacheTest, UnknownTypesAndEmptyKeysGiveNull) {
    // 7 is a type without a cache: requests give null and a preload does nothing.
    EXPECT_EQ(KavrenCache::getCachedObject({plist}, static_cast<KavrenCache::Type>(7)), nullptr);
    EXPECT_EQ(KavrenCache::getCache(static_cast<KavrenCache::Type>(7)), nullptr);
    KavrenCache::preload({plist}, static_cast<KavrenCache::Type>(7), 2);  // nothing to fill
    EXPECT_EQ(KavrenCache::getCachedObject({}, KavrenCache::kParticle), nullptr);
    // Neither call adds the node to a parent, so both return the same free node.
    EXPECT_EQ(KavrenCache::getCachedObject({plist}, KavrenCache::kParticle), KavrenCache::getParticle(plist));
    EXPECT_EQ(KavrenCache::shared(), KavrenCache::shared());
}

}  // namespace
