// The notification request: its remote show rules, how it is shown and what its buttons and the
// foreground event do.
#include "Melvo/Classes/zkui/dialog/KitDialogs.h"
#include "Melvo/Classes/zkui/dialog/NotificationDialog.h"
#include "framework/widget/ShallowTouches.h"
#include "tests/zkui/kitdialogs/KitDialogsFixture.h"

namespace kitdialogs_test {
namespace {

using zkui::NotificationDialog;

class NotificationDialogTest : public KitDialogsTest {
protected:
    // The first launch `daysAgo` days before now; the last showing `shownDaysAgo` days ago (-1: never).
    static void setHistory(int firstLaunchDaysAgo, int shownDaysAgo, int shownCount) {
        // The launch time is stored as a plain int of epoch seconds; the fixed clock value of
        // 1773144000 is still below the 32-bit limit of 2147483647.
        Settings::set(Settings::kFirstLaunchTime, static_cast<int>(kNow - firstLaunchDaysAgo * kDay));
        // With -1 the day is left unwritten, so an earlier value would survive unless the settings
        // were cleared first.
        if (shownDaysAgo >= 0)
            Settings::set(Settings::kNotificationShownDay, static_cast<int>(zkui::todayDayNumber() - shownDaysAgo));
        Settings::set(Settings::kNotificationShownCount, shownCount);
    }
};

TEST_F(NotificationDialogTest, TheDayNumberCountsFromTheFirstOfJanuaryOfYearOne) {
    // The first of January of year one is day 1, which makes 1 January 1970 day 719163.
    EXPECT_EQ(zkui::dayNumberOf(0), 719163);
    // The clock stands at noon, and the integer division drops the half day: 1773144000 / 86400
    // gives 20522, so today is day 739685. This equals the local day because the fixture sets the
    // zone to UTC.
    EXPECT_EQ(zkui::todayDayNumber(), 719163 + (kNow / kDay));
}

TEST_F(NotificationDialogTest, IsReadyFollowsTheRemoteRules) {
    struct Case {
        const char* config;
        int firstLaunchDaysAgo;
        int shownDaysAgo;
        int shownCount;
        bool ready;
    };
    // The three numbers are the days to wait after the first launch, the days between showings and
    // the largest number of showings. With "0,3,5" a second showing is refused after 2 days and
    // allowed after 3, and a count of 4 still passes where 5 does not. A text that does not hold
    // three numbers means never ready.
    const Case cases[] = {
        {"0,3,5", 0, -1, 0, true},    // first showing on the day of the first launch
        {"0,3,5", 10, 2, 1, false},   // two days after the first showing
        {"0,3,5", 10, 3, 1, true},    // three days after it
        {"0,3,5", 100, 30, 5, false}, // no sixth showing
        {"0,3,5", 100, 30, 4, true},
        {"2,1,10", 1, -1, 0, false},  // the day after the first launch
        {"2,1,10", 2, -1, 0, true},   // two days after it
        {"", 100, -1, 0, false},
        {"1,2", 100, -1, 0, false},
        {"abc", 100, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config) + " launched " + std::to_string(c.firstLaunchDaysAgo) + " shown " +
                     std::to_string(c.shownDaysAgo) + " x" + std::to_string(c.shownCount));
        // Rows with -1 rely on there being no stored showing day, so what the previous row wrote
        // has to be cleared.
        Settings::clear();
        setPushConfig(c.config);
        setHistory(c.firstLaunchDaysAgo, c.shownDaysAgo, c.shownCount);
        EXPECT_EQ(NotificationDialog::isReady(), c.ready);
    }
}

// With no stored launch time the count starts at day 0 of the epoch, 20522 days before the fixed
// clock. A wait of 20000 days is therefore over, and one of 30000 is not.
TEST_F(NotificationDialogTest, AMissingFirstLaunchCountsAsTheEpoch) {
    setPushConfig("20000,1,10");
    EXPECT_TRUE(NotificationDialog::isReady());
    setPushConfig("30000,1,10");
    EXPECT_FALSE(NotificationDialog::isReady());
}

TEST_F(NotificationDialogTest, ShowDialogIfNeedShowsOnlyWhenOffAndReady) {
    struct Case {
        bool notificationsOff;
        const char* config;
        size_t shown;
    };
    const Case cases[] = {{true, "0,3,5", 1}, {false, "0,3,5", 0}, {true, "1,2", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config + std::string(c.notificationsOff ? " off" : " on"));
        // Dialogs of the previous row would be counted again below. onScene() returns its own
        // vector, so removing nodes does not disturb this loop.
        for (NotificationDialog* old : onScene<NotificationDialog>()) old->removeFromParent();
        // Clearing also removes the first launch time, which then counts as the epoch, so "0,3,5"
        // allows a first showing and the count goes from 0 to 1.
        Settings::clear();
        stats_test::clearSent();
        setNotificationsOff(c.notificationsOff);
        setPushConfig(c.config);
        NotificationDialog::showDialogIfNeed();
        auto dialogs = onScene<NotificationDialog>();
        ASSERT_EQ(dialogs.size(), c.shown);
        // No touch blocker may be left directly on the scene, whether or not the dialog was shown.
        EXPECT_TRUE(onScene<kavren::ShallowTouches>().empty());
        if (!c.shown) {
            EXPECT_TRUE(eventNames().empty());
            // The checks that follow read the first dialog, which does not exist in these rows.
            continue;
        }
        EXPECT_EQ(dialogs[0]->getLocalZOrder(), kavren::kDialogZOrder);
        EXPECT_EQ(Settings::getInt(Settings::kNotificationShownCount, 0), 1);
        EXPECT_EQ(Settings::getInt(Settings::kNotificationShownDay, -1), zkui::todayDayNumber());
        EXPECT_EQ(eventNames(), (std::vector<std::string>{"Notification_popup_show"}));
        EXPECT_EQ(paramsOf("Notification_popup_show"), (json{{"push_times", 1}}));
    }
}

TEST_F(NotificationDialogTest, YesOpensTheSettingAndStaysCancelDismisses) {
    // Two earlier showings make this the third, so push_times is 3 in the events of this dialog.
    Settings::set(Settings::kNotificationShownCount, 2);
    engine::RefPtr<NotificationDialog> dialog(kavren::show<NotificationDialog>());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContent()->getName(), "notification_content");
    tick(1);
    tapId(dialog.get(), "btn_yes");
    EXPECT_EQ(javaCallCount("openNotificationSetting"), 1u);
    // The player leaves for the system setting, and the dialog stays open to react when the app
    // returns to the foreground.
    EXPECT_FALSE(dialog->isDismissing());
    tapId(dialog.get(), "btn_cancel");
    EXPECT_TRUE(dialog->isDismissing());
    tick(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(eventNames(),
              (std::vector<std::string>{"Notification_popup_show", "Notification_popup_yes", "Notification_popup_no"}));
    EXPECT_EQ(paramsOf("Notification_popup_no"), (json{{"push_times", 3}}));
}

TEST_F(NotificationDialogTest, BackInTheForegroundItToastsWhileOffAndClosesOnceGranted) {
    // The Java side's answer is set by hand, so the same foreground event can be tried with
    // notifications off and then on.
    setNotificationsOff(true);
    engine::RefPtr<NotificationDialog> dialog(kavren::show<NotificationDialog>());
    ASSERT_NE(dialog, nullptr);
    tick(1);
    EXPECT_TRUE(dialog->isListening());
    comeToForeground();
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{kavren::L_STR("NOTIFICATION_TOAST")}));
    // If the string were missing and the lookup gave back its key, the toast check above would
    // pass on the raw key; this line rules that out.
    EXPECT_NE(kavren::L_STR("NOTIFICATION_TOAST"), "NOTIFICATION_TOAST");
    EXPECT_FALSE(dialog->isDismissing());

    setNotificationsOff(false);
    comeToForeground();
    EXPECT_TRUE(dialog->isDismissing());
    // The dialog stops listening once it is off the scene. The reference held here keeps it alive
    // so that it can still be asked.
    tick(2);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(dialog->isListening());
    // A further return must add nothing, so Notification_granted appears once in the list below.
    comeToForeground();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"Notification_popup_show", "Notification_granted"}));
}

}  // namespace
}  // namespace kitdialogs_test
