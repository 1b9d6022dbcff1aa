/*
 * Stands in for the game behind the feedback form, so that a test can run the form without real
 * dialogs. The getters return constants or public fields, which a test may change before the form
 * reads them. The show methods display nothing and append a short word to one shared list, so a
 * test can check both which messages were asked for and in what order.
 */
#pragma once
// A feedback helper with fixed answers that records what the form asked it to show.
#include <string>
#include <vector>

#include "framework/feedback/FeedbackHelperBase.h"

namespace kavren::test {

class FakeFeedbackHelper : public FeedbackHelperBase {
public:
    std::string getAddPictureButtonXml() override { return addPictureXml; }
    int getBgOpacity() override { return 217; }
    std::string getDialogXml() override { return dialogXml; }
    std::string getDialogItemXml() override { return "layout/feedback/feedback_item.xml"; }
    // Builds the display texts from the options in the same order, so an index means the same
    // option in both lists. The prefix makes text and option differ: "Others" becomes "text of
    // Others", and a mix-up shows.
    std::vector<std::string> getLSTROptions() override {
        std::vector<std::string> texts;
        for (const auto& option : options) texts.push_back("text of " + option);
        return texts;
    }
    // Returns the field itself, so the reference reflects later changes and is valid only as long
    // as the helper lives.
    const std::vector<std::string>& getOptions() override { return options; }
    std::string getPictureItemXml() override { return "layout/feedback/feedback_picture_item.xml"; }
    std::string getOtherInfor() override { return "other"; }
    std::string getValueProperties() override { return "lt_ad_value:0.012500;lt_ad_top30:3"; }
    // Pairs are written as name:value and separated by semicolons. This string also ends in one,
    // while the value and time strings do not.
    std::string getStatusProperties() override { return "max_lv:56;coin_count:200;lt_coin_use:300;lt_hint_use:4;"; }
    std::string getTimeProperties() override { return "streak_login_days:2;max_streak_login_days:5;lt_login_days:9"; }
    int isAdsRemoved() override { return 1; }
    int isSubscriptionActive() override { return 0; }
    void showErrorNoOption() override { shown.push_back("no option"); }
    void showErrorNoPermission() override { shown.push_back("no permission"); }
    void showErrorNoEmail() override { shown.push_back("no email"); }
    void showThanks() override { shown.push_back("thanks"); }
    std::string getApiKey() override { return apiKey; }
    std::string getToken() override { return "session-token-of-the-game"; }
    std::string getFirstInstallVersion() override { return "1.0.0"; }
    void showLoadingLayer(bool show) override { shown.push_back(show ? "loading" : "loading gone"); }

    // Sets the limit kept in the base class, letting a test reach it with few pictures.
    void setMaxPictures(int count) { _maxAttachedPictureCount = count; }

    std::vector<std::string> options = {"Too many ads", "Crash/Freeze/Bugs", "Difficult to play", "Others"};
    std::string addPictureXml = "layout/feedback/feedback_add_picture_btn.xml";
    std::string dialogXml = "layout/feedback/feedback_dialog.xml";
    std::string apiKey = "0123456789abcdef";
    std::vector<std::string> shown;
};

}  // namespace kavren::test
