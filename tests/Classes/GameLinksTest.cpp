// The links the framework and the kit call: neutral until the game installs them, then the
// game's analytics, sounds, fonts, base address and element types, as a player's tap shows.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Classes/AppConfig.h"
#include "Classes/CustomNodeMaker.h"
#include "Classes/GameLinks.h"
#include "Classes/Sounds.h"
#include "Melvo/Classes/zkui/widget/KitNodeFactory.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/NodeMaker.h"
#include "framework/storage/Cursor.h"
#include "framework/widget/FlatButton.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

using engine::AudioEngine;
using nlohmann::json;

// Fixture for the link tables, which belong to the process and not to a test. Each test puts the
// links in the state it needs before acting, and TearDown installs the game's again.
class GameLinksTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        // Both records are emptied after the scene starts, so the counts below cover only what the
        // test itself causes.
        AudioEngine::clearCalls();
        stats_test::clearSent();
    }
    void TearDown() override {
        // The neutral test leaves default links and empty element tables behind; without this,
        // later tests in the same process would run with them.
        installGameLinks();
        EngineTest::TearDown();
    }

    // The player taps a fresh button in the middle of the screen.
    void tapAButton() {
        auto* button = kavren::make<kavren::FlatButton>(scene, std::string());
        // A failed ASSERT returns from this helper only; the calling test carries on and fails at
        // its own checks.
        ASSERT_NE(button, nullptr);
        button->setContentSize(engine::Size(200, 100));
        button->setCallBack([] {});
        button->setPosition(engine::Vec2(375, 600));
        // Run a frame with the button in place before the tap, and a little time after it for the
        // tap to take effect.
        tick(0);
        tapNode(button);
        tick(0.1f);
    }
    // Counts plays of the click effect alone; a preload of the same path is a different call kind
    // and is left out.
    int clickSounds() const {
        int count = 0;
        for (const AudioEngine::Call& call : AudioEngine::getCalls())
            if (call.kind == AudioEngine::CallKind::Play && call.path == Sounds::effectPath(Sounds::kSfxClick)) ++count;
        return count;
    }
    // True when the layout text yields a node under the running scene; an element type found in no
    // installed table gives null.
    bool layoutBuilds(const char* xml) {
        engine::Node* node = kavren::makeNodeWithXmlData(scene, xml, json::object());
        return node != nullptr;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(GameLinksTest, NeutralDefaultsSendNothingPlayNothingAndUseThePlatformFonts) {
    kavren::resetGameLinks();
    // The element tables are emptied by a call of their own, in addition to the reset of the
    // links.
    kavren::installElementTables({}, {});
    tapAButton();
    kavren::reportDbError("prepare", "x");
    EXPECT_EQ(clickSounds(), 0);
    EXPECT_TRUE(stats_test::sentEvents().empty());
    EXPECT_FALSE(kavren::shouldUseTTF());
    EXPECT_EQ(kavren::defaultFontName(), kavren::kSystemFontName);
    EXPECT_EQ(kavren::defaultBoldFontName(), kavren::kSystemBoldFontName);
    EXPECT_EQ(kavren::gameLinks().baseUrl(), kavren::kBuiltInBaseUrl);
    EXPECT_EQ(kavren::gameLinks().accountToken(), "");
    // With neutral links an event name has no key in the own engine, so the result is null; the
    // installed links map Level_start to itself.
    EXPECT_EQ(kavren::gameLinks().analytics.ownEngineKey("Level_start"), nullptr);
    // Without the kit's table its types are unknown.
    EXPECT_FALSE(layoutBuilds(R"(<HP icon="zkui/widget/heart" max="2"/>)"));
}

TEST_F(GameLinksTest, InstalledLinksReachTheGame) {
    kavren::resetGameLinks();
    installGameLinks();
    tapAButton();
    kavren::reportDbError("prepare", "x");
    EXPECT_EQ(clickSounds(), 1);
    const auto firebase = stats_test::sentTo("firebase");
    // Exactly one event, the database error: the tap before it sends nothing to firebase. The
    // ASSERT also guards the index into the list below.
    ASSERT_EQ(firebase.size(), 1u);
    EXPECT_EQ(firebase[0].name, "Db_error");
    ASSERT_TRUE(firebase[0].params.has_value());
    EXPECT_EQ((*firebase[0].params)["type"], "prepare");
    // The unqualified global functions are the game's, the kavren ones go through the links.
    // Comparing the two proves the forwarding whatever language is current.
    EXPECT_EQ(kavren::shouldUseTTF(), ::shouldUseTTF());
    EXPECT_EQ(kavren::defaultFontName(), ::defaultFontName());
    EXPECT_EQ(kavren::defaultBoldTTFFontName(), ::defaultBoldTTFFontName());
    EXPECT_EQ(kavren::gameLinks().baseUrl(), kBaseUrl.str());
    EXPECT_STREQ(kavren::gameLinks().analytics.ownEngineKey("Level_start"), "Level_start");
    // Comparing data pointers shows that the installed table is the kit's own storage and not an
    // equal copy, so that storage has to outlive the links.
    EXPECT_EQ(kavren::installedKitTypes().data(), zkui::kitElementTypes().data());
    EXPECT_EQ(kavren::installedGameTypes().data(), kavren::CustomNodeMaker::gameElementTypes().data());
    // The same layout that failed under the neutral links now builds, because the kit's table is
    // back.
    EXPECT_TRUE(layoutBuilds(R"(<HP icon="zkui/widget/heart" max="2"/>)"));
}

}  // namespace
