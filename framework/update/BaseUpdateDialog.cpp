/*
 * Fills the widgets of a look from the server's update message and carries out the action of the
 * pressed button. bindMessage() puts all that a button needs into its callback, and runAction()
 * later reports the result through notifyCallback() before any dismissal.
 */
#include "framework/update/BaseUpdateDialog.h"

#include "bridge/Melvo.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/base/Json.h"
#include "framework/update/UpdateChecker.h"
#include "framework/widget/FlatButton.h"

namespace kavren {

bool BaseUpdateDialog::isOpenableLink(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    // Only the text before the first colon counts: "HTTPS:" passes as "https", while a text
    // without a colon is refused above.
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return scheme == "http" || scheme == "https" || scheme == "market";
}

void BaseUpdateDialog::bindMessage(const nlohmann::json& result) {
    const std::optional<int> id = UpdateCheckerImpl::messageId(result);
    if (engine::Label* title = getTitleLabel()) title->setString(opt<std::string>(result, "title", ""));
    if (engine::Label* message = getMessageLabel()) message->setString(opt<std::string>(result, "msg", ""));
    // value() throws on anything but an object, hence the test before it.
    const nlohmann::json buttons = result.is_object() ? result.value("buttons", nlohmann::json::array())
                                                      : nlohmann::json::array();
    _buttonCount = buttons.is_array() ? static_cast<int>(buttons.size()) : 0;
    for (int i = 0; i < _buttonCount; ++i) {
        FlatButton* button = getButton(i);
        // A look may have fewer buttons than the message; _buttonCount still counts the ones it
        // lacks.
        if (!button) continue;
        const nlohmann::json& element = buttons[static_cast<size_t>(i)];
        button->setText(opt<std::string>(element, "title", ""));
        // The callback holds copies, because `result` may be gone when the button is pressed: the
        // update checker destroys its message right after showing the dialog.
        button->setCallBack([this, action = opt<std::string>(element, "action", ""), element, id] {
            runAction(action, element, id);
        });
    }
    if (!_content) {
        updateLayout();
        return;
    }
    const float scaleX = _content->getScaleX(), scaleY = _content->getScaleY();
    // The layout is computed at scale 1 and the former scale is put back afterwards, so the sizes
    // do not depend on the scale the content had.
    _content->setScale(1);
    updateLayout();
    _content->setScaleX(scaleX);
    _content->setScaleY(scaleY);
}

void BaseUpdateDialog::runAction(const std::string& action, const nlohmann::json& button, std::optional<int> id) {
    if (action == "update") {
        melvo::openMarket();
        notifyCallback(kResultUpdate);
    } else if (action == "openUrl") {
        const std::string url = opt<std::string>(button, "url", "");
        if (isOpenableLink(url)) melvo::openLink(url);
        else engine::log(engine::LogLevel::Warn, "update: a link that is not http, https or market is not opened");
        notifyCallback(kResultOpenUrl);
        dismiss();
    } else if (action == "cancel") {
        notifyCallback(kResultCancel);
        dismiss();
    } else if (action == "skip") {
        // verifyResponse() compares this stored id with that of a later message and rejects an
        // equal one.
        if (id) engine::PreferenceStore::getInstance()->setIntegerForKey(UpdateCheckerImpl::kSkipKey, *id);
        notifyCallback(kResultSkip);
        dismiss();
    }
}

}  // namespace kavren
