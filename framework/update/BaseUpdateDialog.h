#pragma once
// The update notice's dialog as the update checker shows it: `bindMessage` fills the look's title
// and message labels and its buttons from the server's message, each button acting by its
// "action": "update" opens the store page and stays (result 0), "openUrl" opens the button's
// "url" (result 1), "cancel" (2) and "skip" (3, the message's id kept as skipped) dismiss; any
// other action does nothing. Only http, https and market links are opened; another link is
// logged and not opened, the dialog still reports 1 and closes. A message without an "id" is not
// remembered by "skip". Neither a touch outside nor the back key closes it. The look supplies the
// labels, buttons and layout; the base has none. Main thread.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/dialog/DialogBase.h"

namespace engine {
class Label;
}

namespace kavren {

class FlatButton;

class BaseUpdateDialog : public DialogBase {
public:
    enum Result : int { kResultUpdate = 0, kResultOpenUrl = 1, kResultCancel = 2, kResultSkip = 3 };

    std::string getDescription() const override { return "BaseUpdateDialog"; }

    // Whether a button may open `url`: an http, https or market link (scheme in any case).
    static bool isOpenableLink(const std::string& url);

    virtual void bindMessage(const nlohmann::json& result);
    virtual engine::Label* getTitleLabel() { return nullptr; }
    virtual engine::Label* getMessageLabel() { return nullptr; }
    virtual FlatButton* getButton(int /*index*/) { return nullptr; }
    virtual void updateLayout() {}

    int getButtonCount() const { return _buttonCount; }

protected:
    // What a button of `action` does for the message `id`.
    void runAction(const std::string& action, const nlohmann::json& button, std::optional<int> id);

    int _buttonCount = 0;
};

}  // namespace kavren
