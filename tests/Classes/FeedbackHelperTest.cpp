// The game's feedback helper: the player's state as the message carries it, the toasts, the
// overlay and the layouts it names, and the service addresses with their overrides.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/FeedbackHelper.h"
#include "Classes/Settings.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "bridge/MelvoAds.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "framework/base/KavrenConstants.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/LoadingLayer.h"
#include "framework/widget/Toast.h"
#include "tests/support/EngineTest.h"

namespace {

// Fixture that gives the helper what it reads and draws on: a running scene, whose children the
// toast and overlay checks search, the loaded string tables for L_STR, and a prop store of its own
// for the coin figures. The default DataStores is shared by the process and gets only a pointer to
// props, so SetUp and TearDown have to stay paired.
class FeedbackHelperTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        kavren::loadStrings();
        zkui::DataStores::getDefault()->setPropStore(&props);
    }
    void TearDown() override {
        // Unlink props while it is still alive: it dies with the fixture, and the shared
        // DataStores would keep pointing at it in the tests that follow.
        zkui::DataStores::getDefault()->setPropStore(nullptr);
        EngineTest::TearDown();
    }
    std::string toastText() const {
        const kavren::Toast* toast = nullptr;
        // No break on a match: if an earlier toast is still attached, the last one in child order
        // is read. With no toast at all the result is "(none)", which fails the comparison instead
        // of dereferencing null.
        for (engine::Node* child : scene->getChildren())
            if (auto* t = dynamic_cast<kavren::Toast*>(child)) toast = t;
        return toast ? toast->getLabel()->getString() : "(none)";
    }

    FeedbackHelper* helper = FeedbackHelper::shared();
    zkui::PropStore props;
    engine::Scene* scene = nullptr;
};

TEST_F(FeedbackHelperTest, DescribesThePlayerAsTheMessageCarriesIt) {
    setJava(melvo::kMelvoAdsClass, "getAdLTV", 0.0125);
    setJava(melvo::kMelvoAdsClass, "getAdTop30Count", 3);
    // The value is written with six decimals, so 0.0125 becomes 0.012500. This string has no
    // closing semicolon, while the status string below ends with one.
    EXPECT_EQ(helper->getValueProperties(), "lt_ad_value:0.012500;lt_ad_top30:3");

    UserData::shared()->setCurrentLevel(56, false);
    props.add("coins", 500, "free");
    props.add("coins", -300, "hint");  // spending counts toward the lifetime use
    for (int i = 0; i < 4; ++i) UserData::shared()->addHintUsed();
    // 500 added and 300 spent leave 200 coins. Only the negative entry counts as use, so
    // lt_coin_use is 300, not 800 or -300.
    EXPECT_EQ(helper->getStatusProperties(), "max_lv:56;coin_count:200;lt_coin_use:300;lt_hint_use:4;");

    // Never counted: every day count reads 0.
    EXPECT_EQ(helper->getTimeProperties(), "streak_login_days:0;max_streak_login_days:0;lt_login_days:0");
    // Three different values, so that two day counts swapped in the string would fail.
    Settings::set(Settings::kStreakLoginDays, 2);
    Settings::set(Settings::kMaxStreakLoginDays, 5);
    Settings::set(Settings::kLoginDays, 9);
    EXPECT_EQ(helper->getTimeProperties(), "streak_login_days:2;max_streak_login_days:5;lt_login_days:9");

    Settings::set(Settings::kFirstInstallVersion, "1.0.3");
    EXPECT_EQ(helper->getFirstInstallVersion(), "1.0.3");
    EXPECT_EQ(helper->getToken(), "");
    EXPECT_EQ(helper->getApiKey(), kavren::kFeedbackApiKey);
    EXPECT_EQ(helper->getMaxAttachedPictureCount(), 3);
    EXPECT_EQ(helper->isAdsRemoved(), 0);
    EXPECT_EQ(helper->isSubscriptionActive(), 0);
}

TEST_F(FeedbackHelperTest, OptionsAndTheirTextsPairUp) {
    const std::vector<std::string> options = helper->getOptions();
    EXPECT_EQ(options, (std::vector<std::string>{"Too many ads", "Crash/Freeze/Bugs", "Difficult to play", "Others"}));
    const std::vector<std::string> texts = helper->getLSTROptions();
    // The texts are matched to the options by index alone, so a length mismatch ends the test
    // before the loop.
    ASSERT_EQ(texts.size(), options.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        // The string keys count from 1: index 0 reads MELVO_FEED_BACK_OPTION_1 and index 3 reads
        // MELVO_FEED_BACK_OPTION_4.
        const std::string key = "MELVO_FEED_BACK_OPTION_" + std::to_string(i + 1);
        EXPECT_EQ(texts[i], kavren::L_STR(key));
        EXPECT_NE(texts[i], key) << "no English text for " << key;
    }
    for (const std::string& layout : {helper->getDialogXml(), helper->getDialogItemXml(), helper->getPictureItemXml(),
                                      helper->getAddPictureButtonXml()})
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(layout)) << layout;
}

TEST_F(FeedbackHelperTest, ToastsAndTheOverlay) {
    // Member function pointers let one loop run each show method against the string key it has to
    // display.
    const struct {
        void (FeedbackHelper::*show)();
        const char* key;
    } cases[] = {
        {&FeedbackHelper::showErrorNoOption, "MELVO_FEED_BACK_NO_OPTION"},
        {&FeedbackHelper::showErrorNoPermission, "MELVO_FEED_BACK_NO_PERMISSION"},
        {&FeedbackHelper::showErrorNoEmail, "MELVO_FEED_BACK_EMAIL_PLACE_HOLDER"},
        {&FeedbackHelper::showThanks, "MELVO_FEED_BACK_THANKS"},
    };
    for (const auto& c : cases) {
        (helper->*c.show)();
        EXPECT_EQ(toastText(), kavren::L_STR(c.key)) << c.key;
        EXPECT_NE(kavren::L_STR(c.key), c.key);
        tick(2);
    }
    helper->showLoadingLayer(true);
    EXPECT_NE(scene->getChildByName("_melvo_loading"), nullptr);
    helper->showLoadingLayer(false);
    // Removal is checked half a second after the hide call, so an overlay that takes a few frames
    // to leave also passes.
    tick(0.5f);
    EXPECT_EQ(scene->getChildByName("_melvo_loading"), nullptr);
}

TEST_F(FeedbackHelperTest, ServiceAddressesTakeOverridesUnderTheBaseAddressRules) {
    // Fixed at their first use in this process: a loopback stand-in is taken, a plain-http
    // outside host is refused for the built-in one.
    ::setenv("GAME_FEEDBACK_BASE_URL", "http://127.0.0.1:8124/stand-in", 1);
    ::setenv("GAME_FILES_BASE_URL", "http://files.other.example/", 1);
    EXPECT_EQ(kavren::kFeedbackUrl.str(), "http://127.0.0.1:8124/stand-in/api/v2/feedbackinsert");
    // One variable, GAME_FILES_BASE_URL, stands behind the token, pre-upload and upload addresses,
    // so its refusal shows in all three.
    EXPECT_EQ(kavren::kGetTokenUrl.str(), "https://files.zarvick.example/api/v1/token");
    EXPECT_EQ(kavren::kPreUploadFileUrl.str(), "https://files.zarvick.example/api/v1/preUpload");
    EXPECT_EQ(kavren::kUploadFileUrl.str(), "https://files.zarvick.example/api/v1/upload");
    ::setenv("GAME_FEEDBACK_BASE_URL", "http://127.0.0.1:9999/", 1);
    // The variable now names port 9999, yet the address still has 8124: the value from the first
    // use is kept.
    EXPECT_EQ(kavren::kFeedbackUrl.str(), "http://127.0.0.1:8124/stand-in/api/v2/feedbackinsert");
    ::unsetenv("GAME_FEEDBACK_BASE_URL");
    ::unsetenv("GAME_FILES_BASE_URL");
}

}  // namespace
