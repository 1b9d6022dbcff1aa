/*
 * Holds what the kit's dialogs share: local day numbers, a body with one dismissing button, and
 * opening a dialog by its short name. The list of names and the chain of comparisons are separate,
 * so a new dialog needs an entry in both.
 */
#include "Melvo/Classes/zkui/dialog/KitDialogs.h"

#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "Melvo/Classes/zkui/dialog/AdTrackingDialog.h"
#include "Melvo/Classes/zkui/dialog/BonusDialog.h"
#include "Melvo/Classes/zkui/dialog/ConfirmDialog.h"
#include "Melvo/Classes/zkui/dialog/ExitDialog.h"
#include "Melvo/Classes/zkui/dialog/NetworkErrorDialog.h"
#include "Melvo/Classes/zkui/dialog/NotificationDialog.h"
#include "Melvo/Classes/zkui/dialog/StorageFullDialog.h"
#include "engine/platform/Clock.h"
#include "framework/base/Kavren.h"
#include "framework/widget/calendar/CalendarDates.h"

namespace zkui {

// Counts calendar days, not spans of 24 hours: two times a minute apart on either side of local
// midnight differ by 1.
int64_t dayNumberOf(int64_t epochSeconds) { return kavren::dayNumber(kavren::localDateOf(epochSeconds)); }

int64_t todayDayNumber() { return dayNumberOf(static_cast<int64_t>(engine::Clock::systemSeconds())); }

engine::Node* makeNoticeContent(kavren::DialogBase* dialog, const std::string& layout, const std::string& buttonId) {
    engine::Node* content = makeDialogLayout(layout, nlohmann::json::object());
    // The lambda holds a plain pointer, so the content must not outlive the dialog.
    onButtonClick(content, buttonId, [dialog] { dialog->dismiss(); });
    return content;
}

const std::vector<std::string>& kitDialogNames() {
    static const std::vector<std::string> names = {"confirm", "bonus",       "notification", "network_error",
                                                   "storage_full", "exit", "ad_tracking"};
    return names;
}

// No isReady is asked here, so "notification" appears whatever its rules say, and that showing
// still counts towards its limit.
kavren::DialogBase* showKitDialog(const std::string& name) {
    if (name == "confirm") return ConfirmDialog::Builder("Something went wrong.").show();
    if (name == "bonus") return kavren::show<BonusDialog>(std::string(BonusDialog::kCoinIcon), 100);
    if (name == "notification") return kavren::show<NotificationDialog>();
    if (name == "network_error") return kavren::show<NetworkErrorDialog>();
    if (name == "storage_full") return kavren::show<StorageFullDialog>();
    if (name == "exit") return kavren::show<ExitDialog>();
    if (name == "ad_tracking") return kavren::show<AdTrackingDialog>();
    return nullptr;
}

}  // namespace zkui
