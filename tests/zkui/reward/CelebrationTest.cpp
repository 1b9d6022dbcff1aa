/*
 * Checks the two celebration effects shown on a win: a word of praise drawn at random from the
 * list of its type, and the fireworks at the sides of the screen. The word tests seed the shared
 * random generator before each creation, so the draws are the same on every run. The placement
 * tests need a running scene first, because positions are measured from the visible size and the
 * fireworks attach themselves to that scene. Time moves only through tick(), which is how the
 * burning out is observed.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "Melvo/Classes/zkui/reward/CongratsWord.h"
#include "Melvo/Classes/zkui/reward/WinFirework.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ParticleSystem.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "tests/support/EngineTest.h"

namespace {

using zkui::CongratsWord;

class CelebrationTest : public engine::test::EngineTest {};

TEST_F(CelebrationTest, PraiseWordComesFromItsTypesList) {
    struct Case {
        int type;
        const char* oneWord;
        size_t words;
    };
    const Case cases[] = {{0, "AWESOME!", 6}, {1, "GENIUS!", 5}, {2, "SO CLOSE!", 3}, {5, "LOVELY!", 6}};
    for (const Case& c : cases) {
        const auto type = static_cast<CongratsWord::Type>(c.type);
        const auto& list = zkui::getCongrats(type);
        EXPECT_EQ(list.size(), c.words) << c.type;
        EXPECT_NE(std::find(list.begin(), list.end(), c.oneWord), list.end()) << c.type;
        std::vector<std::string> seen;
        // The seeds are fixed, so the outcome repeats. For a list of six, a given word would be
        // missed by sixty even draws with a chance of (5/6)^60, about 2 in 100000.
        for (uint32_t seed = 0; seed < 60; ++seed) {
            engine::Random::seed(seed);
            CongratsWord* word = kavren::create<CongratsWord>(type);
            ASSERT_NE(word, nullptr);
            EXPECT_NE(std::find(list.begin(), list.end(), word->getString()), list.end()) << word->getString();
            if (std::find(seen.begin(), seen.end(), word->getString()) == seen.end()) seen.push_back(word->getString());
        }
        // Uniform over the list: sixty draws reach every word.
        EXPECT_EQ(seen.size(), list.size()) << c.type;
    }
}

TEST_F(CelebrationTest, PraiseWordIsBigBlackAboveTheCentre) {
    engine::Scene* scene = runScene();
    // Unlike create() above, make() also attaches the word to the parent it is given.
    CongratsWord* word = kavren::make<CongratsWord>(scene);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getParent(), scene);
    const auto& general = zkui::getCongrats(CongratsWord::kGeneral);
    EXPECT_NE(std::find(general.begin(), general.end(), word->getString()), general.end());
    EXPECT_EQ(word->getTextColor(), engine::Color4B::BLACK);
    EXPECT_FLOAT_EQ(word->getFontSize(), 72);
    const engine::Size visible = kavren::getVisibleSize();
    EXPECT_EQ(word->getPosition(), engine::Vec2(visible.width / 2, visible.height / 2 + 450));
    EXPECT_GT(word->getContentSize().width, 0);
}

TEST_F(CelebrationTest, FireworksSitAtTheEdgesAndBurnOut) {
    // No scene is running yet, so there is nothing to attach to and show() returns null.
    EXPECT_EQ(zkui::WinFirework::show(), nullptr);
    engine::Scene* scene = runScene();
    zkui::WinFirework* firework = zkui::WinFirework::show();
    ASSERT_NE(firework, nullptr);
    EXPECT_EQ(firework->getParent(), scene);
    const engine::Size visible = kavren::getVisibleSize();
    const auto& fires = firework->getChildren();
    ASSERT_EQ(fires.size(), 4u);
    for (size_t i = 0; i < fires.size(); ++i) {
        ASSERT_NE(dynamic_cast<engine::ParticleSystem*>(fires.at(i)), nullptr);
        // The first two children stand on the left edge and the last two on the right, all 100
        // below the middle.
        EXPECT_EQ(fires.at(i)->getPosition(), engine::Vec2(i < 2 ? 0 : visible.width, visible.height / 2 - 100)) << i;
    }
    tick(0.5f);
    EXPECT_EQ(firework->getChildrenCount(), 4u);
    // At half a second all four still burn; by 5.5 seconds each has removed itself from the
    // firework node.
    tick(5);
    EXPECT_EQ(firework->getChildrenCount(), 0u);
}

}  // namespace
