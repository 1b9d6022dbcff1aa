/*
 * Decides whether to ask for notifications, then follows the player to the system settings and
 * back. showDialogIfNeed gets the current state and tests isReady; makeContent records the
 * showing, which the next isReady reads; onComeToForeground asks for the state again and either
 * closes the dialog or reminds the player.
 */
#include "Melvo/Classes/zkui/dialog/NotificationDialog.h"

#include <iterator>
#include <vector>

#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "Melvo/Classes/zkui/data/CommonSettings.h"
#include "Melvo/Classes/zkui/dialog/KitDialogs.h"
#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/base/Strings.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/ShallowTouches.h"
#include "framework/widget/Toast.h"

namespace zkui {

void NotificationDialog::showDialogIfNeed() {
    // The callback's copy of this pointer keeps the blocker alive until the answer comes, even if
    // its scene has gone by then.
    engine::RefPtr<kavren::ShallowTouches> blocker;
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        blocker = kavren::make<kavren::ShallowTouches>(nullptr);
        if (blocker) running->addChild(blocker.get(), kavren::kDialogZOrder);
    }
    melvo::getNotificationState([blocker](bool enabled) {
        if (!enabled && isReady()) kavren::show<NotificationDialog>();
        if (blocker) blocker->removeFromParent();
    });
}

bool NotificationDialog::isReady() {
    std::vector<int> rules;
    const std::string config = melvo::getStringConfig(kConfigKey);
    if (config.empty()) return false;
    kavren::parseInts(config, ',', std::back_inserter(rules));
    // With "3,7,5" the first showing comes 3 days after the first launch at the earliest, later
    // ones at least 7 days apart, and 5 in all. An empty or shorter list means no showing.
    if (rules.size() < 3) return false;
    const int minDaysSinceFirst = rules[0], minGap = rules[1], maxShowings = rules[2];
    if (CommonSettings::getInt(CommonSettings::kNotificationShownCount, 0) >= maxShowings) return false;
    const int64_t today = todayDayNumber();
    if (today - dayNumberOf(CommonSettings::getInt(CommonSettings::kFirstLaunchTime, 0)) < minDaysSinceFirst) return false;
    const int lastDay = CommonSettings::getInt(CommonSettings::kNotificationShownDay, -1);
    // -1 stands for no showing yet, so no gap applies. After a showing on day 100 with a gap of 7,
    // day 107 is the first one allowed.
    return lastDay == -1 || today - lastDay >= minGap;
}

void NotificationDialog::sendEvent(const std::string& name) {
    kavren::sendEvent(name, {{"push_times", CommonSettings::getInt(CommonSettings::kNotificationShownCount, 0)}});
}

void NotificationDialog::makeContent() {
    _content = makeDialogLayout(kLayout, nlohmann::json::object());
    CommonSettings::set(CommonSettings::kNotificationShownDay, static_cast<int>(todayDayNumber()));
    // Raised before the event goes out, so the very first showing reports push_times 1, not 0.
    CommonSettings::set(CommonSettings::kNotificationShownCount, CommonSettings::getInt(CommonSettings::kNotificationShownCount, 0) + 1);
    sendEvent("Notification_popup_show");
    onButtonClick(_content, "btn_yes", [] {
        melvo::openNotificationSetting();
        sendEvent("Notification_popup_yes");
    });
    onButtonClick(_content, "btn_cancel", [this] {
        dismiss();
        sendEvent("Notification_popup_no");
    });
}

void NotificationDialog::onComeToForeground() {
    // Keeps the dialog alive until the answer comes; it may have begun to dismiss by then, hence
    // the check inside.
    engine::RefPtr<NotificationDialog> self(this);
    melvo::getNotificationState([self](bool enabled) {
        if (self->isDismissing()) return;
        if (!enabled) {
            kavren::Toast::show(kavren::L_STR("NOTIFICATION_TOAST"), engine::Vec2(0, -100));
            return;
        }
        sendEvent("Notification_granted");
        self->dismiss();
    });
}

}  // namespace zkui
