#pragma once
// Asks the player to allow push notifications. Shown only by `showDialogIfNeed()` when the
// notifications are off and the remote rules of "push_config" ("min days since first launch,
// min days between showings, max showings") allow it. Building it records the showing (day and
// count in the preferences). "btn_yes" opens the system setting and stays; "btn_cancel"
// dismisses. Back in the foreground it dismisses once notifications are on, else shows a toast.
// Every event carries {"push_times": the showing count}. Main thread only.
#include <string>

#include "Melvo/Classes/zkui/dialog/ForegroundDialog.h"

namespace zkui {

class NotificationDialog : public ForegroundDialog {
public:
    static constexpr const char* kLayout = "layout/dialog/notification_dialog.xml";
    static constexpr const char* kConfigKey = "push_config";

    // Holds back touches on the current scene while the notification state is asked, then
    // shows the dialog at z 500 when notifications are off and `isReady()`.
    static void showDialogIfNeed();
    static bool isReady();

    std::string getDescription() const override { return "NotificationDialog"; }

    void makeContent() override;
    void onComeToForeground() override;

private:
    static void sendEvent(const std::string& name);
};

}  // namespace zkui
