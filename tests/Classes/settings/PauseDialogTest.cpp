// The pause dialog as the player meets it in a level: its layout over the dark dimmer, the three
// toggles storing their settings, one result for every way out, and its content built again in
// the new language and settings once the settings page it opened has gone.
#include <functional>
#include <string>
#include <vector>

#include "Classes/Daisy.h"
#include "Classes/LanguageDialog.h"
#include "Classes/LanguageItem.h"
#include "Classes/PauseDialog.h"
#include "Classes/SettingDialog.h"
#include "Classes/Sounds.h"
#include "Melvo/Classes/zkui/widget/buttons/ToggleButton.h"
#include "engine/ui/ListView.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/settings/SettingsFixture.h"

namespace settings_test {
namespace {

// Puts a pause dialog on the scene and works it by its button ids, checking the stored settings,
// the events sent and the results the callback collects. The toggles take their state from the
// settings when the content is built, so tests store or clear values before opening. Opening the
// settings page leaves the pause beneath it unchanged; when that page has left the scene, the
// pause builds its content anew. Language and settings persist between the cases of a loop and are
// reset where a case depends on them.
class PauseDialogTest : public SettingsTest {
protected:
    // Opened as the level opens it, its enter animation over, its results recorded.
    PauseDialog* openPause() {
        auto* pause = kavren::create<PauseDialog>(0.0f);
        EXPECT_NE(pause, nullptr);
        // A failed EXPECT lets the function run on, so without this return the lines below would
        // use a null dialog.
        if (!pause) return nullptr;
        // The callback is in place before the dialog joins the scene, so no result can be missed.
        pause->setCallback([this](int code) { results.push_back(code); });
        scene()->addChild(pause, kavren::kDialogZOrder);
        tick(1);
        return pause;
    }
    // Looks in the content the dialog has now. After a rebuild, call it again: a button pointer
    // kept from before belongs to the old content.
    static zkui::ToggleButton* toggle(DialogBase* dialog, const char* id) {
        return findChildById<zkui::ToggleButton>(dialog->getContent(), id);
    }
    static std::string textOf(DialogBase* dialog, const char* id) {
        auto* button = findChildById<kavren::FlatButton>(dialog->getContent(), id);
        return button ? button->getText() : "<none>";
    }

    std::vector<int> results;
};

TEST_F(PauseDialogTest, BuiltFromItsLayoutOverABlackDimmerWithTheDogPausing) {
    engine::RefPtr<PauseDialog> pause(openPause());
    ASSERT_NE(pause->getContent(), nullptr);
    EXPECT_EQ(pause->getContent()->getName(), "pause_content");
    for (const char* id : {"btn_home", "btn_continue", "btn_close", "btn_setting"})
        EXPECT_NE(findChildById<kavren::FlatButton>(pause->getContent(), id), nullptr) << id;
    for (const char* id : {"btn_music", "btn_sound", "btn_vibrate"}) EXPECT_NE(toggle(pause.get(), id), nullptr) << id;
    EXPECT_EQ(pause->getBgOpacity(), 216);
    // The first value is the opacity the dimmer is set to reach, this one what it has now. They
    // agree because openPause has let the enter animation end.
    EXPECT_EQ(pause->getOpacity(), 216);
    EXPECT_EQ(pause->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_TRUE(pause->isDismissOnTouchOutside());
    EXPECT_TRUE(pause->isDismissOnBackKey());
    EXPECT_EQ(textOf(pause.get(), "btn_continue"), "Continue");

    auto* daisy = findChildById<Daisy>(pause->getContent(), "daisy");
    ASSERT_NE(daisy, nullptr);
    auto* entry = daisy->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack);
    // A track with nothing playing has no entry, and the name is read through it on the next line.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getAnimation()->getName(), "pause");
}

TEST_F(PauseDialogTest, EachToggleShowsItsStoredSettingStoresTheChangeAndSendsItsEvent) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.id);
        // A stored "off" shows as off; a missing value counts as on.
        Settings::set(c.key, false);
        engine::RefPtr<PauseDialog> pause(openPause());
        ASSERT_NE(toggle(pause.get(), c.id), nullptr);
        EXPECT_FALSE(toggle(pause.get(), c.id)->isOn());
        pause->dismiss();
        tick(1);

        // Cleared while no pause is open, so the next one is built with no stored value at all.
        Settings::clear();
        stats_test::clearSent();
        pause = openPause();
        zkui::ToggleButton* button = toggle(pause.get(), c.id);
        EXPECT_TRUE(button->isOn());
        tapNode(button);
        EXPECT_FALSE(button->isOn());
        // The default is the opposite of what is expected, so only a value really stored as false
        // passes. The check for true further down uses false as its default for the same reason.
        EXPECT_FALSE(Settings::getBool(c.key, true));
        EXPECT_EQ(vibrations(), 0u) << "turning anything off never vibrates";
        tick(1);  // past the click mute
        tapNode(button);
        EXPECT_TRUE(button->isOn());
        EXPECT_TRUE(Settings::getBool(c.key, false));
        // The count was 0 after switching off, so a 1 here comes from this tap alone. Which
        // toggles vibrate is set by the table.
        EXPECT_EQ(vibrations(), c.vibratesWhenOn ? 1u : 0u);
        // Exactly one event for each tap, off before on; building the dialog adds none, because
        // the log was cleared before it was opened.
        EXPECT_EQ(eventNames(), (std::vector<std::string>{c.offEvent, c.onEvent}));
        EXPECT_FALSE(pause->isDismissing());
        EXPECT_TRUE(results.empty());
        pause->dismiss();
        tick(1);
    }
}

TEST_F(PauseDialogTest, TheMusicToggleStopsAndStartsTheMusic) {
    // The music has to be playing first, or the check that the toggle stops it would prove
    // nothing.
    Sounds::playBackgroundMusic();
    ASSERT_TRUE(Sounds::isBackgroundMusicPlaying());
    PauseDialog* pause = openPause();
    tapNode(toggle(pause, "btn_music"));
    EXPECT_FALSE(Sounds::isBackgroundMusicPlaying());
    tick(1);
    tapNode(toggle(pause, "btn_music"));
    EXPECT_TRUE(Sounds::isBackgroundMusicPlaying());
}

TEST_F(PauseDialogTest, EveryWayOutReportsOneResult) {
    struct Case {
        const char* name;
        std::function<void(PauseDialogTest*, PauseDialog*)> close;
        // Home is the only way out that gives 1; the other four give 0.
        int result;
    } cases[] = {
        {"home", [](PauseDialogTest*, PauseDialog* d) { tapId(d, "btn_home"); }, 1},
        {"continue", [](PauseDialogTest*, PauseDialog* d) { tapId(d, "btn_continue"); }, 0},
        {"close", [](PauseDialogTest*, PauseDialog* d) { tapId(d, "btn_close"); }, 0},
        {"outside touch", [](PauseDialogTest*, PauseDialog*) { tap(outside()); }, 0},
        {"back key", [](PauseDialogTest* t, PauseDialog*) { t->keyBack(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        engine::RefPtr<PauseDialog> pause(openPause());
        c.close(this, pause.get());
        EXPECT_TRUE(pause->isDismissing());
        // Whatever comes while it leaves reports nothing more.
        tap(outside());
        keyBack();
        // After any other way out, a home tap that got through would add a 1 to the results. After
        // home itself, the touch or the back key would add a 0.
        tapId(pause.get(), "btn_home");
        tick(1);
        EXPECT_EQ(pause->getParent(), nullptr);
        // Compared as a whole vector, so both a missing and a second result fail.
        EXPECT_EQ(results, std::vector<int>{c.result});
    }
}

TEST_F(PauseDialogTest, TheSettingsPageOpensOnTopWithTheRouterOfThePause) {
    PauseDialog* pause = openPause();
    tapId(pause, "btn_setting");
    SettingDialog* settings = top<SettingDialog>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getRouter(), SettingDialog::kRouterPauseDialog);
    EXPECT_EQ(settings->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_EQ(settings->getParent(), scene());
    // The pause stays open beneath the page and has reported nothing, so the level goes on waiting
    // for its result.
    EXPECT_FALSE(pause->isDismissing());
    EXPECT_TRUE(results.empty());
}

// The settings page opened from the pause, a setting changed there, then the page closed one way
// or the other: the pause shows the new state at once, without an enter animation.
TEST_F(PauseDialogTest, ItsContentIsBuiltAgainWhenTheSettingsPageHasGone) {
    struct Case {
        const char* name;
        bool chooseGerman;  // else the back key
        const char* continueText;
    } cases[] = {{"back key", false, "Continue"}, {"language chosen", true, "Weiter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that chooses German changes the language, and both cases switch the sound off.
        // Without this reset a case would start from what the one before it left.
        kavren::setLang(0);
        Settings::clear();
        engine::RefPtr<PauseDialog> pause(openPause());
        // Kept only to be compared with later, never to be used: once the content is rebuilt, the
        // old node may no longer exist.
        engine::Node* before = pause->getContent();
        tapId(pause.get(), "btn_setting");
        engine::RefPtr<SettingDialog> settings(top<SettingDialog>());
        ASSERT_NE(settings, nullptr);
        tick(1);
        tapId(settings.get(), "btn_sound");
        ASSERT_FALSE(Settings::getBool(Settings::kSoundOn, true));
        EXPECT_TRUE(toggle(pause.get(), "btn_sound")->isOn()) << "unchanged while the page is open";

        if (c.chooseGerman) {
            tick(1);
            tapId(settings.get(), "btn_language");
            LanguageDialog* languages = top<LanguageDialog>();
            ASSERT_NE(languages, nullptr);
            tick(1);
            engine::ui::ListView* list = languages->getList();
            ASSERT_NE(list, nullptr);
            // German is the third row. Its language is checked before the tap, so a change in the
            // list's order fails here and not as a puzzling wrong text later.
            auto* german = dynamic_cast<LanguageItem*>(list->getItem(2));
            ASSERT_NE(german, nullptr);
            ASSERT_EQ(german->getLanguage(), kGerman);
            tapNode(german);
            EXPECT_EQ(kavren::getLang(), kGerman);
            EXPECT_TRUE(settings->isDismissing()) << "a new language closes the settings page";
            EXPECT_EQ(settings->getAnimationStyle(), DialogBase::kAnimFadeIn);
        } else {
            keyBack();
            EXPECT_TRUE(settings->isDismissing());
        }
        EXPECT_EQ(pause->getContent(), before) << "rebuilt only once the page has left";
        // Long enough for the settings page, and the language list above it if there was one, to
        // leave; only then does the pause rebuild.
        tick(2);
        ASSERT_EQ(settings->getParent(), nullptr);
        EXPECT_EQ(top<SettingDialog>(), nullptr);

        ASSERT_NE(pause->getContent(), nullptr);
        EXPECT_NE(pause->getContent(), before);
        EXPECT_EQ(pause->getContent()->getParent(), pause.get());
        EXPECT_EQ(pause->getContent()->getScale(), 1) << "no enter animation";
        EXPECT_EQ(pause->getContent()->getOpacity(), 255);
        EXPECT_EQ(textOf(pause.get(), "btn_continue"), c.continueText);
        // The sound was switched off on the settings page, so the pause can only know it by
        // reading the store again. Music was never touched and has no stored value, which counts
        // as on.
        EXPECT_FALSE(toggle(pause.get(), "btn_sound")->isOn());
        EXPECT_TRUE(toggle(pause.get(), "btn_music")->isOn());
        EXPECT_FALSE(pause->isDismissing());
        EXPECT_TRUE(results.empty());

        // The rebuilt content works as the first did.
        tick(1);
        tapId(pause.get(), "btn_home");
        tick(1);
        EXPECT_EQ(results, std::vector<int>{1});
        // The vector belongs to the fixture, so the 1 from this case must not reach the checks of
        // the next.
        results.clear();
    }
}

TEST_F(PauseDialogTest, APauseClosedUnderTheSettingsPageOutlivesItSafely) {
    // A plain pointer that owns nothing. It is declared outside the block because the page is
    // needed after the pause has been closed.
    engine::Node* settings = nullptr;
    {
        // Unlike the other tests, this one takes no reference of its own, so the pause lives on
        // through the page alone.
        PauseDialog* pause = openPause();
        tapId(pause, "btn_setting");
        settings = top<SettingDialog>();
        ASSERT_NE(settings, nullptr);
        pause->dismiss();
        tick(1);
        EXPECT_EQ(pause->getParent(), nullptr);
    }
    tick(1);
    // The page still holds the pause; its leaving rebuilds a pause that is off the scene.
    ASSERT_EQ(settings->getParent(), scene());
    keyBack();
    tick(2);
    EXPECT_EQ(top<SettingDialog>(), nullptr);
    // The rebuild must not bring the closed pause back onto the scene.
    EXPECT_EQ(top<PauseDialog>(), nullptr);
    EXPECT_EQ(results, std::vector<int>{}) << "dismissed by hand, no result";
}

}  // namespace
}  // namespace settings_test
