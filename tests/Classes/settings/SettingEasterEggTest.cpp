// The settings page arms the easter egg on its version label a little after it is built, once
// per page: ten taps on the label open the egg, and a new page arms it anew with a fresh count.
#include <algorithm>

#include "Classes/SettingDialog.h"
#include "framework/easteregg/EasterEggDialog.h"
#include "framework/easteregg/EasterEggTrigger.h"
#include "tests/Classes/settings/SettingsFixture.h"

namespace settings_test {
namespace {

using kavren::EasterEggDetector;

class SettingEasterEggTest : public SettingsTest {
protected:
    SettingDialog* openSettings() {
        SettingDialog* settings = kavren::show<SettingDialog>(SettingDialog::kRouterHome);
        EXPECT_NE(settings, nullptr);
        tick(1);
        return settings;
    }
    void tapVersion(SettingDialog* settings, int times) {
        for (int i = 0; i < times; ++i) {
            tapId(settings, "version");
            tick(0.2f);
        }
    }
};

TEST_F(SettingEasterEggTest, TenTapsOnTheVersionOpenTheEggAndANewPageArmsItAnew) {
    SettingDialog* first = openSettings();
    ASSERT_NE(EasterEggDetector::current(), nullptr);
    EXPECT_EQ(EasterEggDetector::current()->getTarget(), findChildById(first->getContent(), "version"));
    EXPECT_EQ(EasterEggDetector::threshold, 10);
    tapVersion(first, 6);
    EXPECT_EQ(EasterEggDetector::current()->getCount(), 6);

    first->dismiss();
    tick(2);
    EXPECT_EQ(EasterEggDetector::current(), nullptr);

    SettingDialog* second = openSettings();
    ASSERT_NE(EasterEggDetector::current(), nullptr);
    EXPECT_EQ(EasterEggDetector::current()->getCount(), 0);
    tapVersion(second, 9);
    EXPECT_TRUE(dialogsOnScene<kavren::EasterEggDialog>().empty());
    tapVersion(second, 1);
    EXPECT_EQ(dialogsOnScene<kavren::EasterEggDialog>().size(), 1u);
    const auto sent = stats_test::sentTo("firebase");
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const stats_test::Sent& event) { return event.name == "Easter_egg_shown"; }));
}

TEST_F(SettingEasterEggTest, TheEggWaitsForItsTimer) {
    SettingDialog* settings = kavren::show<SettingDialog>(SettingDialog::kRouterHome);
    ASSERT_NE(settings, nullptr);
    tick(0.3f);
    EXPECT_EQ(EasterEggDetector::current(), nullptr);
    tick(0.15f);
    EXPECT_NE(EasterEggDetector::current(), nullptr);
}

}  // namespace
}  // namespace settings_test
