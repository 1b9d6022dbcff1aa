#pragma once
// The settings page: "layout/dialog/setting_dialog.xml" sliding in from the right (style 2),
// built with the about page's "topBarHeight" and "contentHeight" (text, six decimals). Switches
// for sound, music and vibration (each button's "ic_switch" child shows "setting/switch_on.png" or
// "setting/switch_off.png", a texture file of that name when no sprite frame has it), the
// feedback form, the language list, sign in or sign out (the other button removed), account
// deletion, the about page, and the easter egg on "version" (armed 0.4 s after building).
// "btn_back" and the back key close it; it never reports a result. While in a scene it listens to
// the account store, and any account change closes it; a language chosen in its list closes it
// with a fade. Sends "Setting_dialog_show" when built. Main thread only.
#include <string>

#include "Melvo/Classes/zkui/account/AccountListener.h"
#include "engine/scene/ChildRef.h"
#include "framework/dialog/DialogBase.h"

namespace kavren {
class FlatButton;
}

class SettingDialog : public kavren::DialogBase, public zkui::AccountListener {
public:
    // Where the dialog was opened; kept, read by nobody.
    enum Router : int { kRouterHome = 0, kRouterPauseDialog = 1 };
    // The switches this page shares with the pause dialog.
    enum Switch : int { kSwitchSound, kSwitchMusic, kSwitchVibrate };

    // Stores the switch's new state (the music switch also starts or stops the music), vibrates
    // once when vibration comes on, then sends "Setting_<sound|music|vibrate>_<on|off>".
    static void storeSwitch(Switch which, bool on);
    static bool isSwitchOn(Switch which);

    static constexpr const char* kLayout = "layout/dialog/setting_dialog.xml";
    static constexpr const char* kShowEvent = "Setting_dialog_show";
    static constexpr const char* kContactEvent = "Setting_contact_click";
    static constexpr const char* kSwitchChild = "ic_switch";
    static constexpr const char* kSwitchOn = "setting/switch_on.png";
    static constexpr const char* kSwitchOff = "setting/switch_off.png";
    static constexpr const char* kEasterEggKey = "easter_egg";
    static constexpr float kEasterEggDelay = 0.4f;
    static constexpr int kEasterEggTaps = 10;

    std::string getDescription() const override { return "SettingDialog"; }

    // Registers as account listener of the game's account store.
    void onEnter() override;
    // Unregisters.
    void onExit() override;
    void makeContent() override;

    // Stores the router, then the base init with delay 0.
    virtual bool init(Router router);
    // Dismisses.
    void onAccountChanged() override;

    void updateSoundBtn();
    void updateMusicBtn();
    void updateVibrateBtn();

    Router getRouter() const { return _router; }

protected:
    using kavren::DialogBase::init;

private:
    engine::ChildRef<kavren::FlatButton> _soundBtn;
    engine::ChildRef<kavren::FlatButton> _musicBtn;
    engine::ChildRef<kavren::FlatButton> _vibrateBtn;
    Router _router = kRouterHome;
};
