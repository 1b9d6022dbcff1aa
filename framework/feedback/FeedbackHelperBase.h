#pragma once
// What the game gives the feedback form and the rate dialog: layout files, the feedback options,
// the texts that describe the player, the toasts on errors and success, the upload service's app
// key and the loading overlay. The game has one implementation that lives for the process.
// Main thread.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kavren {

class FeedbackHelperBase {
public:
    virtual ~FeedbackHelperBase() = default;

    // Layout of the add-picture button; "" turns picture attachment off.
    virtual std::string getAddPictureButtonXml() = 0;
    // Opacity of the form's dimmer, 0-255.
    virtual int getBgOpacity() = 0;
    virtual std::string getDialogXml() = 0;
    virtual std::string getDialogItemXml() = 0;
    // Texts of the option rows: same length and order as getOptions().
    virtual std::vector<std::string> getLSTROptions() = 0;
    // The option values the message carries (never localised).
    virtual const std::vector<std::string>& getOptions() = 0;
    virtual std::string getPictureItemXml() = 0;
    // Message fields "other_infor", "value", the tail of "status" and "time_user".
    virtual std::string getOtherInfor() = 0;
    virtual std::string getValueProperties() = 0;
    virtual std::string getStatusProperties() = 0;
    virtual std::string getTimeProperties() = 0;
    // Message fields "shield_ad" and "subscribe".
    virtual int isAdsRemoved() = 0;
    virtual int isSubscriptionActive() = 0;
    virtual void showErrorNoOption() = 0;
    virtual void showErrorNoPermission() = 0;
    virtual void showErrorNoEmail() = 0;
    virtual void showThanks() = 0;
    // The app's key for the upload-token request. Never logged.
    virtual std::string getApiKey() = 0;
    // The player's session token for the game's own API; never sent to the feedback services.
    virtual std::string getToken() = 0;
    // Message field "installversion".
    virtual std::string getFirstInstallVersion() = 0;
    // True shows the blocking loading overlay, false dismisses it.
    virtual void showLoadingLayer(bool show) = 0;
    // Layout parameters of the form and its option rows.
    virtual nlohmann::json getSkinConfig() { return nullptr; }
    virtual int getMaxAttachedPictureCount() { return _maxAttachedPictureCount; }

protected:
    int _maxAttachedPictureCount = 3;
};

}  // namespace kavren
