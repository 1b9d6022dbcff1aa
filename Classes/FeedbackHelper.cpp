/*
 * Supplies the feedback form with layout paths, option texts, notices and a summary of the
 * player's figures. The three property getters read the ad, prop, user and settings stores anew at
 * each call and join the values as key:value pairs separated by semicolons. Only the helper itself
 * and the fixed option list are kept between calls.
 */
#include "Classes/FeedbackHelper.h"

#include <cstdio>

#include "Classes/AccountStore.h"
#include "Classes/Settings.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/data/DataStores.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "bridge/MelvoAds.h"
#include "engine/media/SpriteFrameCache.h"
#include "framework/base/KavrenConstants.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/LoadingLayer.h"
#include "framework/widget/Toast.h"

namespace {

constexpr const char* kCoins = "coins";
// The option rows' check box takes its pictures from the frame cache.
constexpr const char* kFeedbackSheet = "feedback/feedback.plist";
constexpr const char* kCheckBoxFrame = "feedback/checkbox_bg.png";

// Shared by the four notices, so they appear at the same place; the text is looked up at each
// call.
void toast(const char* key) { kavren::Toast::show(kavren::L_STR(key), engine::Vec2(0, 240)); }

}  // namespace

FeedbackHelper* FeedbackHelper::shared() {
    // Held by pointer and never deleted, so it remains usable even while other statics are
    // destroyed at exit.
    static FeedbackHelper* helper = new FeedbackHelper();
    return helper;
}

std::string FeedbackHelper::getAddPictureButtonXml() { return "layout/feedback/feedback_add_picture_btn.xml"; }
int FeedbackHelper::getBgOpacity() { return 217; }
std::string FeedbackHelper::getDialogXml() { return "layout/feedback/feedback_dialog.xml"; }
std::string FeedbackHelper::getDialogItemXml() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Asking for the path also makes sure the row's pictures are loaded. One frame stands for the
    // whole sheet: if it is cached the file is not read again, and if the cache has been emptied
    // the sheet is reloaded.
    if (!frames->getSpriteFrameByName(kCheckBoxFrame)) frames->addSpriteFramesWithFile(kFeedbackSheet);
    return "layout/feedback/feedback_item.xml";
}

std::vector<std::string> FeedbackHelper::getLSTROptions() {
    return {kavren::L_STR("MELVO_FEED_BACK_OPTION_1"), kavren::L_STR("MELVO_FEED_BACK_OPTION_2"),
            kavren::L_STR("MELVO_FEED_BACK_OPTION_3"), kavren::L_STR("MELVO_FEED_BACK_OPTION_4")};
}

// Plain English whatever the app's language, unlike getLSTROptions, which looks its texts up. Both
// lists have four entries, so change them together. The list is static because a reference to it
// is returned.
const std::vector<std::string>& FeedbackHelper::getOptions() {
    static const std::vector<std::string> options = {"Too many ads", "Crash/Freeze/Bugs", "Difficult to play",
                                                     "Others"};
    return options;
}

std::string FeedbackHelper::getPictureItemXml() { return "layout/feedback/feedback_picture_item.xml"; }
std::string FeedbackHelper::getOtherInfor() { return ""; }

std::string FeedbackHelper::getValueProperties() {
    char value[64];
    // Writes at most 63 characters and a terminator; a longer number would be cut, not overrun the
    // buffer. A value of 1.5 with a count of 3 gives "lt_ad_value:1.500000;lt_ad_top30:3".
    std::snprintf(value, sizeof value, "%f", melvo::getAdLTV());
    return std::string("lt_ad_value:") + value + ";lt_ad_top30:" + std::to_string(melvo::getAdTop30Count());
}

std::string FeedbackHelper::getStatusProperties() {
    // Both figures stay 0 when there is no store, so a 0 in the summary can mean either no coins
    // or no store.
    int coins = 0;
    int coinsUsed = 0;
    if (zkui::DataStores* stores = zkui::DataStores::getDefault()) {
        if (zkui::PropStore* props = stores->getPropStore()) {
            coins = props->get(kCoins);
            coinsUsed = props->getTotalUsed(kCoins);
        }
    }
    UserData* user = UserData::shared();
    // Level 12 with 200 coins, 50 spent and 3 hints gives
    // "max_lv:12;coin_count:200;lt_coin_use:50;lt_hint_use:3;". This string ends in a semicolon;
    // the other two property strings do not.
    return "max_lv:" + std::to_string(user->getCurrentLevel()) + ";coin_count:" + std::to_string(coins) +
           ";lt_coin_use:" + std::to_string(coinsUsed) + ";lt_hint_use:" + std::to_string(user->getHintUsed()) + ";";
}

std::string FeedbackHelper::getTimeProperties() {
    // Each counter passes 0 as its fallback, so a player without stored login data still gets all
    // three keys.
    return "streak_login_days:" + std::to_string(Settings::getInt(Settings::kStreakLoginDays, 0)) +
           ";max_streak_login_days:" + std::to_string(Settings::getInt(Settings::kMaxStreakLoginDays, 0)) +
           ";lt_login_days:" + std::to_string(Settings::getInt(Settings::kLoginDays, 0));
}

int FeedbackHelper::isAdsRemoved() { return 0; }
int FeedbackHelper::isSubscriptionActive() { return 0; }
void FeedbackHelper::showErrorNoOption() { toast("MELVO_FEED_BACK_NO_OPTION"); }
void FeedbackHelper::showErrorNoPermission() { toast("MELVO_FEED_BACK_NO_PERMISSION"); }
void FeedbackHelper::showErrorNoEmail() { toast("MELVO_FEED_BACK_EMAIL_PLACE_HOLDER"); }
void FeedbackHelper::showThanks() { toast("MELVO_FEED_BACK_THANKS"); }
std::string FeedbackHelper::getApiKey() { return kavren::kFeedbackApiKey; }
std::string FeedbackHelper::getToken() { return AccountStore::shared()->getToken(); }
std::string FeedbackHelper::getFirstInstallVersion() { return Settings::getString(Settings::kFirstInstallVersion); }

// The helper keeps no handle on the layer; showing and dismissing are both static calls.
void FeedbackHelper::showLoadingLayer(bool show) {
    if (show)
        kavren::exp::LoadingLayer::show("", 0);
    else
        kavren::exp::LoadingLayer::dismiss();
}
