// The one-button notices, the quit confirmation, the tracking request and opening each kit dialog
// by name.
#include <functional>

#include "Melvo/Classes/zkui/dialog/AdTrackingDialog.h"
#include "Melvo/Classes/zkui/dialog/ExitDialog.h"
#include "Melvo/Classes/zkui/dialog/KitDialogs.h"
#include "Melvo/Classes/zkui/dialog/NetworkErrorDialog.h"
#include "Melvo/Classes/zkui/dialog/StorageFullDialog.h"
#include "tests/zkui/kitdialogs/KitDialogsFixture.h"

namespace kitdialogs_test {
namespace {

using zkui::AdTrackingDialog;

class NoticeDialogsTest : public KitDialogsTest {};

// Each row holds how to open the notice, the name its content must carry, the button to tap and
// the exact list of events that opening it sends.
TEST_F(NoticeDialogsTest, EachNoticeOpensFromItsLayoutAndItsButtonDismisses) {
    struct Case {
        const char* name;
        std::function<kavren::DialogBase*()> show;
        const char* contentId;
        const char* button;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"network", [] { return kavren::show<zkui::NetworkErrorDialog>(); }, "network_error_content", "btn_ok", {}},
        {"storage", [] { return kavren::show<zkui::StorageFullDialog>(); }, "storage_full_content", "btn_ok",
         {"Storage_full_show"}},
        {"exit", [] { return kavren::show<zkui::ExitDialog>(); }, "exit_game_content", "btn_cancel", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The events are compared as a whole list, so those of the previous row have to go first.
        stats_test::clearSent();
        auto results = std::make_shared<std::vector<int>>();
        engine::RefPtr<kavren::DialogBase> dialog(c.show());
        ASSERT_NE(dialog, nullptr);
        dialog->setCallback([results](int code) { results->push_back(code); });
        ASSERT_NE(dialog->getContent(), nullptr);
        EXPECT_EQ(dialog->getContent()->getName(), c.contentId);
        EXPECT_EQ(eventNames(), c.events);
        tick(1);
        tapId(dialog.get(), c.button);
        EXPECT_TRUE(dialog->isDismissing());
        tick(1);
        EXPECT_EQ(dialog->getParent(), nullptr);
        // These buttons close the dialog without passing any code to the callback, unlike the OK
        // of the message box, which reports 0.
        EXPECT_TRUE(results->empty());
        // This matters for the exit row: its cancel button must close the dialog and leave the
        // director running.
        EXPECT_FALSE(director()->isEnded());
    }
    // The record was last cleared at the start of the exit row, so an empty record here also shows
    // that tapping cancel sent nothing.
    ASSERT_EQ(stats_test::sentTo("firebase").size(), 0u);
}

TEST_F(NoticeDialogsTest, StorageFullSendsItsEventWithoutParameters) {
    ASSERT_NE(kavren::show<zkui::StorageFullDialog>(), nullptr);
    auto sent = stats_test::sentTo("firebase");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "Storage_full_show");
    // Both missing parameters and an empty object are accepted; only a filled object fails.
    EXPECT_FALSE(sent[0].params.has_value() && !sent[0].params->empty());
}

TEST_F(NoticeDialogsTest, ExitDismissesByBackKeyOrOutsideTouchAndQuitEndsTheDirector) {
    // Way 0 presses the back key and way 1 touches near the corner, outside the content. Each way
    // gets a fresh dialog, since the first one is already dismissed.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        engine::RefPtr<zkui::ExitDialog> dialog(kavren::show<zkui::ExitDialog>());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isDismissOnBackKey());
        EXPECT_TRUE(dialog->isDismissOnTouchOutside());
        tick(1);
        if (way == 0) keyBack();
        else tap(engine::Vec2(5, 5));
        EXPECT_TRUE(dialog->isDismissing());
        tick(1);
    }
    engine::RefPtr<zkui::ExitDialog> dialog(kavren::show<zkui::ExitDialog>());
    tick(1);
    EXPECT_FALSE(director()->isEnded());
    tapId(dialog.get(), "btn_quit");
    // The director is checked after a short tick, which gives the quit time to take effect.
    tick(0.1f);
    EXPECT_TRUE(director()->isEnded());
}

class AdTrackingDialogTest : public KitDialogsTest {};

TEST_F(AdTrackingDialogTest, NeverReadyAndSendsNoRewards) {
    EXPECT_FALSE(AdTrackingDialog::isReady());
    bool called = false;
    // The callback is not merely delayed: the flag is a local variable, and it is read straight
    // after the call.
    AdTrackingDialog::sendRewardsIfNeed([&called] { called = true; });
    EXPECT_FALSE(called);
}

TEST_F(AdTrackingDialogTest, RecordsTheShowingConfirmsAndNoticesTheReturn) {
    // Starting from 3 shows that a showing adds to the stored count instead of setting it: the
    // setting and the att_times parameter both become 4.
    Settings::set(Settings::kAttShownCount, 3);
    engine::RefPtr<AdTrackingDialog> dialog(kavren::show<AdTrackingDialog>());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContent()->getName(), "ad_tracking_content");
    EXPECT_EQ(Settings::getInt(Settings::kAttShownCount, 0), 4);
    // The default of -1 cannot be mistaken for a day number, so a setting that was never written
    // would fail here.
    EXPECT_EQ(Settings::getInt(Settings::kAttShownDay, -1), zkui::todayDayNumber());
    EXPECT_EQ(paramsOf("ATT_Reward_show"), (json{{"att_times", 4}}));
    tick(1);

    comeToForeground();  // not from the settings: nothing
    tapId(dialog.get(), "btn_ok");
    // The tap stores the flag and marks the dialog as gone to the settings at once, while the
    // toast appears only after the next tick.
    EXPECT_TRUE(Settings::getBool(Settings::kAttSettingChanged, false));
    EXPECT_TRUE(dialog->hasGoneToSettings());
    EXPECT_TRUE(toastTexts().empty());
    tick(0.1f);
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{kavren::L_STR("AD_TRACKING_TOAST")}));
    // The first return after the tap uses up the mark, and the second return below finds it
    // cleared and does nothing. That is why the event list holds a single ATT_Reward_show_again.
    comeToForeground();
    EXPECT_FALSE(dialog->hasGoneToSettings());
    comeToForeground();
    tick(1);  // a button stays mute for a moment after a click
    tapId(dialog.get(), "btn_ok");
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"ATT_Reward_show", "ATT_Reward_sure", "ATT_Reward_show_again",
                                                      "ATT_Reward_sure_again"}));
    // Coming back is not a new showing, so the count sent with the second tap is still 4.
    EXPECT_EQ(paramsOf("ATT_Reward_sure_again"), (json{{"att_times", 4}}));
    tapId(dialog.get(), "btn_close");
    EXPECT_TRUE(dialog->isDismissing());
}

// Walking the list of names means a dialog added to it is covered here without a new test.
TEST_F(NoticeDialogsTest, EveryKitDialogOpensByName) {
    for (const std::string& name : zkui::kitDialogNames()) {
        SCOPED_TRACE(name);
        engine::RefPtr<kavren::DialogBase> dialog(zkui::showKitDialog(name));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getParent(), scene());
        EXPECT_NE(dialog->getContent(), nullptr);
        // Each dialog is taken off before the next opens, so they do not pile up on the scene.
        dialog->removeFromParent();
    }
    // An unknown name gives null and opens no dialog.
    EXPECT_EQ(zkui::showKitDialog("nope"), nullptr);
}

}  // namespace
}  // namespace kitdialogs_test
