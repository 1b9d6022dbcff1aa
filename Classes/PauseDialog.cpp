#include "Classes/PauseDialog.h"

#include <string>

#include <nlohmann/json.hpp>

#include "Classes/Daisy.h"
#include "Classes/SettingDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "Melvo/Classes/zkui/widget/buttons/ToggleButton.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "framework/base/Kavren.h"

namespace {

// The toggle `id` under `content` shows the switch's stored state and stores every change.
void bindToggle(engine::Node* content, const char* id, SettingDialog::Switch which) {
    auto* toggle = kavren::findChildById<zkui::ToggleButton>(content, id);
    if (!toggle) {
        engine::log(engine::LogLevel::Warn, std::string("pause dialog: no toggle ") + id);
        return;
    }
    toggle->setOn(SettingDialog::isSwitchOn(which));
    toggle->setCallBack([toggle, which] { SettingDialog::storeSwitch(which, toggle->isOn()); });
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
    bindToggle(_content, "btn_music", SettingDialog::kSwitchMusic);
    bindToggle(_content, "btn_sound", SettingDialog::kSwitchSound);
    bindToggle(_content, "btn_vibrate", SettingDialog::kSwitchVibrate);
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
