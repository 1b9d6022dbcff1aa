/*
 * Builds particle systems from property files written at test time and steps the engine clock to
 * check their births, deaths and state. The fixture writes a picture and a plist into one folder
 * and returns the plist's path, which goes to ParticleSystemQuad::create. Tests that need live
 * particles add the system to the fixture's scene and call tick, and the expected counts follow
 * from the default 10 particles of 0.5 s. A test that lets the system leave the scene and still
 * reads it holds its own reference through retain and release.
 */
#include "engine/sprite/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include "engine/media/Plist.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/sprite/SpriteTestSupport.h"

namespace engine::test {
namespace {

class ParticleTest : public SpriteTest {
protected:
    // 10 particles of 0.5 s: emitted at 20 per second (one every third frame of 1/60 s).
    std::string makeParticleFile(const std::string& name, float duration, nlohmann::json extra = nlohmann::json::object()) {
        // The plist names its picture without a folder, so both files go into "particle", where
        // the picture is found beside the plist.
        FileUtils::getInstance()->createDirectory("particle");
        makePng("particle/spark.png", 8, 8);
        nlohmann::json dict = {{"maxParticles", 10},
                               {"particleLifespan", 0.5},
                               {"particleLifespanVariance", 0.1},
                               {"duration", duration},
                               {"textureFileName", "spark.png"},
                               {"positionType", 2},
                               {"sourcePositionVariancex", 60},
                               {"sourcePositionVariancey", 50}};
        // Keys in extra replace the defaults above or join them, so a test can swap the picture
        // name or add an emission rate.
        dict.update(extra);
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(writePlist(dict), "particle/" + name));
        return "particle/" + name;
    }
};

TEST_F(ParticleTest, ReadsItsPropertiesFromTheFile) {
    auto* system = ParticleSystemQuad::create(makeParticleFile("fire.plist", 0.5f));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getResourceName(), "particle/fire.plist");
    EXPECT_EQ(system->getTotalParticles(), 10);
    EXPECT_FLOAT_EQ(system->getLife(), 0.5f);
    EXPECT_FLOAT_EQ(system->getLifeVar(), 0.1f);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.5f);
    // The file gives no rate here, so it comes from the total and the lifespan: 10 / 0.5 = 20 per
    // second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20.0f);
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::GROUPED);
    EXPECT_EQ(system->getPosVar(), Vec2(60, 50));
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getContentSize(), Size(8, 8));
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);

    // A rate in the file wins over the derived 20, and it is read even when written as a string.
    auto* given = ParticleSystemQuad::create(makeParticleFile("rain.plist", -1, {{"emissionRate", "5"}}));
    ASSERT_NE(given, nullptr);
    EXPECT_FLOAT_EQ(given->getEmissionRate(), 5.0f);
}

TEST_F(ParticleTest, CountRisesThenTheSystemFinishesAndRemovesItself) {
    auto* system = ParticleSystemQuad::create(makeParticleFile("blast.plist", 0.5f));
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    tick(0);

    struct Step {
        // Seconds since the start, not since the previous step. At 0.25 s, frame 15, the births of
        // frames 3 to 15 make 5. At 0.75 s, frame 45, those five are gone and the later five
        // remain. At 0.9833 s, frame 59, only the particle born on frame 30 is left.
        float at;
        int count;
        bool active;
        bool inScene;
    };
    // Emitted on frames 3, 6, ..., 30; each dies 30 frames after its birth.
    const Step steps[] = {{0.25f, 5, true, true}, {0.5f, 10, false, true}, {0.75f, 5, false, true},
                          {0.9833f, 1, false, true}, {1.0f, 0, false, false}};
    float now = 0;
    // The last step takes the system out of the scene and so drops the scene's reference. This one
    // keeps the pointer valid for the checks that follow.
    system->retain();
    for (const auto& s : steps) {
        // Only the time since the previous step is ticked, for example 0.5 - 0.25 = 0.25.
        tick(s.at - now);
        now = s.at;
        SCOPED_TRACE(testing::Message() << "at " << s.at);
        EXPECT_EQ(system->getParticleCount(), s.count);
        EXPECT_EQ(system->isActive(), s.active);
        EXPECT_EQ(system->getParent() != nullptr, s.inScene);
    }
    system->release();
}

TEST_F(ParticleTest, EndlessSystemStaysFullUntilStopped) {
    auto* system = ParticleSystemQuad::create(makeParticleFile("glow.plist", 0.5f));
    // Replaces the 0.5 s read from the file. The 3 s below would otherwise be long enough for the
    // system to finish.
    system->setDuration(ParticleSystem::kDurationInfinity);
    scene->addChild(system);
    tick(3);
    EXPECT_TRUE(system->isActive());
    EXPECT_TRUE(system->isFull());

    system->stopSystem();
    // One lifespan after the stop, the particles that were still alive have died and no new ones
    // took their place.
    tick(0.5f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_NE(system->getParent(), nullptr);  // no auto-remove asked
}

TEST_F(ParticleTest, ResetRestartsAPooledSystem) {
    auto* system = ParticleSystemQuad::create(makeParticleFile("coins.plist", 0.5f));
    system->retain();  // as a pool holds it
    scene->addChild(system);
    tick(0.3f);
    system->removeFromParent();
    // Both values must be above zero before the reset, or the zeros checked after it would prove
    // nothing.
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_GT(system->getElapsed(), 0.0f);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_FLOAT_EQ(system->getElapsed(), 0.0f);
    // A remainder left in the emit counter would bring the first new birth forward and spoil the
    // count of 5 below.
    EXPECT_FLOAT_EQ(system->getEmitCounter(), 0.0f);

    tick(0.5f);  // out of the scene nothing runs
    EXPECT_EQ(system->getParticleCount(), 0);
    scene->addChild(system);
    tick(0);
    tick(0.25f);
    // The same count as a new system has after 15 frames with a birth on every third.
    EXPECT_EQ(system->getParticleCount(), 5);
    system->release();
}

TEST_F(ParticleTest, SmallerTotalDropsLiveParticles) {
    auto* system = ParticleSystemQuad::create(makeParticleFile("dust.plist", -1));
    scene->addChild(system);
    tick(0);
    // At 20 per second, 0.5 s is just enough to reach all 10 particles before the total shrinks.
    tick(0.5f);
    ASSERT_EQ(system->getParticleCount(), 10);
    system->setTotalParticles(4);
    // The six surplus particles go at once, without a tick, and fullness is measured against the
    // new total.
    EXPECT_EQ(system->getParticleCount(), 4);
    EXPECT_TRUE(system->isFull());
}

TEST_F(ParticleTest, MissingTextureOnlyLogs) {
    // Only the picture is missing here. The property file itself is readable, so a system still
    // comes back, without a texture.
    auto* system = ParticleSystemQuad::create(makeParticleFile("bare.plist", 1, {{"textureFileName", "none.png"}}));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), nullptr);
}

}  // namespace
}  // namespace engine::test
