// The offer popup as the player meets it: the background drawn by the engine's seeded generator,
// the ribbon in the offer's catalogue colour and the events with the offer's round, the two
// buttons that alone close it, the gift box that sinks with the pressed Play button and wiggles,
// the text fitted between picture and button, and the background dropped on leaving without ASTC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Sounds.h"
#include "Classes/SpecialPlayDialog.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleStore.h"
#include "Classes/TaskManager.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/strings/StringTables.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using nlohmann::json;

// The tests open the offer dialog over prepared singletons, the catalogue store and the task
// manager, and read what it did from the sent events, the audio calls and the results its callback
// collects. SetUp fills the singletons and empties the recorders before any dialog exists, because
// the round and the catalogues have to be in place when open() builds one. Time moves in the steps
// given to tick, so sound, wiggle and closing are checked at chosen moments. find() looks in the
// dialog opened last, and tests that open several in a row let each one go before the next.
std::vector<json> sent(const std::string& name) {
    std::vector<json> found;
    for (const auto& event : stats_test::sentTo("firebase"))
        if (event.name == name) found.push_back(event.params ? *event.params : json());
    return found;
}

int played(Sounds::EffectType type) {
    int n = 0;
    // The comparison adds 1 for a matching path and 0 otherwise, so other sounds do not disturb
    // the count.
    for (const auto& call : engine::AudioEngine::getCalls()) n += call.path == Sounds::effectPath(type);
    return n;
}

engine::RefPtr<SpecialPuzzleCatalog> catalog(int id, const Color4B& colour, int count = 3) {
    auto c = engine::adoptRef(new SpecialPuzzleCatalog());
    c->id = id;
    c->puzzleCount = count;
    c->color = colour;
    return c;
}

// Upper edge in the parent's space, allowing for anchor and scale: at y 100 with height 40, anchor
// 0.5 and scale 0.5 it is 100 + 0.5 * 40 * 0.5 = 110, and bottom() gives 90. Edges of two nodes
// compare only when both stand in the same space.
float top(engine::Node* node) {
    return node->getPositionY() + (1 - node->getAnchorPoint().y) * node->getContentSize().height * node->getScaleY();
}
float bottom(engine::Node* node) {
    return node->getPositionY() - node->getAnchorPoint().y * node->getContentSize().height * node->getScaleY();
}

class SpecialPlayDialogTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kavren::loadStrings();
        // Two catalogues of different colours let the third offer show that the choice wraps
        // round.
        SpecialPuzzleStore::shared()->catalogs = {catalog(5, _red), catalog(6, _blue)};
        setRound(0);
        // Cleared after the setup, so that a test counts just what it causes itself.
        stats_test::clearSent();
        engine::AudioEngine::clearCalls();
        _scene = runScene();
    }
    void TearDown() override {
        // The task manager is shared between tests, so this round must not stay behind in it. The
        // catalogues need no such step, as SetUp replaces the whole list.
        TaskManager::shared()->gameTask = nullptr;
        TaskManager::shared()->specialTask = nullptr;
        // Let go before the base fixture tears down; as a member it would otherwise hold the
        // dialog until the fixture itself is destroyed.
        _dialog = nullptr;
        EngineTest::TearDown();
    }
    // Both tasks are made anew, so nothing of an earlier round is carried along. The count starts
    // at 0, while the events report it plus one.
    static void setRound(int claimed) {
        TaskManager* tasks = TaskManager::shared();
        tasks->gameTask = engine::adoptRef(new GameTask());
        tasks->specialTask = engine::adoptRef(new SpecialTask());
        tasks->specialTask->claimed = claimed;
    }
    SpecialPlayDialog* open(float delay = 0) {
        auto* dialog = kavren::create<SpecialPlayDialog>(delay);
        // EXPECT with a separate return, because gtest's ASSERT macros work only in functions that
        // return void.
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        // Set before the dialog joins the scene, so that no result can come before there is
        // someone to take it.
        dialog->setCallback([this](int result) { _results.push_back(result); });
        _scene->addChild(dialog, kavren::kDialogZOrder);
        // This reference keeps the dialog alive after it leaves the scene, which lets the tests
        // still ask for its parent once it has closed.
        _dialog = dialog;
        return dialog;
    }
    engine::Node* find(const std::string& id) { return kavren::findChildById(_dialog->getContent(), id); }

    const Color4B _red{200, 30, 40, 255};
    const Color4B _blue{30, 60, 220, 255};
    engine::Scene* _scene = nullptr;
    engine::RefPtr<SpecialPlayDialog> _dialog;
    std::vector<int> _results;
};

TEST_F(SpecialPlayDialogTest, TheBackgroundIsDrawnByTheSeededEngineGenerator) {
    for (uint32_t seed : {1u, 7u, 42u, 1000u, 65535u}) {
        SCOPED_TRACE(seed);
        engine::Random::seed(seed);
        // The seed is replayed: the number drawn here has to be the one the dialog draws after the
        // same seed is set again. This holds as long as opening the dialog makes no other draw
        // before it picks the picture.
        const int k = engine::randomInt(1, 3);
        engine::Random::seed(seed);
        SpecialPlayDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        const std::string expected = "res/special_popup_bg_" + std::to_string(k) + ".astc";
        EXPECT_EQ(dialog->getBackground(), expected);
        auto* pic = dynamic_cast<engine::Sprite*>(find("pic"));
        ASSERT_NE(pic, nullptr) << "the layout shows the drawn picture";
        EXPECT_GT(pic->getContentSize().width, 0);
        dialog->removeFromParent();
    }
}

TEST_F(SpecialPlayDialogTest, TheEventsCarryTheOffersRoundAndTheRibbonItsCatalogueColour) {
    struct Case {
        const char* name;
        int claimed;
        bool catalogues;
        Color3B ribbon;
    } cases[] = {
        {"first offer", 0, true, Color3B(200, 30, 40)},
        {"second offer", 1, true, Color3B(30, 60, 220)},
        {"third offer wraps round", 2, true, Color3B(200, 30, 40)},
        {"no catalogue keeps the layout's colour", 4, false, Color3B(255, 255, 255)},
    };
    // The order of the cases matters: the one without catalogues empties the shared store and
    // nothing refills it, so it has to come last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.catalogues) SpecialPuzzleStore::shared()->catalogs.clear();
        setRound(c.claimed);
        stats_test::clearSent();
        SpecialPlayDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // The parentheses around the json keep the preprocessor from splitting the macro's
        // arguments at the comma inside the braces.
        EXPECT_EQ(sent("Sp_popup_show"), std::vector<json>{(json{{"lv", c.claimed + 1}})});
        engine::Node* ribbon = find("ribbon");
        ASSERT_NE(ribbon, nullptr);
        EXPECT_EQ(ribbon->getColor(), c.ribbon);
        tick(0.5f);
        // Even counts leave by Skip and odd ones by Play, so claimed 0, 2 and 4 test one button
        // and claimed 1 the other.
        const bool skip = c.claimed % 2 == 0;
        kavren::test::tapId(dialog, skip ? "btn_skip" : "btn_play");
        EXPECT_EQ(sent(skip ? "Sp_popup_skip" : "Sp_popup_play"), std::vector<json>{(json{{"lv", c.claimed + 1}})});
        EXPECT_TRUE(sent(skip ? "Sp_popup_play" : "Sp_popup_skip").empty());
        // Checked before any more time passes: the result comes with the tap and does not wait for
        // the dialog to close.
        EXPECT_EQ(_results, std::vector<int>{skip ? SpecialPlayDialog::kResultSkip : SpecialPlayDialog::kResultPlay});
        tick(1.0f);
        EXPECT_EQ(dialog->getParent(), nullptr) << "the dialog closes";
        // Emptied for the next case, which expects a list of exactly one result.
        _results.clear();
    }
}

TEST_F(SpecialPlayDialogTest, OnlyItsButtonsCloseItAndItsSoundComesAfterAThirdOfASecond) {
    SpecialPlayDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getBgOpacity(), 255) << "an opaque backdrop";
    // The two steps stand on either side of a third of a second: 0.25 is too early for the sound,
    // 0.25 + 0.1 = 0.35 is just past it.
    tick(0.25f);
    EXPECT_EQ(played(Sounds::kSfxSpecialPopup), 0);
    tick(0.1f);
    EXPECT_EQ(played(Sounds::kSfxSpecialPopup), 1);
    tick(0.5f);
    keyBack();
    tap({5, 5});
    tap({740, 1320});
    // A second is left for a closing dialog to go away, so that the parent check below would
    // notice one.
    tick(1.0f);
    EXPECT_EQ(dialog->getParent(), _scene);
    EXPECT_TRUE(_results.empty());
}

TEST_F(SpecialPlayDialogTest, TheGiftBoxSinksWhilePlayIsPressedAndComesBackWhereItWas) {
    SpecialPlayDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    tick(0.5f);
    auto* play = dynamic_cast<zkui::UnifiedButton*>(find("btn_play"));
    ASSERT_NE(play, nullptr);
    engine::Node* gift = kavren::findChildById(play, "gift_box");
    ASSERT_NE(gift, nullptr);
    const float resting = gift->getPositionY();
    // The position is given in the parent's space, so it is the parent that converts it to the
    // world point a touch needs.
    const engine::Vec2 at = play->getParent()->convertToWorldSpace(play->getPosition());

    touchBegin(at);
    EXPECT_FLOAT_EQ(gift->getPositionY(), resting - 6);
    // Still on the button: a handler that lowered the box at each touch event would have it at
    // resting - 12 here.
    touchMove(at + engine::Vec2(0, 2));
    EXPECT_FLOAT_EQ(gift->getPositionY(), resting - 6) << "one drop per press";
    touchMove(at + engine::Vec2(0, 600));  // off the button: no longer pressed
    EXPECT_FLOAT_EQ(gift->getPositionY(), resting);
    touchEnd(at + engine::Vec2(0, 600));
    EXPECT_FLOAT_EQ(gift->getPositionY(), resting);
    EXPECT_TRUE(_results.empty());

    // A second press, ended on the button, shows that the abandoned one left neither an offset nor
    // a result behind.
    touchBegin(at);
    touchEnd(at);
    EXPECT_FLOAT_EQ(gift->getPositionY(), resting);
    EXPECT_EQ(_results, std::vector<int>{SpecialPlayDialog::kResultPlay});
}

TEST_F(SpecialPlayDialogTest, TheGiftBoxWigglesFromTheDelayOnWithoutEnd) {
    const float delay = 0.4f;
    SpecialPlayDialog* dialog = open(delay);
    ASSERT_NE(dialog, nullptr);
    engine::Node* gift = find("gift_box");
    ASSERT_NE(gift, nullptr);
    // One round: +15 in 0.1, -30 in 0.2, +15 in 0.067, the same again, then 1 s of rest.
    const float round = 2 * (0.1f + 0.2f + 0.067f) + 1;
    // The times follow from the round above: 0.1 and 0.3 are the two extremes, 0.367 ends the
    // first swing, 0.467 is the top of the second, and 1.0 lies in the rest between 0.734 and
    // 1.734. The marks one and five rounds on show that it repeats.
    struct Mark {
        float at;  // seconds after delay + 0.8
        float rotation;
    } marks[] = {{-0.05f, 0}, {0.1f, 15}, {0.3f, -15}, {0.367f, 0}, {0.467f, 15}, {1.0f, 0},
                 {round + 0.1f, 15}, {round + 0.3f, -15}, {5 * round + 0.1f, 15}};
    float clock = 0;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.at);
        const float target = delay + 0.8f + m.at;
        // The marks count from the opening, so each tick covers just the distance from the mark
        // before. The frames are short because the swing down turns 150 degrees a second, which is
        // 0.5 degrees in 1/300 s and within the tolerance below.
        tick(target - clock, 1.0f / 300);
        clock = target;
        EXPECT_NEAR(gift->getRotation(), m.rotation, 0.6f);
    }
}

TEST_F(SpecialPlayDialogTest, TheTextStandsMidwayBetweenPictureAndPlayAndFitsTheGap) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"short", "Play me!"},
        {"long, shrunk",
         "A brand new special picture with many hidden clues is waiting for you right now, come and play it\n"
         "before it goes\naway\nagain\nsoon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, numbered by its place in the array; this needs c to be a
        // reference into that array, not a copy.
        const std::string dir = writablePath() + "text_" + std::to_string(&c - cases) + "/";
        auto* files = engine::FileUtils::getInstance();
        files->createDirectory(dir + "i18n/");
        ASSERT_TRUE(files->writeStringToFile(json{{"SPECIAL_POPUP_TEXT", c.text}}.dump(), dir + "i18n/en.json"));
        // Set before open(), since the dialog has to find the case's text when it is built.
        kavren::setExtraStringTableDir(dir);
        SpecialPlayDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        engine::Node* text = find("special_text");
        engine::Node* pic = find("pic");
        engine::Node* play = find("btn_play");
        ASSERT_TRUE(text && pic && play);
        EXPECT_NEAR(text->getPositionY(), (bottom(pic) + top(play)) / 2, 1e-3);
        // Ten units of the space are kept free. With the picture's bottom at 500 and the button's
        // top at 380 the gap is 110 and the text stands at 440.
        const float gap = bottom(pic) - top(play) - 10;
        ASSERT_GT(gap, 0);
        const float height = text->getContentSize().height;
        EXPECT_LE(height * text->getScaleY(), gap + 1e-3);
        // Text is shrunk but not enlarged: in a gap of 110, a height of 220 gives scale 0.5 and a
        // height of 80 stays at 1.
        EXPECT_FLOAT_EQ(text->getScaleY(), std::min(1.0f, gap / height));
        dialog->removeFromParent();
        kavren::setExtraStringTableDir("");
    }
}

TEST_F(SpecialPlayDialogTest, LeavingDropsTheBackgroundTextureOnlyWithoutAstcSupport) {
    auto* cache = engine::TextureCache::getInstance();
    for (bool astc : {false, true}) {
        SCOPED_TRACE(astc ? "ASTC" : "no ASTC");
        engine::Device::setAstcSupported(astc);
        SpecialPlayDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // Kept as a string of its own, because it is still the cache key after the dialog has been
        // removed.
        const std::string background = dialog->getBackground();
        ASSERT_NE(cache->getTextureForKey(background), nullptr) << "the picture's texture is cached";
        dialog->removeFromParent();
        // The texture must still be there exactly when ASTC is supported, so one comparison serves
        // both rounds.
        EXPECT_EQ(cache->getTextureForKey(background) != nullptr, astc);
        // With ASTC the texture outlives the dialog, so the test takes it out of the shared cache
        // itself.
        cache->removeTextureForKey(background);
    }
    engine::Device::setAstcSupported(false);
}

}  // namespace
