#include "Classes/PauseDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/Daisy.h"
#include "Classes/SettingDialog.h"
#include "Classes/Settings.h"
#include "Classes/Stats.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "Melvo/Classes/zkui/widget/buttons/ToggleButton.h"
#include "bridge/Melvo.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "framework/base/Kavren.h"

namespace {

// The toggle `id` under `content`, shown as `on`, calling `changed` with its new state.
void bindToggle(engine::Node* content, const char* id, bool on, std::function<void(bool)> changed) {
    auto* toggle = kavren::findChildById<zkui::ToggleButton>(content, id);
    if (!toggle) {
        engine::log(engine::LogLevel::Warn, std::string("pause dialog: no toggle ") + id);
        return;
    }
    toggle->setOn(on);
    toggle->setCallBack([toggle, changed = std::move(changed)] { changed(toggle->isOn()); });
}

}  // namespace

bool PauseDialog::init(float delay) {
    _bgOpacity = kDimmerOpacity;
    return DialogBase::init(delay);
}

void PauseDialog::report(int code) {
    if (_reported) return;
    _reported = true;
    notifyCallback(code);
}

void PauseDialog::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // Only the touch that starts the dismissal reports; a dialog already leaving says nothing more.
    const bool wasDismissing = _dismissing;
    DialogBase::onTouchEnded(touch, event);
    if (!wasDismissing && _dismissing) report(kResultContinue);
}

void PauseDialog::onKeyReleased(engine::KeyCode code, engine::Event* event) {
    const bool wasDismissing = _dismissing;
    DialogBase::onKeyReleased(code, event);
    if (!wasDismissing && _dismissing) report(kResultContinue);
}

void PauseDialog::makeContent() {
    setColor(engine::Color3B(0, 0, 0));
    _bgOpacity = kDimmerOpacity;
    _dismissOnTouchOutside = true;
    _dismissOnBackKey = true;
    _content = zkui::makeDialogLayout(kLayout, nlohmann::json::object());
    if (!_content) return;
    zkui::onButtonClick(_content, "btn_home", [this] {
        report(kResultHome);
        dismiss();
    });
    for (const char* id : {"btn_continue", "btn_close"})
        zkui::onButtonClick(_content, id, [this] {
            report(kResultContinue);
            dismiss();
        });
    bindToggle(_content, "btn_music", Settings::isMusicOn(true), [](bool on) {
        Settings::setMusicOn(on);
        Stats::onEvent(on ? "Setting_music_on" : "Setting_music_off");
    });
    bindToggle(_content, "btn_sound", Settings::getBool(Settings::kSoundOn, true), [](bool on) {
        Settings::set(Settings::kSoundOn, on);
        Stats::onEvent(on ? "Setting_sound_on" : "Setting_sound_off");
    });
    bindToggle(_content, "btn_vibrate", Settings::getBool(Settings::kVibrateOn, true), [](bool on) {
        Settings::set(Settings::kVibrateOn, on);
        if (on) melvo::vibrate();
        Stats::onEvent(on ? "Setting_vibrate_on" : "Setting_vibrate_off");
    });
    zkui::onButtonClick(_content, "btn_setting", [this] { openSettings(); });
    if (auto* daisy = kavren::findChildById<Daisy>(_content, "daisy")) daisy->play(Daisy::kAnimPause);
}

void PauseDialog::openSettings() {
    SettingDialog* settings = kavren::show<SettingDialog>(SettingDialog::kRouterPauseDialog);
    if (!settings) return;
    // Held by the settings page until it has left, so the rebuild never meets a freed dialog.
    settings->setOnExitCallback([self = engine::RefPtr<PauseDialog>(this)]() mutable {
        if (!self) return;
        self->rebuildContent();
        self.reset();
    });
}

void PauseDialog::rebuildContent() {
    if (_content) _content->removeFromParent();
    _content = nullptr;
    makeContent();
    if (_content && !_content->getParent()) addChild(_content);
}
