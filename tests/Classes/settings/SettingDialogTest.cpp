// The settings page: its layout and heights, the three switches (stored value, switch image from
// a sprite frame or the file, events, music and vibration), the dialogs its rows open, the
// account rows by account, and how an account change or a new language closes it.
#include <functional>
#include <string>
#include <vector>

#include "Classes/AboutDialog.h"
#include "Classes/LanguageDialog.h"
#include "Classes/LanguageItem.h"
#include "Classes/SettingDialog.h"
#include "Classes/Sounds.h"
#include "Melvo/Classes/zkui/account/dialogs/DeleteAccountDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/SignOutDialog.h"
#include "engine/label/Label.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Device.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/ListView.h"
#include "framework/base/KavrenConstants.h"
#include "framework/feedback/FeedbackDialog.h"
#include "framework/layout/Align.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/LoadingLayer.h"
#include "tests/Classes/settings/SettingsFixture.h"

namespace settings_test {
namespace {

// Tests that read the page after it has closed hold it in a RefPtr. The ones with a plain pointer
// must not touch it once it is dismissed and a tick has passed.
class SettingDialogTest : public SettingsTest {
protected:
    // Shows the page the way its openers do, then ticks one second so that work started by the
    // opening has run before a test taps anything. The EXPECT does not stop the test, so a failed
    // show still returns null to the caller.
    SettingDialog* openSettings(SettingDialog::Router router = SettingDialog::kRouterHome) {
        SettingDialog* settings = kavren::show<SettingDialog>(router);
        EXPECT_NE(settings, nullptr);
        tick(1);
        return settings;
    }
    // Gives the sprite inside a switch button, or null if the button is not found or has no sprite
    // child of that name. A non-null result therefore vouches for both the button and its image.
    static engine::Sprite* switchOf(DialogBase* dialog, const char* id) {
        auto* button = findChildById<kavren::FlatButton>(dialog->getContent(), id);
        return button ? dynamic_cast<engine::Sprite*>(button->getChildByName(SettingDialog::kSwitchChild)) : nullptr;
    }
};

TEST_F(SettingDialogTest, BuiltFromItsLayoutWithTheAboutPagesHeights) {
    // The insets have to be set and the safe area reset before the two heights are read and before
    // the page is built. Otherwise the expected values and the page could come from different
    // screens.
    engine::Device::setSafeAreaInsets(std::vector<int>{90, 0, 0, 180});
    kavren::resetSafeAreaRect();
    const float top = AboutDialog::topBarHeight();
    const float body = AboutDialog::contentHeight();
    ASSERT_GT(top, 118) << "the cut-out lowers the bar";
    setJava(melvo::kMelvoClass, "getVersion", std::string("2.4.1"));

    // A router other than openSettings' default, so the getRouter check below shows that the
    // argument really reached the page.
    SettingDialog* settings = openSettings(SettingDialog::kRouterPauseDialog);
    ASSERT_NE(settings->getContent(), nullptr);
    engine::Node* content = settings->getContent();
    EXPECT_EQ(content->getName(), "setting_content");
    EXPECT_FLOAT_EQ(findChildById(content, "top_bar")->getContentSize().height, top);
    EXPECT_FLOAT_EQ(findChildById(content, "setting_body")->getContentSize().height, body);
    for (const char* id : {"btn_back", "btn_contact", "btn_language", "btn_delete_account", "btn_about"})
        EXPECT_NE(findChildById<kavren::FlatButton>(content, id), nullptr) << id;
    for (const char* id : {"btn_sound", "btn_music", "btn_vibrate"}) EXPECT_NE(switchOf(settings, id), nullptr) << id;
    auto* version = findChildById<engine::Label>(content, "version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), "Version 2.4.1");
    EXPECT_EQ(settings->getRouter(), SettingDialog::kRouterPauseDialog);
    EXPECT_EQ(settings->getAnimationStyle(), DialogBase::kAnimSlideFromRight);
    EXPECT_TRUE(settings->isDismissOnBackKey());
    EXPECT_FALSE(settings->isDismissOnTouchOutside());
    EXPECT_EQ(settings->getLocalZOrder(), kavren::kDialogZOrder);
    // The whole list is compared, so an extra event sent while the page is built would fail here
    // too.
    EXPECT_EQ(eventNames(), std::vector<std::string>{"Setting_dialog_show"});
}

TEST_F(SettingDialogTest, BackAndTheBackKeyCloseItWithoutAResult) {
    // The closing step gets both the fixture and the page, because the back key is pressed through
    // the fixture while the back button is looked up in the page.
    struct Case {
        const char* name;
        std::function<void(SettingDialogTest*, SettingDialog*)> close;
    } cases[] = {
        {"back button", [](SettingDialogTest*, SettingDialog* d) { tapId(d, "btn_back"); }},
        {"back key", [](SettingDialogTest* t, SettingDialog*) { t->keyBack(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> results;
        // The reference keeps the page alive after it has left the scene, so its state and its
        // null parent can still be read.
        engine::RefPtr<SettingDialog> settings(openSettings());
        // Closing by either way must not call this, so the vector has to be empty at the end of
        // the round.
        settings->setCallback([&results](int code) { results.push_back(code); });
        tap(outside());
        EXPECT_FALSE(settings->isDismissing()) << "a touch outside leaves it open";
        c.close(this, settings.get());
        // Dismissal shows in two stages: isDismissing is true right after the tap or key, but the
        // page leaves its parent only while time ticks on.
        EXPECT_TRUE(settings->isDismissing());
        tick(1);
        EXPECT_EQ(settings->getParent(), nullptr);
        EXPECT_TRUE(results.empty());
    }
}

TEST_F(SettingDialogTest, EachSwitchFlipsItsSettingTwiceBackToWhereItWas) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.id);
        // Removes what the previous round stored. The page must open with no value at all to show
        // that a missing one counts as on.
        Settings::clear();
        engine::RefPtr<SettingDialog> settings(openSettings());
        engine::Sprite* icon = switchOf(settings.get(), c.id);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getResourceName(), SettingDialog::kSwitchOn) << "a missing value counts as on";
        // Opening the page has already sent its show event. Clearing the events and the Java calls
        // here makes the checks below count the two taps alone.
        stats_test::clearSent();
        engine::JavaCalls::clearCalls();

        tapId(settings.get(), c.id);
        // The fallback is the opposite of the expected value, here and after the second tap, so
        // the check passes only if the tap really stored something.
        EXPECT_FALSE(Settings::getBool(c.key, true));
        EXPECT_EQ(icon->getResourceName(), SettingDialog::kSwitchOff);
        EXPECT_EQ(vibrations(), 0u);
        tick(1);
        tapId(settings.get(), c.id);
        EXPECT_TRUE(Settings::getBool(c.key, false));
        EXPECT_EQ(icon->getResourceName(), SettingDialog::kSwitchOn);
        // The count covers both taps. Switching off added none, so the single vibration for
        // btn_vibrate comes from switching it on, while sound and music stay at zero.
        EXPECT_EQ(vibrations(), c.vibratesWhenOn ? 1u : 0u);
        EXPECT_EQ(eventNames(), (std::vector<std::string>{c.offEvent, c.onEvent}));
        EXPECT_FALSE(settings->isDismissing());
        settings->dismiss();
        tick(1);
    }
}

TEST_F(SettingDialogTest, SwitchesShowTheStoredStateAndMusicFollowsItsSwitch) {
    // Sound and vibration are stored as off before the page opens, and music is left without a
    // value. The page must then show off, off and on.
    Settings::set(Settings::kSoundOn, false);
    Settings::set(Settings::kVibrateOn, false);
    // Music has to be playing already, otherwise the first tap on its switch would have nothing to
    // stop and the check after it would prove nothing.
    Sounds::playBackgroundMusic();
    ASSERT_TRUE(Sounds::isBackgroundMusicPlaying());
    SettingDialog* settings = openSettings();
    EXPECT_EQ(switchOf(settings, "btn_sound")->getResourceName(), SettingDialog::kSwitchOff);
    EXPECT_EQ(switchOf(settings, "btn_vibrate")->getResourceName(), SettingDialog::kSwitchOff);
    EXPECT_EQ(switchOf(settings, "btn_music")->getResourceName(), SettingDialog::kSwitchOn);

    tapId(settings, "btn_music");
    // Checked without a tick in between: the music stops within the tap itself, and below it
    // starts again the same way.
    EXPECT_FALSE(Sounds::isBackgroundMusicPlaying());
    tick(1);
    tapId(settings, "btn_music");
    EXPECT_TRUE(Sounds::isBackgroundMusicPlaying());
}

TEST_F(SettingDialogTest, TheSwitchImageComesFromASpriteFrameWhenOneHasTheName) {
    // A frame of another picture under the switch's name tells frame and file apart.
    engine::Texture2D* other = engine::TextureCache::getInstance()->addImage("rate/checkbox_sel.png");
    ASSERT_NE(other, nullptr);
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(other, engine::Rect(engine::Vec2::ZERO, other->getContentSize()));
    // Only the off image gets a frame. The on image has none, so one switch can show both sources:
    // the frame after the first tap, the file after the second.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, SettingDialog::kSwitchOff);

    SettingDialog* settings = openSettings();
    engine::Sprite* sound = switchOf(settings, "btn_sound");
    ASSERT_NE(sound, nullptr);
    // Nothing is stored, so the switch starts as on and must not show the other picture yet.
    EXPECT_NE(sound->getTexture(), other);
    tapId(settings, "btn_sound");
    EXPECT_TRUE(sound->isFrameDisplayed(frame));
    EXPECT_EQ(sound->getTexture(), other);
    tick(1);
    tapId(settings, "btn_sound");
    EXPECT_FALSE(sound->isFrameDisplayed(frame));
    EXPECT_EQ(sound->getTexture(), engine::TextureCache::getInstance()->addImage(SettingDialog::kSwitchOn))
        << "no frame of that name: the file";
}

TEST_F(SettingDialogTest, RowsOpenTheirDialogsOnTop) {
    // The function looks for the dialog that the row should open and gives null if it is not on
    // the scene, so one assertion serves all the rows.
    struct Case {
        const char* row;
        std::function<DialogBase*(SettingDialogTest*)> opened;
    } cases[] = {
        {"btn_language", [](SettingDialogTest* t) -> DialogBase* { return t->top<LanguageDialog>(); }},
        {"btn_delete_account",
         [](SettingDialogTest* t) -> DialogBase* {
             // Being open is not enough for this dialog: it must also stand at its first
             // confirmation, or the case counts as not opened.
             auto* d = t->top<zkui::DeleteAccountDialog>();
             return d && d->getDeleteProcess() == zkui::DeleteAccountDialog::kFirstConfirm ? d : nullptr;
         }},
        {"btn_about", [](SettingDialogTest* t) -> DialogBase* { return t->top<AboutDialog>(); }},
        {"btn_sign_in", [](SettingDialogTest* t) -> DialogBase* { return t->top<zkui::SignInDialog>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        engine::RefPtr<SettingDialog> settings(openSettings());
        tapId(settings.get(), c.row);
        DialogBase* opened = c.opened(this);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->getLocalZOrder(), kavren::kDialogZOrder);
        EXPECT_EQ(opened->getParent(), scene());
        // Both dialogs have the same z-order, so their order among the scene's children decides
        // which is drawn on top. The later index must belong to the opened one.
        EXPECT_GT(scene()->getChildren().getIndex(opened), scene()->getChildren().getIndex(settings.get()));
        EXPECT_FALSE(settings->isDismissing());
        // Both are closed before the next round, so top() cannot find a dialog left over from this
        // one.
        opened->dismiss();
        settings->dismiss();
        tick(1);
    }
}

TEST_F(SettingDialogTest, ContactSendsItsEventAndOpensTheFeedbackForm) {
    SettingDialog* settings = openSettings();
    stats_test::clearSent();
    tapId(settings, "btn_contact");
    // The order matters: the click is reported before the form reports that it is shown. The
    // page's own show event was cleared above.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"Setting_contact_click", "Feedback_dialog_show"}));
    kavren::FeedbackDialog* form = nullptr;
    // Without a break the loop keeps the last match, which is the one highest among the children.
    for (engine::Node* child : scene()->getChildren())
        if (auto* found = dynamic_cast<kavren::FeedbackDialog*>(child)) form = found;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_EQ(form->getItems().size(), 4u);
    EXPECT_FALSE(settings->isDismissing());
}

TEST_F(SettingDialogTest, TheAccountRowsFollowTheAccount) {
    // A row is either there or not found at all, so each case names the one expected and the one
    // that must be missing.
    struct Case {
        const char* name;
        bool bound;
        const char* shown;
        const char* removed;
    } cases[] = {
        {"guest", false, "btn_sign_in", "btn_sign_out"},
        {"signed in", true, "btn_sign_out", "btn_sign_in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The account is set up before the page opens, because an account change closes an open
        // page instead of rebuilding its rows. The previous round's page is dismissed by then.
        if (c.bound)
            startBound(zkui::kAccountGoogle);
        else
            startAnonymous();
        engine::RefPtr<SettingDialog> settings(openSettings());
        EXPECT_NE(findChildById<kavren::FlatButton>(settings->getContent(), c.shown), nullptr);
        EXPECT_EQ(findChildById(settings->getContent(), c.removed), nullptr);
        settings->dismiss();
        tick(1);
    }
}

TEST_F(SettingDialogTest, SigningOutFromItClosesIt) {
    startBound(zkui::kAccountGoogle);
    engine::RefPtr<SettingDialog> settings(openSettings());
    tapId(settings.get(), "btn_sign_out");
    zkui::SignOutDialog* confirm = top<zkui::SignOutDialog>();
    ASSERT_NE(confirm, nullptr);
    tick(1);
    // The confirmation has a button with the same id as the row that opened it. Passing the dialog
    // to tapId makes sure that the search starts in the right one.
    tapId(confirm, "btn_sign_out");
    // The store is a guest again, and the page is closing, as soon as the tap returns. Neither
    // waits for the new registration.
    EXPECT_TRUE(store()->isGuest());
    EXPECT_TRUE(settings->isDismissing());
    waitIdle();  // the new anonymous registration
    tick(1);
    EXPECT_EQ(settings->getParent(), nullptr);
}

TEST_F(SettingDialogTest, SigningInFromItClosesIt) {
    startAnonymous();
    // The reply has to be in place before the sign-in starts, since the account becomes bound only
    // once this request is answered.
    dialogs_test::apiServer().route("POST", dialogs_test::api("user/bindGoogle"), engine::test::Reply::json("{}"));
    engine::RefPtr<SettingDialog> settings(openSettings());
    tapId(settings.get(), "btn_sign_in");
    zkui::SignInDialog* signIn = top<zkui::SignInDialog>();
    ASSERT_NE(signIn, nullptr);
    tick(1);
    ASSERT_FALSE(signIn->getButtons().empty());
    tapNode(signIn->getButtons()[0]);
    EXPECT_FALSE(settings->isDismissing()) << "only the answer changes the account";
    // Plays the part of the Google sign-in and hands its token to the store. waitIdle then lets
    // the request to the server finish, and that changes the account and closes the page.
    store()->onGoogleRsp("", "id-token", "", "");
    waitIdle();
    ASSERT_FALSE(store()->isGuest());
    EXPECT_TRUE(settings->isDismissing());
    kavren::exp::LoadingLayer::dismiss();
    tick(1);
    EXPECT_EQ(settings->getParent(), nullptr);
}

TEST_F(SettingDialogTest, ItListensToTheAccountOnlyWhileOnTheScene) {
    // No RefPtr here: holding one would keep the dismissed page alive, and a listener left behind
    // would then go unnoticed.
    SettingDialog* settings = openSettings();
    settings->dismiss();
    tick(1);
    // Gone and freed: a change now must reach nothing of it.
    store()->notifyChanged();
    // The counterpart to the closed page: one that is on the scene does hear the same notification
    // and starts to close.
    SettingDialog* second = openSettings();
    store()->notifyChanged();
    EXPECT_TRUE(second->isDismissing());
}

TEST_F(SettingDialogTest, OnlyANewLanguageClosesIt) {
    // The case that only closes the list has to run first. The other one makes French current, and
    // item 1 would then no longer be a new language.
    struct Case {
        const char* name;
        bool choose;  // else "btn_close"
    } cases[] = {{"closed", false}, {"chosen", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<SettingDialog> settings(openSettings());
        tapId(settings.get(), "btn_language");
        LanguageDialog* languages = top<LanguageDialog>();
        ASSERT_NE(languages, nullptr);
        tick(1);
        // Items follow gameLanguages(), which begins 0, 2, 4, so item 1 is language 2, kFrench,
        // and differs from the English that the fixture starts with.
        if (c.choose)
            tapNode(languages->getList()->getItem(1));
        else
            tapId(languages, "btn_close");
        EXPECT_TRUE(languages->isDismissing());
        EXPECT_EQ(settings->isDismissing(), c.choose);
        // A new language also swaps the page's closing animation to a fade. Closing the list
        // without a choice leaves the slide as it was.
        EXPECT_EQ(settings->getAnimationStyle(), c.choose ? DialogBase::kAnimFadeIn : DialogBase::kAnimSlideFromRight);
        tick(1);
        EXPECT_EQ(settings->getParent() == nullptr, c.choose);
        // After a plain close the page is still open, so the test dismisses it to leave the scene
        // clear for the next round.
        if (!c.choose) settings->dismiss();
        tick(1);
    }
    EXPECT_EQ(kavren::getLang(), kFrench);
}

TEST_F(SettingDialogTest, AListOutlivingThePageChangesTheLanguageSafely) {
    SettingDialog* settings = openSettings();
    tapId(settings, "btn_language");
    LanguageDialog* languages = top<LanguageDialog>();
    ASSERT_NE(languages, nullptr);
    // The notification makes the page dismiss itself while the list that it opened stays up. The
    // two ticked seconds let it leave the scene.
    store()->notifyChanged();  // the page closes under the list
    tick(2);
    ASSERT_EQ(top<SettingDialog>(), nullptr);
    ASSERT_EQ(top<LanguageDialog>(), languages);
    // Item 2 is language 4, kGerman. The choice must take effect and close the list although the
    // page that opened it has gone.
    tapNode(languages->getList()->getItem(2));
    EXPECT_EQ(kavren::getLang(), kGerman);
    tick(1);
    EXPECT_EQ(top<LanguageDialog>(), nullptr);
}

}  // namespace
}  // namespace settings_test
