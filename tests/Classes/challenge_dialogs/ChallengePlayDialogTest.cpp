// The challenge intro as the player meets it: once per player when a level starts (the level's
// start waiting for it however it closes), and from the challenge screen where "Play" starts the
// current level; and the rules page that any touch closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/ChallengePlayDialog.h"
#include "Classes/ChallengeProgressBar.h"
#include "Classes/ChallengeTipsDialog.h"
#include "Classes/GameLoader.h"
#include "Classes/TouchDismissedDialog.h"
#include "bridge/Melvo.h"
#include "bridge/MelvoAds.h"
#include "engine/label/Label.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/layout/Align.h"
#include "framework/layout/ValueReaders.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/challenge_dialogs/ChallengeDialogsFixture.h"
#include "tests/support/DialogTaps.h"

namespace challenge_dialogs_test {
namespace {

using engine::Vec2;

// Puts an active challenge in place before each test and offers two roads to the intro: gate()
// asks the manager, which decides whether one is due, while openFromHome() builds the dialog
// directly and skips that decision. Tests then move time with tick(), close the dialog by touch or
// key, and read the outcome from the continuation or callback counters, the sent events and the
// scene's children. The rules-page suite further down derives from this fixture and shares its
// scene and helpers.
class ChallengePlayDialogTest : public ChallengeDialogsTest {
protected:
    void SetUp() override {
        ChallengeDialogsTest::SetUp();
        _challenge = activeWith({{ChallengeRewardItem::kTypeCoins, 10}});
    }
    // The ASTC flag is static device state that one test switches on. Resetting it here works even
    // when a failed ASSERT has left that test early.
    void TearDown() override {
        engine::Device::setAstcSupported(false);
        ChallengeDialogsTest::TearDown();
    }

    // Null stands for none and for more than one, so a non-null result also proves that exactly
    // one intro is open.
    ChallengePlayDialog* intro() const {
        auto found = childrenOf<ChallengePlayDialog>(_scene);
        return found.size() == 1 ? found.front() : nullptr;
    }
    // The gate with a continuation that counts its calls.
    void gate() { ChallengeManager::shared()->showChallengeDialogIfNeed([this] { ++_continued; }); }
    // ASSERT macros need a function returning void, so a failed creation is recorded with EXPECT
    // and handed back as null; callers check the result before using it.
    ChallengePlayDialog* openFromHome(std::function<void(int)> callback = nullptr) {
        auto* dialog = kavren::create<ChallengePlayDialog>(_challenge, ChallengePlayDialog::kSourceHome, 0.0f);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        if (callback) dialog->setCallback(callback);
        _scene->addChild(dialog, kavren::kDialogZOrder);
        return dialog;
    }
    // A missing button or label yields an empty string, so the caption comparison fails instead of
    // a null pointer being followed.
    static std::string buttonText(ChallengePlayDialog* dialog, const char* id) {
        auto* button = kavren::findChildById<kavren::FlatButton>(dialog->getContent(), id);
        return button && button->getLabel() ? button->getLabel()->getString() : "";
    }
    // A point on the dimmer beside the content.
    static Vec2 outside(kavren::DialogBase* dialog) {
        // Halving the left and bottom edges lands below and to the left of the content: a box
        // starting at (100, 200) gives (50, 100). At least one of the two edges must be above zero
        // for the point to lie outside.
        const engine::Rect box = dialog->getContent()->getBoundingBox();
        return {box.getMinX() / 2, box.getMinY() / 2};
    }

public:
    // Public because the back-key case calls it through a ChallengePlayDialogTest pointer from
    // inside a derived test class, and C++ refuses protected access through a base pointer there.
    void back() { keyBack(); }

protected:
    // Holds what activeWith() last returned; a test that activates a challenge again stores the
    // new pointer here before opening a dialog with it.
    Challenge* _challenge = nullptr;
    // Counts up across gate() calls, so looping tests set it back to zero for each case.
    int _continued = 0;
};

TEST_F(ChallengePlayDialogTest, TheFirstLevelAtTheUnlockLevelOpensTheIntroOnceAndWaitsForIt) {
    ASSERT_NE(_challenge, nullptr);
    gate();
    ChallengePlayDialog* dialog = intro();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(_continued, 0) << "the level's start waits";
    EXPECT_EQ(dialog->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_EQ(dialog->getSource(), ChallengePlayDialog::kSourceGame);
    EXPECT_EQ(dialog->getChallenge(), _challenge);
    EXPECT_EQ(dialog->getBgOpacity(), ChallengePlayDialog::kDimmerOpacity);
    EXPECT_EQ(buttonText(dialog, ChallengePlayDialog::kPlayButtonId), kavren::L_STR("MELVO_OK"));
    // The home-screen button is still in the layout here, merely hidden; opened from home, the
    // same id is visible.
    EXPECT_FALSE(kavren::findChildById(dialog->getContent(), ChallengePlayDialog::kBackButtonId)->isVisible());
    ASSERT_EQ(sent("Coll_popup_show").size(), 1u);
    EXPECT_EQ(sent("Coll_popup_show")[0]["from"], "game");
    // The flag is already set while the intro is still open, not when it closes.
    EXPECT_TRUE(ChallengeManager::shared()->isChallengeDialogShown());

    // 0.65 s stops just short of the delay and the next 0.1 s brings the total to 0.75 s, so the
    // sound is pinned between the two.
    tick(0.65f);
    EXPECT_EQ(played(Sounds::kSfxPromotionPop), 0);
    tick(0.1f);
    EXPECT_EQ(played(Sounds::kSfxPromotionPop), 1) << "after the 0.7 s enter delay";

    // Saved: the flag survives a reload, and the next start goes on at once.
    ChallengeManager::shared()->loadInfos();
    EXPECT_TRUE(ChallengeManager::shared()->isChallengeDialogShown());
    // The first intro is still open and its continuation still waiting, so the single count below
    // comes from this second call alone.
    gate();
    EXPECT_EQ(_continued, 1);
    EXPECT_EQ(childrenOf<ChallengePlayDialog>(_scene).size(), 1u);

    ChallengeManager::shared()->clearData();
    EXPECT_FALSE(ChallengeManager::shared()->isChallengeDialogShown()) << "an account reset shows it again";
}

TEST_F(ChallengePlayDialogTest, EveryWayOfClosingTheIntroRunsTheContinuationOnce) {
    struct Case {
        const char* name;
        // The test is passed in as an argument because the lambdas capture nothing; only the
        // back-key case uses it.
        std::function<void(ChallengePlayDialogTest*, ChallengePlayDialog*)> close;
    } cases[] = {
        {"play button", [](auto*, ChallengePlayDialog* d) { kavren::test::tapId(d, ChallengePlayDialog::kPlayButtonId); }},
        {"outside touch", [](auto*, ChallengePlayDialog* d) { tap(outside(d)); }},
        {"back key", [](auto* t, ChallengePlayDialog*) { t->back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (ChallengePlayDialog* old : childrenOf<ChallengePlayDialog>(_scene)) old->removeFromParent();
        // Clears the shown flag left by the previous case; otherwise the gate would go straight on
        // and no intro would open.
        ChallengeManager::shared()->clearData();
        _challenge = activeWith({{ChallengeRewardItem::kTypeCoins, 10}});
        _continued = 0;
        gate();
        ChallengePlayDialog* dialog = intro();
        ASSERT_NE(dialog, nullptr);
        // One second takes the dialog past its 0.7 s enter delay before it is closed.
        tick(1.0f);
        // Keeps the dialog alive after it leaves the scene, so that its state and parent can still
        // be read below.
        engine::RefPtr<ChallengePlayDialog> held(dialog);
        c.close(this, dialog);
        EXPECT_TRUE(dialog->isDismissing());
        // The continuation has run although the dialog is still leaving: the level's start does
        // not wait for the exit to finish.
        EXPECT_EQ(_continued, 1);
        // A second key and touch while it leaves.
        tap(outside(dialog));
        keyBack();
        tick(1.0f);
        EXPECT_EQ(_continued, 1);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

TEST_F(ChallengePlayDialogTest, TheGateGoesOnAtOnceWhenNoIntroIsDue) {
    // The loop never calls clearData(), so the one row that ends with the flag set comes last;
    // placed earlier, it would upset the rows expecting false.
    struct Case {
        const char* name;
        bool active;
        int level;
        bool scene;
        bool shownAfter;
    } cases[] = {
        {"below the unlock level", true, 19, true, false},
        {"no active challenge", false, 25, true, false},
        {"no scene running: counted as shown", true, 25, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _challenge = activeWith({{ChallengeRewardItem::kTypeCoins, 10}});
        // An empty catalogue: the rotation has nothing to hand out.
        if (!c.active) ChallengeManager::shared()->loadCatalogue({{"challenges", nlohmann::json::array()}});
        UserData::shared()->setCurrentLevel(c.level, false);
        // With the director reset, _scene no longer stands for a running scene and must not be
        // used until runScene() replaces it below.
        if (!c.scene) director()->reset();
        _continued = 0;
        // Drops events from earlier cases, so the emptiness check covers this gate call alone.
        stats_test::clearSent();
        gate();
        EXPECT_EQ(_continued, 1);
        EXPECT_EQ(ChallengeManager::shared()->isChallengeDialogShown(), c.shownAfter);
        EXPECT_TRUE(sent("Coll_popup_show").empty());
        if (!c.scene) _scene = runScene();
        EXPECT_TRUE(childrenOf<ChallengePlayDialog>(_scene).empty());
    }
}

TEST_F(ChallengePlayDialogTest, FromTheScreenPlayStartsTheLevelAndTheIntroStays) {
    int reports = 0;
    // Play must not report at all, so the counter is expected to stay at zero; the code check
    // matters only if the callback does run.
    ChallengePlayDialog* dialog = openFromHome([&reports](int code) {
        EXPECT_EQ(code, 0);
        ++reports;
    });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(sent("Coll_popup_show").at(0)["from"], "home");
    EXPECT_EQ(buttonText(dialog, ChallengePlayDialog::kPlayButtonId), kavren::L_STR("Play"));
    EXPECT_TRUE(kavren::findChildById(dialog->getContent(), ChallengePlayDialog::kBackButtonId)->isVisible());
    ASSERT_NE(dialog->getProgressBar(), nullptr);
    EXPECT_EQ(dialog->getProgressBar()->getContentSize(), engine::Size(495, 38));
    auto* ribbon = kavren::findChildById(dialog->getContent(), ChallengePlayDialog::kRibbonId);
    // The node's colour has no alpha, so just the red, green and blue of the challenge's colour
    // are compared.
    const engine::Color4B colour = kavren::toColor4B(_challenge->_color);
    EXPECT_EQ(ribbon->getColor(), engine::Color3B(colour.r, colour.g, colour.b));

    tick(1.0f);
    kavren::test::tapId(dialog, ChallengePlayDialog::kPlayButtonId);
    EXPECT_EQ(childrenOf<GameLoader>(_scene).size(), 1u);
    EXPECT_FALSE(dialog->isDismissing());
    EXPECT_EQ(dialog->getParent(), _scene);
    EXPECT_EQ(reports, 0);
    // Taken out before any further tick, so the loader does not go on to load a level within the
    // test.
    for (GameLoader* loader : childrenOf<GameLoader>(_scene)) loader->removeFromParent();
}

TEST_F(ChallengePlayDialogTest, FromTheScreenBackAndAnOutsideTouchReportZeroOnceAndDropThePicture) {
    struct Case {
        const char* name;
        bool backButton;
    } cases[] = {{"back button", true}, {"outside touch", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int reports = 0;
        // The reference outlives the dialog's removal, which the parent check at the end of the
        // case relies on.
        engine::RefPtr<ChallengePlayDialog> dialog = openFromHome([&reports](int) { ++reports; });
        ASSERT_NE(dialog, nullptr);
        const std::string picture = _challenge->getPlayDialogBg();
        // Checked before closing, so that the null at the end means the picture was dropped rather
        // than never loaded. In the second case it also shows that reopening loads it again.
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(picture), nullptr) << "shown by the layout";
        tick(1.0f);
        if (c.backButton)
            kavren::test::tapId(dialog.get(), ChallengePlayDialog::kBackButtonId);
        else
            tap(outside(dialog.get()));
        // A second touch arrives while the dialog is leaving and must not add another report.
        tap(outside(dialog.get()));
        tick(1.0f);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(picture), nullptr);
    }
}

TEST_F(ChallengePlayDialogTest, TheTextSitsBetweenTheBarAndThePlayButton) {
    ChallengePlayDialog* dialog = openFromHome();
    ASSERT_NE(dialog, nullptr);
    auto* text = kavren::findChildById(dialog->getContent(), ChallengePlayDialog::kTextId);
    auto* play = kavren::findChildById(dialog->getContent(), ChallengePlayDialog::kPlayButtonId);
    ChallengeProgressBar* bar = dialog->getProgressBar();
    // The bottom edge follows from the anchor: at y 400 with anchor 0.5 and height 38 it is 381.
    const float barBottom = bar->getPositionY() - bar->getAnchorPoint().y * bar->getContentSize().height;
    const float playTop = play->getPositionY() + play->getAnchorPoint().y * play->getContentSize().height;
    // The content size ignores scale, so it is multiplied in: a text 200 high at scale 0.8 reaches
    // 80 either way from its middle.
    const float half = text->getContentSize().height * text->getScaleY() / 2;
    // The text keeps 30 clear of the bar; with the bar's bottom at 381 its top may reach 351. The
    // 0.01 absorbs float rounding.
    EXPECT_LE(text->getPositionY() + half, barBottom - 30 + 0.01f);
    EXPECT_GE(text->getPositionY() - half, playTop - 0.01f);
    // Long text is shrunk to fit, but short text is not enlarged.
    EXPECT_LE(text->getScale(), 1.0f);
}

TEST_F(ChallengePlayDialogTest, ALayoutWithoutItsIdsFailsInitAndTheGateGoesOn) {
    const std::string folder = writablePath() + "override/";
    auto* files = engine::FileUtils::getInstance();
    files->createDirectory(folder + "layout/challenge");
    // Well-formed XML that lacks the ids the dialogs look up, so it is init that fails and not the
    // parsing.
    files->writeStringToFile("<Container id=\"broken\" size=\"-1,-1\"><Label id=\"text\" text=\"x\"/></Container>",
                             folder + ChallengePlayDialog::kLayout);
    files->writeStringToFile("<Container id=\"broken\" size=\"-1,-1\"/>", folder + ChallengeTipsDialog::kLayout);
    // Remembered before the override folder goes in front of the search paths, so the exact list
    // can be put back.
    const std::vector<std::string> paths = files->getSearchPaths();
    files->addSearchPath(folder, true);
    EXPECT_EQ(kavren::create<ChallengePlayDialog>(_challenge, ChallengePlayDialog::kSourceHome, 0.0f), nullptr);
    EXPECT_EQ(kavren::create<ChallengeTipsDialog>(0.0f), nullptr);
    // An intro is due here but cannot be built; the continuation still has to run, or the level
    // would never start.
    gate();
    EXPECT_EQ(_continued, 1);
    EXPECT_TRUE(childrenOf<ChallengePlayDialog>(_scene).empty());
    EXPECT_EQ(kavren::create<ChallengePlayDialog>(nullptr, ChallengePlayDialog::kSourceHome, 0.0f), nullptr);
    // The checks above use EXPECT, which does not return early, so a failure still gets here and
    // later tests do not read the broken layouts.
    files->setSearchPaths(paths);
}

// --- the rules page -----------------------------------------------------------------------------

class ChallengeTipsDialogTest : public ChallengePlayDialogTest {
protected:
    ChallengeTipsDialog* open() {
        auto* dialog = kavren::create<ChallengeTipsDialog>(0.0f);
        EXPECT_NE(dialog, nullptr);
        if (dialog) _scene->addChild(dialog, kavren::kDialogZOrder);
        return dialog;
    }
};

TEST_F(ChallengeTipsDialogTest, AnyTouchClosesItAndTheBackKeyDoesNot) {
    struct Case {
        const char* name;
        bool inside;
    } cases[] = {{"on a picture", true}, {"in a corner", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChallengeTipsDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        int reports = 0;
        // Counts reports that must not come: unlike the intro opened from home, the rules page
        // closes without calling back.
        dialog->setCallback([&reports](int) { ++reports; });
        EXPECT_TRUE(dialog->isDismissOnTouchOutside());
        EXPECT_FALSE(dialog->isDismissOnBackKey());
        tick(0.5f);
        // Sent before the touch, while the page is open, so that ignoring the key is not confused
        // with already leaving.
        keyBack();
        EXPECT_FALSE(dialog->isDismissing());
        engine::RefPtr<ChallengeTipsDialog> held(dialog);
        // A touch on the content closes the page just like one beside it, so both places are
        // tried.
        if (c.inside)
            kavren::test::tapId(dialog, "info1");
        else
            tap({2, 2});
        EXPECT_TRUE(dialog->isDismissing());
        tick(1.0f);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(reports, 0);
    }
}

TEST_F(ChallengeTipsDialogTest, TheContinueLabelSitsHalfwayToTheBannerAndRestsAtItsFittedScale) {
    EXPECT_FLOAT_EQ(ChallengeTipsDialog::continueScale(300), 1);
    // A label 1080 wide is halved to take up 540, while the 300 wide one above keeps its full
    // size.
    EXPECT_FLOAT_EQ(ChallengeTipsDialog::continueScale(1080), 0.5f);
    for (int pixels : {0, 144}) {
        SCOPED_TRACE(pixels);
        // Set before the page opens, because the label's place depends on the banner height.
        setJava(melvo::kMelvoAdsClass, "getBannerHeight", pixels);
        const float banner = kavren::exp::getBannerAdHeight();
        // The returned height need not equal the pixel count, so only its sign is compared; the
        // position check below uses the returned value.
        EXPECT_EQ(banner > 0, pixels > 0);
        ChallengeTipsDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        engine::Node* label = kavren::findChildById(dialog->getContent(), ChallengeTipsDialog::kContinueId);
        engine::Node* text3 = kavren::findChildById(dialog->getContent(), "text_info3");
        engine::Node* info3 = kavren::findChildById(dialog->getContent(), ChallengeTipsDialog::kInfo3Id);
        ASSERT_TRUE(label && text3 && info3);
        EXPECT_FLOAT_EQ(label->getScale(), 0) << "it grows in later";
        // Long enough for the label to finish growing, so the scale read below is its resting one.
        tick(1.4f);
        // The text is placed relative to its picture and the label relative to another parent, so
        // both are converted to world space before being compared with the banner's height.
        const float text3Bottom =
            info3->convertToWorldSpace({0, text3->getPositionY() - text3->getAnchorPoint().y * text3->getContentSize().height})
                .y;
        const float labelY = label->getParent()->convertToWorldSpace(label->getPosition()).y;
        // Halfway between the text's bottom and the banner's top: 300 and 100 give 200, and
        // without a banner the same text gives 150.
        EXPECT_NEAR(labelY, (text3Bottom + banner) / 2, 0.01f);
        // Each text's top edge 10 below its picture.
        for (const char* id : {"text_info1", "text_info2", "text_info3"}) {
            engine::Node* text = kavren::findChildById(dialog->getContent(), id);
            // Measured in the picture's own space, where zero is its bottom edge: at y -30 with
            // anchor 0.5 and height 40 the top is -10.
            const float top = text->getPositionY() + (1 - text->getAnchorPoint().y) * text->getContentSize().height;
            EXPECT_NEAR(top, -10, 0.01f) << id;
            EXPECT_FLOAT_EQ(text->getPositionX(), text->getParent()->getContentSize().width / 2) << id;
        }
        EXPECT_NEAR(label->getScale(), ChallengeTipsDialog::continueScale(label->getContentSize().width), 0.001f);
        // Removed so that the next banner height meets a freshly laid out page, not one stacked on
        // the old.
        dialog->removeFromParent();
    }
}

TEST_F(ChallengeTipsDialogTest, WithoutAstcItsPicturesLeaveTheCacheWithIt) {
    for (bool astc : {false, true}) {
        SCOPED_TRACE(astc ? "ASTC" : "no ASTC");
        engine::Device::setAstcSupported(astc);
        ChallengeTipsDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        auto* cache = engine::TextureCache::getInstance();
        // Both pictures must be cached while the page is open, otherwise finding them gone
        // afterwards would prove nothing.
        ASSERT_NE(cache->getTextureForKey(ChallengeTipsDialog::kInfoImage1), nullptr);
        ASSERT_NE(cache->getTextureForKey(ChallengeTipsDialog::kInfoImage3), nullptr);
        // Removed directly, without a dismissal or a tick, so the pictures must go as the page
        // leaves the scene. No reference is held, so the dialog is not touched after this.
        dialog->removeFromParent();
        // Reads both ways: with ASTC the picture must still be cached, without it the picture must
        // be gone.
        EXPECT_EQ(cache->getTextureForKey(ChallengeTipsDialog::kInfoImage1) != nullptr, astc);
        EXPECT_EQ(cache->getTextureForKey(ChallengeTipsDialog::kInfoImage3) != nullptr, astc);
    }
}

// A subclass holding the dialog open, as the reward dialog does until its piece has landed.
class HeldDialog : public TouchDismissedDialog {
public:
    // Flips the flag that the touch handling goes by, so a held dialog stays open without being
    // disabled in any other way.
    void hold(bool held) { _dismissOnTouchOutside = !held; }
};

TEST_F(ChallengeTipsDialogTest, TheTouchBaseOpensAtOnceAndAHeldOneIgnoresTouchesUntilLetGo) {
    // The 3 s passed here would keep the dialog hidden at the 0.2 s check below if the base
    // honoured it.
    auto* dialog = kavren::create<HeldDialog>(3.0f);
    ASSERT_NE(dialog, nullptr);
    _scene->addChild(dialog, kavren::kDialogZOrder);
    EXPECT_TRUE(dialog->isDismissOnTouchOutside());
    tick(0.2f);
    EXPECT_TRUE(dialog->isVisible()) << "no enter delay whatever it is given";
    dialog->hold(true);
    tap({375, 600});
    keyBack();
    EXPECT_FALSE(dialog->isDismissing());
    dialog->hold(false);
    // The same point as the ignored tap, so letting go is the only thing that changes the outcome.
    tap({375, 600});
    EXPECT_TRUE(dialog->isDismissing());
}

}  // namespace
}  // namespace challenge_dialogs_test
