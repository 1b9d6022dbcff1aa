// Sprites, nine-slice sprites, particles and progress timers from
// tests/data/framework/elements/pictures.xml, and the right-to-left flip.
#include <string>
#include <vector>

#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/layout/elements/KavrenProgressTimer.h"
#include "framework/strings/Language.h"
#include "tests/framework/elements/ElementsTestSupport.h"

namespace kavren {
namespace {

using engine::ProgressTimer;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

// Index of a left-to-right language, as taken by setLang.
constexpr int kEnglish = 0;
// Index of a right-to-left language, which the flip test adds to the supported ones before it
// selects it.
constexpr int kHebrew = 12;

// A frame of the cache when it holds one of that name, else the file.
void expectShows(const Sprite* sprite, const std::string& image) {
    // The same name is looked up as the elements do it, frames first. hero.png and coin.png are
    // frames of the loaded sheet and are compared by frame; layout/box100x50.png is compared by
    // its file name.
    if (auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(image))
        EXPECT_TRUE(sprite->isFrameDisplayed(frame)) << image;
    else
        EXPECT_EQ(sprite->getResourceName(), image);
}

// The nodes come from pictures.xml, built under the root before each test and found again by id.
// Tests that need other keys build their own elements next to them.
class PictureElementsTest : public test::ElementsTest {
protected:
    void SetUp() override {
        ElementsTest::SetUp();
        ASSERT_NE(buildFile("pictures.xml"), nullptr);
    }
};

TEST_F(PictureElementsTest, SpritesComeFromFramesFirstThenFilesAndFlip) {
    struct Case {
        const char* id;
        const char* image;
        Size size;
        bool flipX, flipY;
    } cases[] = {
        {"file", "layout/box100x50.png", {100, 50}, false, true},
        {"frame", "hero.png", {40, 50}, true, false},
    };
    for (const Case& c : cases) {
        auto* sprite = byId<Sprite>(c.id);
        ASSERT_NE(sprite, nullptr) << c.id;
        expectShows(sprite, c.image);
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.id;
        EXPECT_EQ(sprite->isFlippedX(), c.flipX) << c.id;
        EXPECT_EQ(sprite->isFlippedY(), c.flipY) << c.id;
    }
    // This sprite leaves no node behind, unlike a progress timer, which is built even without its
    // picture.
    EXPECT_EQ(byId("missing"), nullptr);
}

TEST_F(PictureElementsTest, NineSliceSpritesKeepTheirInsetsAtAnySize) {
    auto* panel = byId<engine::Scale9Sprite>("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getResourceName(), "layout/box100x50.png");
    // The insets are the part that stretches, given as x, y, width and height. In the 100 x 50
    // picture they leave a border of 10 on each side, which stays 10 when the panel grows to 300 x
    // 90.
    EXPECT_EQ(panel->getCapInsets(), Rect(10, 10, 80, 30));
    EXPECT_EQ(panel->getContentSize(), Size(300, 90));

    auto* framePanel = byId<engine::Scale9Sprite>("framePanel");
    ASSERT_NE(framePanel, nullptr);
    EXPECT_EQ(framePanel->getResourceName(), "coin.png");
    EXPECT_EQ(framePanel->getCapInsets(), Rect(4, 4, 8, 8));
    // This panel keeps the frame's own 16 x 16, with a border of 4 around the 8 x 8 middle.
    EXPECT_EQ(framePanel->getContentSize(), Size(16, 16));

    // A nine-slice sprite whose picture is not found makes no node.
    EXPECT_EQ(makeBare({{"type", "Scale9"}, {"src", "layout/none.png"}}), nullptr);
}

TEST_F(PictureElementsTest, ParticlesComeFromTheirFile) {
    auto* spark = byId<engine::ParticleSystemQuad>("spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getResourceName(), "framework/elements/spark.plist");
    EXPECT_EQ(spark->getTotalParticles(), 12);
    EXPECT_NE(spark->getTexture(), nullptr);
    EXPECT_EQ(byId("noParticle"), nullptr);
}

TEST_F(PictureElementsTest, ProgressTimersAreHorizontalBarsUnlessRadial) {
    struct Case {
        const char* id;
        ProgressTimer::Type type;
        // For the bar, the midpoint at the left edge and a change rate of (1, 0) mean that it
        // grows in width only, from left to right. The ring has other values in both fields, which
        // shows that they are taken over for either type.
        Vec2 midpoint, rate;
        float percent;
        const char* image;
    } cases[] = {
        {"bar", ProgressTimer::Type::BAR, {0, 0.5f}, {1, 0}, 40, "layout/box100x50.png"},
        {"ring", ProgressTimer::Type::RADIAL, {0.25f, 0.75f}, {0, 1}, 0, "coin.png"},
    };
    for (const Case& c : cases) {
        auto* timer = byId<KavrenProgressTimer>(c.id);
        ASSERT_NE(timer, nullptr) << c.id;
        EXPECT_EQ(timer->getType(), c.type) << c.id;
        EXPECT_EQ(timer->getMidpoint(), c.midpoint) << c.id;
        EXPECT_EQ(timer->getBarChangeRate(), c.rate) << c.id;
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.percent) << c.id;
        // Fatal, because expectShows reads the picture without checking for null.
        ASSERT_NE(timer->getSprite(), nullptr) << c.id;
        expectShows(timer->getSprite(), c.image);
    }
    // A missing image leaves a timer that shows nothing, as the engine's does.
    auto* empty = byId<KavrenProgressTimer>("emptyTimer");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSprite(), nullptr);
}

TEST_F(PictureElementsTest, ProgressTimerPicturesFadeWithTheTimerAndItsParents) {
    // Only the container is half transparent. The timer's own opacity stays at 255, so the 128
    // expected below comes from the parent alone.
    engine::Node* panel = buildXml(R"(<Container opacity="128"><ProgressTimer id="t" img="coin.png"/></Container>)");
    ASSERT_NE(panel, nullptr);
    auto* timer = byId<KavrenProgressTimer>("t");
    ASSERT_NE(timer, nullptr);
    Sprite* picture = timer->getSprite();
    EXPECT_EQ(timer->getDisplayedOpacity(), 128);
    EXPECT_EQ(picture->getDisplayedOpacity(), 128);

    // Displayed opacity is the node's own times its parent's, so 0 on the timer hides the picture
    // whatever the panel has.
    timer->setOpacity(0);
    EXPECT_EQ(picture->getDisplayedOpacity(), 0);
    // Both have to be put back: with the panel still at 128 the picture would show at 128.
    timer->setOpacity(255);
    panel->setOpacity(255);
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);

    // The engine's own timer leaves its picture as it was.
    auto* plain = ProgressTimer::create(Sprite::create("layout/box100x50.png"));
    panel->addChild(plain);
    // At this value a KavrenProgressTimer would dim its picture. The plain timer is the contrast
    // that shows where the fading comes from.
    panel->setOpacity(100);
    EXPECT_EQ(plain->getSprite()->getDisplayedOpacity(), 255);
}

TEST_F(PictureElementsTest, FlipRightToLeftOnlyInARightToLeftLanguage) {
    // The list is extended, not replaced, so that English stays available next to the added
    // language.
    std::vector<int> langs = getSupportedLangs();
    langs.push_back(kHebrew);
    setSupportedLangs(langs);
    // The right-to-left flip does not toggle "flipX": with both keys in Hebrew the sprite is
    // flipped once, not flipped back. Hebrew alone, without "flipRTL", flips nothing.
    struct Case {
        int lang;
        const char* keys;
        bool flippedX;
    } cases[] = {
        {kEnglish, R"(flipRTL="true")", false},
        {kHebrew, R"(flipRTL="true")", true},
        {kHebrew, R"(flipRTL="false")", false},
        {kHebrew, R"(flipX="true" flipRTL="true")", true},
        {kEnglish, R"(flipX="true" flipRTL="true")", true},
        {kHebrew, "", false},
    };
    for (const Case& c : cases) {
        setLang(c.lang);
        // If the language had not been accepted, the case would run in the previous one and could
        // pass for no reason.
        ASSERT_EQ(getLang(), c.lang);
        // The built node is used directly, as the sprites of all cases gather under the root and
        // have no ids.
        auto* sprite = static_cast<Sprite*>(
            buildXml(std::string(R"(<Sprite src="layout/box100x50.png" )") + c.keys + "/>"));
        ASSERT_NE(sprite, nullptr) << c.lang << " " << c.keys;
        EXPECT_EQ(sprite->isFlippedX(), c.flippedX) << c.lang << " " << c.keys;
        EXPECT_FALSE(sprite->isFlippedY());
    }
}

}  // namespace
}  // namespace kavren
