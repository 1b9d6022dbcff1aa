/*
 * Runs the settings page: makeContent builds the layout, wires its buttons and paints the three
 * switches. A tap on a switch reads the stored setting, stores the opposite through storeSwitch
 * and repaints the icon from storage, so the page keeps no switch state of its own. While on stage
 * the page listens for account changes and closes on one. Other buttons open further dialogs.
 */
#include "Classes/SettingDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/AboutDialog.h"
#include "Classes/AccountStore.h"
#include "Classes/FeedbackHelper.h"
#include "Classes/LanguageDialog.h"
#include "Classes/Settings.h"
#include "Classes/Sounds.h"
#include "Classes/Stats.h"
#include "Melvo/Classes/zkui/account/dialogs/DeleteAccountDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/SignOutDialog.h"
#include "bridge/Melvo.h"
#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/easteregg/EasterEggTrigger.h"
#include "framework/feedback/FeedbackDialog.h"
#include "framework/widget/FlatButton.h"

namespace {

void showSwitch(kavren::FlatButton* button, bool on) {
    // Lets the update methods pass their button field unchecked.
    if (!button) return;
    auto* icon = dynamic_cast<engine::Sprite*>(button->getChildByName(SettingDialog::kSwitchChild));
    kavren::setSpriteImage(icon, on ? SettingDialog::kSwitchOn : SettingDialog::kSwitchOff);
}

}  // namespace

bool SettingDialog::isSwitchOn(Switch which) {
    switch (which) {
        case kSwitchSound: return Settings::getBool(Settings::kSoundOn, true);
        case kSwitchMusic: return Settings::isMusicOn(true);
        case kSwitchVibrate: return Settings::getBool(Settings::kVibrateOn, true);
    }
    return false;
}

void SettingDialog::storeSwitch(Switch which, bool on) {
    // Stays empty for a value outside the enum, which then records no event. Turning music off
    // gives "Setting_music_off".
    const char* name = "";
    switch (which) {
        case kSwitchSound:
            Settings::set(Settings::kSoundOn, on);
            name = "sound";
            break;
        case kSwitchMusic:
            Settings::setMusicOn(on);
            name = "music";
            break;
        case kSwitchVibrate:
            Settings::set(Settings::kVibrateOn, on);
            // Turning vibration on gives a sample at once; the icon and the music playback are
            // left to the caller.
            if (on) melvo::vibrate();
            name = "vibrate";
            break;
    }
    if (!*name) return;
    Stats::onEvent(std::string("Setting_") + name + (on ? "_on" : "_off"));
}

bool SettingDialog::init(Router router) {
    _router = router;
    return DialogBase::init(0.0f);
}

void SettingDialog::onEnter() {
    DialogBase::onEnter();
    // The store is handed a bare pointer, so onExit has to take it back before the page goes.
    AccountStore::shared()->addListener(this);
}

void SettingDialog::onExit() {
    AccountStore::shared()->removeListener(this);
    DialogBase::onExit();
}

// The sign-in or sign-out button was picked for the former account in makeContent, so the page
// closes instead of staying with the wrong one.
void SettingDialog::onAccountChanged() { dismiss(); }

void SettingDialog::updateSoundBtn() { showSwitch(_soundBtn, isSwitchOn(kSwitchSound)); }

void SettingDialog::updateMusicBtn() { showSwitch(_musicBtn, isSwitchOn(kSwitchMusic)); }

void SettingDialog::updateVibrateBtn() { showSwitch(_vibrateBtn, isSwitchOn(kSwitchVibrate)); }

void SettingDialog::makeContent() {
    _dismissOnBackKey = true;  // the base's init cleared it
    _animationStyle = kAnimSlideFromRight;
    const nlohmann::json params = {
        {"topBarHeight", zkui::layoutNumber(AboutDialog::topBarHeight())},
        {"contentHeight", zkui::layoutNumber(AboutDialog::contentHeight())},
    };
    _content = zkui::makeDialogLayout(kLayout, params);
    // Without a layout nothing below runs: no handlers, no timer, no show event.
    if (!_content) return;
    zkui::onButtonClick(_content, "btn_back", [this] { dismiss(); });
    _soundBtn = zkui::onButtonClick(_content, "btn_sound", [this] {
        storeSwitch(kSwitchSound, !isSwitchOn(kSwitchSound));
        updateSoundBtn();
    });
    _musicBtn = zkui::onButtonClick(_content, "btn_music", [this] {
        // Worked out once, before storing: asked again after storeSwitch, the same expression
        // would give the opposite.
        const bool on = !isSwitchOn(kSwitchMusic);
        storeSwitch(kSwitchMusic, on);
        updateMusicBtn();
        if (on)
            Sounds::playBackgroundMusic();
        else
            Sounds::stopBackgroundMusic();
    });
    _vibrateBtn = zkui::onButtonClick(_content, "btn_vibrate", [this] {
        storeSwitch(kSwitchVibrate, !isSwitchOn(kSwitchVibrate));
        updateVibrateBtn();
    });
    zkui::onButtonClick(_content, "btn_contact", [] {
        Stats::onEvent(kContactEvent);
        engine::Scene* scene = kavren::getCurrentScene();
        if (!scene) return;
        // Added to the scene, not to this page, so dismissing the page leaves the form open.
        if (kavren::FeedbackDialog* form = kavren::FeedbackDialog::create(FeedbackHelper::shared()))
            scene->addChild(form, kavren::kDialogZOrder);
    });
    zkui::onButtonClick(_content, "btn_language", [this] {
        LanguageDialog* languages = kavren::show<LanguageDialog>();
        if (!languages) return;
        // The list may outlive this page (an account change closes the page first).
        languages->setCallback([self = engine::RefPtr<SettingDialog>(this)](int result) {
            if (result != LanguageDialog::kResultChanged) return;
            // Replaces the slide set in makeContent for this closing; any other result leaves the
            // page open.
            self->_animationStyle = kAnimFadeIn;
            self->dismiss();
        });
    });
    const bool guest = AccountStore::shared()->isGuest();
    // Of the two account buttons a guest loses "btn_sign_out" and anyone else "btn_sign_in"; the
    // one left is wired below.
    if (engine::Node* gone = kavren::findChildById(_content, guest ? "btn_sign_out" : "btn_sign_in"))
        gone->removeFromParent();
    if (guest)
        zkui::onButtonClick(_content, "btn_sign_in", [] { kavren::show<zkui::SignInDialog>(); });
    else
        zkui::onButtonClick(_content, "btn_sign_out", [] { kavren::show<zkui::SignOutDialog>(); });
    zkui::onButtonClick(_content, "btn_delete_account",
                        [] { kavren::show<zkui::DeleteAccountDialog>(zkui::DeleteAccountDialog::kFirstConfirm); });
    zkui::onButtonClick(_content, "btn_about", [] { kavren::show<AboutDialog>(); });
    // The version label is looked up when the timer fires, not captured now, so a label gone by
    // then is simply skipped.
    scheduleOnce(
        [this](float) {
            if (engine::Node* version = kavren::findChildById(_content, "version"))
                kavren::EasterEggTrigger::startTrigger(version, kEasterEggTaps);
        },
        kEasterEggDelay, kEasterEggKey);
    // Done once the three button fields are set, so the icons show the stored settings and not
    // what the layout came with.
    updateSoundBtn();
    updateMusicBtn();
    updateVibrateBtn();
    Stats::onEvent(kShowEvent);
}
