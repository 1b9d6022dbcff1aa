#pragma once
// The game's side of the feedback form and the rate dialog: the one helper the settings dialog and
// the level-complete dialog give them. Created on first use (three pictures at most), never
// destroyed. Main thread.
#include <string>
#include <vector>

#include "framework/feedback/FeedbackHelperBase.h"

class FeedbackHelper : public kavren::FeedbackHelperBase {
public:
    static FeedbackHelper* shared();

    std::string getAddPictureButtonXml() override;
    int getBgOpacity() override;
    std::string getDialogXml() override;
    std::string getDialogItemXml() override;
    std::vector<std::string> getLSTROptions() override;
    const std::vector<std::string>& getOptions() override;
    std::string getPictureItemXml() override;
    std::string getOtherInfor() override;
    // "lt_ad_value:<lifetime ad value, six decimals>;lt_ad_top30:<count>"
    std::string getValueProperties() override;
    // "max_lv:<level>;coin_count:<coins>;lt_coin_use:<coins spent>;lt_hint_use:<hints>;"
    std::string getStatusProperties() override;
    // "streak_login_days:<n>;max_streak_login_days:<n>;lt_login_days:<n>"
    std::string getTimeProperties() override;
    int isAdsRemoved() override;
    int isSubscriptionActive() override;
    void showErrorNoOption() override;
    void showErrorNoPermission() override;
    void showErrorNoEmail() override;
    void showThanks() override;
    std::string getApiKey() override;
    std::string getToken() override;
    std::string getFirstInstallVersion() override;
    void showLoadingLayer(bool show) override;

private:
    FeedbackHelper() = default;
};
