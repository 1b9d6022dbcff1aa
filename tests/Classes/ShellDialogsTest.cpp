// The shell dialogs as the player meets them: each from its layout with its ids, results and
// dismissal rules; the leave-level close button by language; the exit texts shrunk between
// title and button; the no-connection height by its lines; the privacy text with both pages; the
// about page's heights, links and consent button; their analytics events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/AboutDialog.h"
#include "Classes/AppConfig.h"
#include "Classes/Daisy.h"
#include "Classes/ExitGameDialog.h"
#include "Classes/ExitLevelDialog.h"
#include "Classes/NoInternetDialog.h"
#include "Classes/PrivacyDialog.h"
#include "Classes/Settings.h"
#include "bridge/Melvo.h"
#include "bridge/MelvoAds.h"
#include "engine/label/Label.h"
#include "engine/label/RichText.h"
#include "engine/platform/Device.h"
#include "engine/platform/JavaCalls.h"
#include "framework/base/Kavren.h"
#include "framework/base/KavrenConstants.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/Language.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SentEvents.h"

namespace {

using kavren::DialogBase;
using kavren::findChildById;
using kavren::test::tapId;

// Opens each shell dialog in a running scene through one shared helper and drives it with taps,
// the back key and ticks of time. The checks then read its nodes and three records: the result
// codes its callback received, the analytics events sent and the calls made into Java. The fixture
// prepares languages, strings and scene before a test opens anything, and a test picks its
// language before opening the dialog that should show it. Derived fixtures add the table of exit
// dialogs and the consent region switch. Tests that inspect a dialog after it has left the scene
// hold their own reference to it.
constexpr int kGerman = 4;
constexpr int kArabic = 12;
constexpr int kFrench = 2;

class ShellDialogsTest : public engine::test::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // Index 0, English in these tests, plus the three languages that the tests pass to
        // speak(). A test that needs another language has to add its index here.
        kavren::setSupportedLangs({0, kFrench, kGerman, kArabic});
        kavren::loadStrings();
        // Cleared last before the scene runs, so that event checks compare against what the test's
        // own dialogs send.
        stats_test::clearSent();
        runScene();
    }

    // Shows T as its opener does and records its results.
    template <class T>
    T* open() {
        // The returned pointer is raw and gives the caller no ownership. A caller that reads the
        // dialog after its dismissal wraps it in a RefPtr, otherwise the pointer may dangle once
        // the scene lets go.
        T* dialog = kavren::show<T>();
        EXPECT_NE(dialog, nullptr);
        // The callback captures the fixture, so each reported code lands in results in order of
        // arrival.
        if (dialog) dialog->setCallback([this](int code) { results.push_back(code); });
        return dialog;
    }
    static void speak(int lang) { kavren::setLang(lang); }
    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& sent : stats_test::sentTo("firebase")) names.push_back(sent.name);
        return names;
    }
    // Reads just the first argument of each recorded call, which for openLink is the address. A
    // call without arguments still adds an empty entry, so the number of entries equals the number
    // of calls.
    static std::vector<std::string> javaCalls(const char* method) {
        std::vector<std::string> urls;
        for (const auto& call : engine::JavaCalls::getCalls(melvo::kMelvoClass, method))
            urls.push_back(call.args.empty() ? "" : engine::java_detail::fromJava<std::string>(call.args[0]));
        return urls;
    }
    // The links' addresses in reading order, a link broken over two lines counted once.
    static std::vector<std::string> linkUrls(engine::RichText* text) {
        std::vector<std::string> urls;
        // Compares with the previous entry only. Pieces A, A, B give A, B, while A, B, A stays
        // three entries, so an address that returns later in the text still shows up.
        for (const auto& link : text->getLinks())
            if (urls.empty() || urls.back() != link.url) urls.push_back(link.url);
        return urls;
    }
    // Where the player would tap to hit nothing of the dialog's content.
    static engine::Vec2 outside() { return engine::Vec2(5, 5); }

    // Shared by all dialogs a test opens, so loops that check codes clear it per case. Still empty
    // after a dismissal means that the dialog closed without reporting.
    std::vector<int> results;
};

// --- both exit dialogs ---

struct ExitCase {
    const char* name;
    std::function<DialogBase*(ShellDialogsTest*)> open;
    const char* contentId;
    const char* button;  // its result is the second field
    int buttonResult;
};

class ExitDialogsTest : public ShellDialogsTest {
protected:
    // Two rows open the same exit level dialog because its buttons report different codes, 1 for
    // btn_exit and 0 for btn_close. The casts down to ExitDialogsTest are valid only for a fixture
    // of that type, which the callers ensure by passing their own this.
    std::vector<ExitCase> cases() {
        return {
            {"exit game", [](ShellDialogsTest* t) -> DialogBase* { return static_cast<ExitDialogsTest*>(t)->open<ExitGameDialog>(); },
             "exit_game_content", "btn_cancel", 0},
            {"exit level", [](ShellDialogsTest* t) -> DialogBase* { return static_cast<ExitDialogsTest*>(t)->open<ExitLevelDialog>(); },
             "exit_level_content", "btn_exit", 1},
            {"exit level close", [](ShellDialogsTest* t) -> DialogBase* { return static_cast<ExitDialogsTest*>(t)->open<ExitLevelDialog>(); },
             "exit_level_content", "btn_close", 0},
        };
    }
};

TEST_F(ExitDialogsTest, BuiltFromTheirLayoutsOverADarkBlackDimmer) {
    for (const ExitCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // The reference keeps the dialog alive through its dismissal and the tick after it, until
        // the end of the loop body.
        engine::RefPtr<DialogBase> dialog(c.open(this));
        ASSERT_NE(dialog->getContent(), nullptr);
        EXPECT_EQ(dialog->getContent()->getName(), c.contentId);
        EXPECT_EQ(dialog->getBgOpacity(), 217);
        EXPECT_EQ(dialog->getColor(), engine::Color3B(0, 0, 0));
        EXPECT_TRUE(dialog->isDismissOnTouchOutside());
        EXPECT_FALSE(dialog->isDismissOnBackKey());
        EXPECT_EQ(dialog->getLocalZOrder(), 500);
        // getBgOpacity gives the configured value at once, while the node's own opacity is
        // compared after a second. 217 of 255 is about 85 percent.
        tick(1);
        EXPECT_EQ(dialog->getOpacity(), 217);
        // Dismissed and given a second to leave, so the next row does not open its dialog on top
        // of this one.
        dialog->dismiss();
        tick(1);
    }
}

TEST_F(ExitDialogsTest, AnOutsideTouchClosesWithResultZeroOnceAndTheBackKeyLeavesThemOpen) {
    for (const ExitCase& c : cases()) {
        SCOPED_TRACE(c.name);
        results.clear();
        engine::RefPtr<DialogBase> dialog(c.open(this));
        tick(1);
        // The back key is tried first, while the dialog is fully open. Tried after the touch, it
        // could not show that the key alone leaves the dialog alone.
        keyBack();
        tick(1);
        EXPECT_FALSE(dialog->isDismissing());
        EXPECT_TRUE(results.empty());
        tap(outside());
        EXPECT_TRUE(dialog->isDismissing());
        // No tick lies between the two taps, so this one meets a dialog that is already
        // dismissing. If it reported as well, results would be {0, 0} instead of {0}.
        tap(outside());
        tick(1);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(results, std::vector<int>{0}) << "only the touch that started the dismissal reports";
    }
}

TEST_F(ExitDialogsTest, EachButtonReportsItsResultOnceAndCloses) {
    for (const ExitCase& c : cases()) {
        SCOPED_TRACE(c.name);
        results.clear();
        engine::RefPtr<DialogBase> dialog(c.open(this));
        tick(1);
        tapId(dialog.get(), c.button);
        EXPECT_TRUE(dialog->isDismissing());
        // An outside touch reports 0 on an open dialog, so it is the probe for a late second
        // report. For btn_exit that would give {1, 0}; for the two buttons that report 0 only the
        // length of the vector gives it away.
        tap(outside());
        tick(1);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(results, std::vector<int>{c.buttonResult}) << "a leaving dialog reports nothing more";
        // Guards against a button that leaves the dialog and also shuts the game down; that
        // belongs to btn_quit alone.
        EXPECT_FALSE(director()->isEnded());
    }
}

TEST_F(ExitDialogsTest, TheDogStandsInItsPlaceAndLoopsItsAnimation) {
    struct Case {
        std::function<DialogBase*(ExitDialogsTest*)> open;
        Daisy::Place place;
        const char* animation;
    } dogs[] = {
        {[](ExitDialogsTest* t) -> DialogBase* { return t->open<ExitGameDialog>(); }, Daisy::kPlacePopup, "exit_game"},
        {[](ExitDialogsTest* t) -> DialogBase* { return t->open<ExitLevelDialog>(); }, Daisy::kPlaceExitLevel,
         "popup_exit_level"},
    };
    for (const Case& c : dogs) {
        SCOPED_TRACE(c.animation);
        engine::RefPtr<DialogBase> dialog(c.open(this));
        auto* daisy = findChildById<Daisy>(dialog->getContent(), "daisy");
        ASSERT_NE(daisy, nullptr);
        EXPECT_EQ(daisy->getPlace(), c.place);
        // The clip is looked up on track 1. Spine counts tracks from 0 and returns null for a
        // track with nothing on it, so moving the animation to another track stops the test at the
        // next line.
        auto* entry = daisy->getSkeleton()->getSkeleton()->getCurrent(1);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getAnimation()->getName(), c.animation);
        EXPECT_TRUE(entry->getLoop());
        dialog->dismiss();
        tick(1);
    }
}

TEST_F(ExitDialogsTest, QuitEndsTheDirector) {
    ExitGameDialog* dialog = open<ExitGameDialog>();
    tick(1);
    tapId(dialog, "btn_quit");
    // A short tick is enough here, since the test waits for the director to end and not for the
    // dialog to leave. The dialog pointer is not used after this, and quitting hands no code to
    // the callback.
    tick(0.1f);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_TRUE(results.empty());
}

TEST_F(ExitDialogsTest, TheCloseButtonSitsTopRightInEnglishAndTopLeftInArabic) {
    struct Case {
        int lang;
        bool left;
    } langs[] = {{0, false}, {kArabic, true}, {kGerman, false}};
    // German comes after Arabic on purpose of the check: it shows that the button returns to the
    // right once the language is no longer Arabic. The positions are read without a tick, so the
    // placement has to be finished when the dialog is shown.
    for (const Case& c : langs) {
        SCOPED_TRACE(c.lang);
        speak(c.lang);
        engine::RefPtr<ExitLevelDialog> dialog(open<ExitLevelDialog>());
        auto* close = findChildById<kavren::FlatButton>(dialog->getContent(), "btn_close");
        ASSERT_NE(close, nullptr);
        const engine::Size content = dialog->getContent()->getContentSize();
        // 48 is the distance of the button's position from the side and from the top, the same on
        // either side. With a content 600 wide the button stands at x 552 in English and 48 in
        // Arabic.
        EXPECT_FLOAT_EQ(close->getPositionX(), c.left ? 48 : content.width - 48);
        EXPECT_FLOAT_EQ(close->getPositionY(), content.height - 48);
        EXPECT_EQ(close->getContentSize(), engine::Size(84, 84));
        dialog->dismiss();
        tick(1);
    }
}

TEST_F(ExitDialogsTest, ALongTextShrinksBetweenTitleAndButtonAShortOneKeepsItsSize) {
    struct Case {
        const char* name;
        std::function<DialogBase*(ExitDialogsTest*)> open;
        const char* button;
    } dialogs[] = {
        {"exit game", [](ExitDialogsTest* t) -> DialogBase* { return t->open<ExitGameDialog>(); }, "btn_cancel"},
        {"exit level", [](ExitDialogsTest* t) -> DialogBase* { return t->open<ExitLevelDialog>(); }, "btn_exit"},
    };
    for (int lang : {0, kGerman}) {
        speak(lang);
        for (const Case& c : dialogs) {
            SCOPED_TRACE(std::string(c.name) + (lang ? " long" : " short"));
            engine::RefPtr<DialogBase> dialog(c.open(this));
            engine::Node* content = dialog->getContent();
            auto* text = findChildById<engine::Label>(content, "text");
            engine::Node* title = findChildById(content, "title");
            engine::Node* button = findChildById(content, c.button);
            ASSERT_TRUE(text && title && button);
            // With an anchor of 0.5, b is the top edge of the button and t the bottom edge of the
            // title. The text is expected at the middle of that gap, whatever its length.
            const float b = button->getPositionY() + button->getAnchorPoint().y * button->getContentSize().height;
            const float t = title->getPositionY() - title->getAnchorPoint().y * title->getContentSize().height;
            EXPECT_FLOAT_EQ(text->getPositionY(), (b + t) / 2);
            // The content size does not include the node's scale, so this is the height before
            // shrinking. That is why it can be compared with the gap and used as the divisor
            // below.
            const float height = text->getContentSize().height;
            if (lang == 0) {
                // Both branches first assert that their language really is the short or the long
                // case. If a translation changes its length, the test stops here instead of
                // checking a scale that proves nothing.
                ASSERT_LT(height, t - b);
                EXPECT_FLOAT_EQ(text->getScale(), 1);
            } else {
                ASSERT_GT(height, t - b) << "the German text is longer than the gap";
                EXPECT_FLOAT_EQ(text->getScale(), (t - b) / height);
                EXPECT_LT(text->getScale(), 1);
            }
            dialog->dismiss();
            tick(1);
        }
    }
}

// --- the text placement itself ---

TEST_F(ShellDialogsTest, PlaceBetweenCentresAndShrinksNeverEnlarges) {
    // The button's edge lies at 100 in each row. A title at 520 ends at 500, so the gap is 400
    // with its middle at 300, and a text of 800 gets scale 400 / 800 = 0.5. Without a title the
    // gap runs from 100 to 1000, so the middle is 550 and 1200 shrinks to 900 / 1200 = 0.75. A
    // title at 110 ends at 90, below the button's edge: the text goes to 95 and the negative gap
    // must not become a scale. Height 0 must not become a division.
    struct Case {
        const char* name;
        bool withAbove;
        float textHeight;
        float aboveY;  // anchor 0.5, height 40: bottom at aboveY - 20
        float y, scale;
    } cases[] = {
        {"fits", true, 100, 520, 300, 1},
        {"shrinks to the gap", true, 800, 520, 300, 0.5f},
        {"no title: the top of the parent", false, 1200, 0, 550, 0.75f},
        {"no gap keeps scale 1", true, 100, 110, 95, 1},
        {"height 0 keeps scale 1", true, 0, 520, 300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This tree never joins the scene, so the RefPtr is what keeps the parent alive, and the
        // parent in turn keeps the children added to it.
        engine::RefPtr<engine::Node> parent(engine::Node::create());
        parent->setContentSize(engine::Size(600, 1000));
        engine::Node* button = engine::Node::create();
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setContentSize(engine::Size(300, 100));
        button->setPosition(300, 50);  // b = 50 + 0.5 * 100 = 100
        parent->addChild(button);
        engine::Node* above = nullptr;
        if (c.withAbove) {
            above = engine::Node::create();
            above->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            above->setContentSize(engine::Size(300, 40));
            above->setPosition(300, c.aboveY);
            parent->addChild(above);
        }
        engine::Node* text = engine::Node::create();
        text->setContentSize(engine::Size(500, c.textHeight));
        parent->addChild(text);
        // The parent's height is passed in each row but counts only when above is null. The rows
        // with a title expect the middle at 300, which would be 550 if the height of 1000 were
        // used.
        kavren::placeBetween(text, button, above, parent->getContentSize().height);
        EXPECT_FLOAT_EQ(text->getPositionY(), c.y);
        EXPECT_FLOAT_EQ(text->getScale(), c.scale);
    }
}

// --- no connection ---

TEST_F(ShellDialogsTest, NoConnectionGrowsWithItsLinesAndClosesOnlyByItsButton) {
    struct Case {
        int lang;
        int lines;
    } cases[] = {{0, 1}, {kGerman, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        speak(c.lang);
        // Each opening sends one event, so without clearing per case the second row would find
        // No_internet_show twice.
        stats_test::clearSent();
        engine::RefPtr<NoInternetDialog> dialog(open<NoInternetDialog>());
        engine::Node* content = dialog->getContent();
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->getName(), "no_internet_content");
        auto* text = findChildById<engine::Label>(content, NoInternetDialog::kTextId);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), kavren::L_STR("NO_INTERNET_DESC"));
        EXPECT_EQ(text->getStringNumLines(), c.lines);
        EXPECT_EQ(text->getTextColor(), engine::Color4B(102, 102, 102, 255));
        const float height = text->getContentSize().height;
        // Everything except the text takes a fixed 630. The text's bottom edge stays at 281, which
        // leaves 630 - 281 = 349 above it, so additional lines push the top of the dialog up and
        // leave the part below the text unchanged.
        EXPECT_FLOAT_EQ(content->getContentSize().height, height + 630);
        EXPECT_FLOAT_EQ(text->getPositionX(), content->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(text->getPositionY() - text->getAnchorPoint().y * height, 281);
        EXPECT_EQ(eventNames(), std::vector<std::string>{"No_internet_show"});
        EXPECT_EQ(dialog->getBgOpacity(), 217);

        tick(1);
        // Neither an outside touch nor the back key may close this dialog. Both are tried before
        // the button, as a dialog already on its way out could not show it.
        tap(outside());
        keyBack();
        tick(1);
        EXPECT_FALSE(dialog->isDismissing());
        tapId(dialog.get(), "btn_ok");
        tick(1);
        EXPECT_EQ(dialog->getParent(), nullptr);
        // Closing by btn_ok passes no code on, so an opener that waits for the result callback
        // would wait in vain. The exit callback is the one to use.
        EXPECT_TRUE(results.empty());
    }
}

TEST_F(ShellDialogsTest, NoConnectionOpenersActWhenItLeavesTheScene) {
    NoInternetDialog* dialog = open<NoInternetDialog>();
    int exits = 0;
    dialog->setOnExitCallback([&exits] { ++exits; });
    tick(1);
    tapId(dialog, "btn_ok");
    // The tap only starts the dismissal; the callback runs when the node leaves the scene during
    // the following tick. An opener that acts there finds the dialog gone, and it is called once.
    EXPECT_EQ(exits, 0);
    tick(1);
    EXPECT_EQ(exits, 1);
}

// --- privacy ---

TEST_F(ShellDialogsTest, PrivacyShowsBothPagesAndAcceptStoresTheChoice) {
    PrivacyDialog* dialog = open<PrivacyDialog>();
    ASSERT_NE(dialog, nullptr);
    engine::Node* content = dialog->getContent();
    auto* text = findChildById<engine::RichText>(content, PrivacyDialog::kTextId);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(linkUrls(text), (std::vector<std::string>{kavren::kPrivacyUrl, kavren::kTermsUrl}));
    EXPECT_FLOAT_EQ(text->getContentSize().width, 490);
    const float height = text->getContentSize().height;
    EXPECT_GT(height, 0);
    // The fixed part is 416, of which 124 lie above the text, leaving 416 - 124 = 292 below it.
    // Only the text's own height varies, at a fixed width of 490.
    EXPECT_FLOAT_EQ(content->getContentSize().height, height + 416);
    // Top edge of the text for any anchor: the position plus the share of the height above the
    // anchor point.
    const float top = text->getPositionY() + (1 - text->getAnchorPoint().y) * height;
    EXPECT_FLOAT_EQ(content->getContentSize().height - top, 124);
    EXPECT_EQ(dialog->getBgOpacity(), 217);
    EXPECT_GT(PrivacyDialog::privacyText().size(), 127u) << "the whole text, both addresses included";

    tick(1);
    tap(outside());
    keyBack();
    tick(1);
    EXPECT_FALSE(dialog->isDismissing());
    // Read before the tap to show that opening the dialog and the ignored dismissals store
    // nothing. The second argument is the default, so an unset choice also reads as false.
    EXPECT_FALSE(Settings::getBool(Settings::kAcceptPrivacy, false));
    tapId(dialog, "btn_accept");
    // Checked without a tick after the tap, so the choice has to be stored at once and not when
    // the dialog has finished leaving.
    EXPECT_TRUE(Settings::getBool(Settings::kAcceptPrivacy, false));
    EXPECT_TRUE(dialog->isDismissing());
    EXPECT_TRUE(results.empty());
}

TEST_F(ShellDialogsTest, PrivacyFallsBackFromABadTranslationAndOpensOnlyItsOwnPages) {
    struct Case {
        int lang;
        std::vector<std::string> links;
        const char* opens;  // the last link tapped: what it opens ("" nothing)
    } cases[] = {
        {kGerman, {kavren::kPrivacyUrl, kavren::kTermsUrl}, kavren::kTermsUrl},  // "%d" in it: English instead
        {kFrench, {kavren::kPrivacyUrl, kavren::kTermsUrl, "https://evil.example/"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        speak(c.lang);
        // The record would otherwise still hold the addresses opened by the previous language.
        engine::JavaCalls::clearCalls();
        engine::RefPtr<PrivacyDialog> dialog(open<PrivacyDialog>());
        auto* text = findChildById<engine::RichText>(dialog->getContent(), PrivacyDialog::kTextId);
        ASSERT_NE(text, nullptr);
        // The French text keeps its third link in the list, so the restriction is on opening a
        // link and not on showing it. The German row expects exactly the two links of the English
        // text.
        ASSERT_EQ(linkUrls(text), c.links);
        tick(1);
        // Link rectangles are in the text's own coordinates, while a tap needs world coordinates.
        // The first and the last piece are tapped, so a link broken over lines is hit on one of
        // its parts.
        const engine::Rect& first = text->getLinks().front().rect;
        tap(text->convertToWorldSpace(engine::Vec2(first.getMidX(), first.getMidY())));
        const engine::Rect& last = text->getLinks().back().rect;
        tap(text->convertToWorldSpace(engine::Vec2(last.getMidX(), last.getMidY())));
        // The first link opens in both rows. German ends with two calls, privacy then terms, and
        // French with one, because tapping its last link must add no call.
        std::vector<std::string> expected = {kavren::kPrivacyUrl};
        if (*c.opens) expected.push_back(c.opens);
        EXPECT_EQ(javaCalls("openLink"), expected);
        EXPECT_FALSE(dialog->isDismissing());
        dialog->dismiss();
        tick(1);
    }
}

// --- about ---

class AboutDialogTest : public ShellDialogsTest {
protected:
    // Sets the answer that the Java side gives to the consent question. It has to come before
    // open(), because the button's presence is checked as soon as the dialog is shown.
    static void setConsentRegion(bool subject) { setJava(melvo::kMelvoAdsClass, "isSubjectToGDPR", subject); }
};

TEST_F(AboutDialogTest, HeightsFollowTheSafeAreaAndTheNoticeIsShown) {
    engine::Device::setSafeAreaInsets(std::vector<int>{0, 0, 0, 0});
    // The reset follows the change of insets, so that the heights are worked out from the new
    // values and not from a rectangle kept from before.
    kavren::resetSafeAreaRect();
    const float visible = kavren::getVisibleSize().height;
    EXPECT_FLOAT_EQ(AboutDialog::topBarHeight(), 118);
    // Bar and body together fill the visible height when there are no insets.
    EXPECT_FLOAT_EQ(AboutDialog::contentHeight(), visible - 118);

    AboutDialog* dialog = open<AboutDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getAnimationStyle(), DialogBase::kAnimSlideFromRight);
    // The reverse of the exit dialogs: the back key closes this page and an outside touch does
    // not.
    EXPECT_TRUE(dialog->isDismissOnBackKey());
    EXPECT_FALSE(dialog->isDismissOnTouchOutside());
    engine::Node* content = dialog->getContent();
    EXPECT_EQ(content->getName(), "about_content");
    EXPECT_FLOAT_EQ(findChildById(content, "top_bar")->getContentSize().height, 118);
    EXPECT_FLOAT_EQ(findChildById(content, "about_body")->getContentSize().height, visible - 118);
    auto* copyright = findChildById<engine::Label>(content, "copyright");
    ASSERT_NE(copyright, nullptr);
    EXPECT_EQ(copyright->getString(), kCopyrightNotice);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"About_dialog_show"});
}

TEST_F(AboutDialogTest, TheCutOutShortensBothParts) {
    engine::Device::setSafeAreaInsets(std::vector<int>{90, 0, 0, 180});
    kavren::resetSafeAreaRect();
    const engine::Rect& safe = kavren::getSafeAreaRect();
    const float visible = kavren::getVisibleSize().height;
    // The bar takes in the strip above the safe area and grows by it, while the body gives up that
    // strip and the one below. With 1280 visible and a safe area from 100 to 1200, the bar is 1280
    // - 1200 + 118 = 198 and the body 1280 - 198 - 100 = 982, which is the safe height of 1100
    // less 118.
    const float top = visible - (safe.origin.y + safe.size.height) + 118;
    // Makes sure that the insets really cut something off at the top; with nothing cut off, the
    // formula would also hold for a bar that ignores the safe area.
    ASSERT_GT(top, 118);
    EXPECT_FLOAT_EQ(AboutDialog::topBarHeight(), top);
    EXPECT_FLOAT_EQ(AboutDialog::contentHeight(), visible - top - safe.origin.y);
    EXPECT_GT(safe.origin.y, 0);
}

TEST_F(AboutDialogTest, ButtonsOpenThePagesTheConsentFormAndGoBack) {
    // Without this region btn_personal would be missing, as the next test shows, and the consent
    // part could not run.
    setConsentRegion(true);
    AboutDialog* dialog = open<AboutDialog>();
    tick(1);
    tapId(dialog, "btn_term");
    tick(0.6f);
    tapId(dialog, "btn_privacy");
    EXPECT_EQ(javaCalls("openLink"), (std::vector<std::string>{kavren::kTermsUrl, kavren::kPrivacyUrl}));
    ASSERT_NE(findChildById(dialog->getContent(), "btn_personal"), nullptr);
    tapId(dialog, "btn_personal");
    EXPECT_EQ(engine::JavaCalls::getCalls(melvo::kMelvoAdsClass, "showGdprDialog").size(), 1u);
    // Opening pages and the consent form leaves the about page standing, so the player comes back
    // to it.
    EXPECT_FALSE(dialog->isDismissing());
    tick(0.6f);
    tapId(dialog, "btn_back");
    EXPECT_TRUE(dialog->isDismissing());

    // The first dialog is already leaving, so the back key needs a fresh one. Neither way of going
    // back reports a code.
    engine::RefPtr<AboutDialog> second(open<AboutDialog>());
    tick(1);
    keyBack();
    EXPECT_TRUE(second->isDismissing());
    EXPECT_TRUE(results.empty());
}

TEST_F(AboutDialogTest, NoConsentButtonOutsideTheConsentRegion) {
    setConsentRegion(false);
    AboutDialog* dialog = open<AboutDialog>();
    EXPECT_EQ(findChildById(dialog->getContent(), "btn_personal"), nullptr);
    // Finding btn_privacy shows that the content was built and can be searched, so the null above
    // means an absent button and not a failed lookup.
    EXPECT_NE(findChildById(dialog->getContent(), "btn_privacy"), nullptr);
}

}  // namespace
