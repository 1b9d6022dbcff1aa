#pragma once
// The tracking-permission dialog. Never ready on this platform, so the game never shows it; it
// still works when made: building it records the showing ("attShownDay", "attShownCount") and
// sends "ATT_Reward_show"; "btn_ok" marks the setting changed, sends "ATT_Reward_sure" (then
// "ATT_Reward_sure_again"), opens the tracking settings and 0.1 s later shows a toast; back in the
// foreground after that it sends "ATT_Reward_show_again"; "btn_close" dismisses. Events carry
// {"att_times": the showing count}. Main thread only.
#include <functional>
#include <string>

#include "Melvo/Classes/zkui/dialog/ForegroundDialog.h"

namespace zkui {

class AdTrackingDialog : public ForegroundDialog {
public:
    static constexpr const char* kLayout = "layout/dialog/ad_tracking_dialog.xml";
    static constexpr float kToastDelay = 0.1f;

    static bool isReady() { return false; }
    // Nothing to send on this platform; the callback is not called.
    static void sendRewardsIfNeed(const std::function<void()>& callback) { (void)callback; }

    std::string getDescription() const override { return "AdTrackingDialog"; }

    void makeContent() override;
    void onComeToForeground() override;

    bool hasGoneToSettings() const { return _wentToSettings; }
    int getConfirmCount() const { return _confirmCount; }

private:
    static void sendEvent(const std::string& name);
    void onConfirm();

    bool _wentToSettings = false;
    int _confirmCount = 0;
};

}  // namespace zkui
