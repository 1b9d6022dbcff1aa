/*
 * Invites the player to the system's tracking settings and reports each stage, with the number of
 * times the dialog has been shown attached to its events. Making the content records the day and
 * raises that count; confirming opens the settings and marks the trip, and the return to the
 * foreground reports it.
 */
#include "Melvo/Classes/zkui/dialog/AdTrackingDialog.h"

#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "Melvo/Classes/zkui/data/CommonSettings.h"
#include "Melvo/Classes/zkui/dialog/KitDialogs.h"
#include "bridge/Melvo.h"
#include "framework/base/GameLinks.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/Toast.h"

namespace zkui {

void AdTrackingDialog::sendEvent(const std::string& name) {
    kavren::sendEvent(name, {{"att_times", CommonSettings::getInt(CommonSettings::kAttShownCount, 0)}});
}

void AdTrackingDialog::makeContent() {
    _content = makeDialogLayout(kLayout, nlohmann::json::object());
    CommonSettings::set(CommonSettings::kAttShownDay, static_cast<int>(todayDayNumber()));
    // Raised before the show event, so the very first showing reports att_times 1.
    CommonSettings::set(CommonSettings::kAttShownCount, CommonSettings::getInt(CommonSettings::kAttShownCount, 0) + 1);
    sendEvent("ATT_Reward_show");
    onButtonClick(_content, "btn_ok", [this] { onConfirm(); });
    onButtonClick(_content, "btn_close", [this] { dismiss(); });
}

void AdTrackingDialog::onConfirm() {
    CommonSettings::set(CommonSettings::kAttSettingChanged, true);
    // The dialog stays open after a confirm, so later taps count as "again".
    sendEvent(_confirmCount++ == 0 ? "ATT_Reward_sure" : "ATT_Reward_sure_again");
    _wentToSettings = true;
    melvo::openAppTrackingSettings();
    scheduleOnce([](float) { kavren::Toast::show(kavren::L_STR("AD_TRACKING_TOAST"), engine::Vec2(0, -100)); },
                 kToastDelay, "showToast");
}

void AdTrackingDialog::onComeToForeground() {
    // Returns to the game that did not follow a confirm are ignored; clearing the flag below
    // reports each trip once.
    if (!_wentToSettings) return;
    sendEvent("ATT_Reward_show_again");
    _wentToSettings = false;
}

}  // namespace zkui
