#pragma once
// The provider choice: a description over one button per provider the platform offers (Google
// and Facebook; Apple only where the store says it is supported), with "btn_close" to leave. A
// button starts that provider's sign-in in the account store; the dialog stays open until the
// store reports an account that is no longer a guest, then closes itself. The layout's "height"
// parameter grows with the buttons and the description. Opened with
// `kavren::show<zkui::SignInDialog>()` (no enter delay). Main thread only.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Melvo/Classes/zkui/account/AccountInfo.h"
#include "Melvo/Classes/zkui/account/dialogs/AccountListenerDialog.h"

namespace engine {
class Label;
}

namespace kavren {
class FlatButton;
}

namespace zkui {

class SignInDialog : public AccountListenerDialog {
public:
    static constexpr const char* kLayout = "zkui/layout/dialog/sign_in_dialog.xml";
    static constexpr const char* kDescLabelId = "label_desc";
    static constexpr float kButtonWidth = 585;
    static constexpr float kButtonHeight = 143;
    static constexpr float kDescWidth = 370;
    static constexpr float kDescTopMargin = 258;

    // The layout's "height": 356 + 38 (n - 1) + n h + the description's height.
    static float layoutHeight(int buttonCount, float buttonHeight, float labelHeight);
    // {"height": layoutHeight(...) printed with "%f"}.
    static nlohmann::json layoutParams(int buttonCount, float buttonHeight, float labelHeight);
    // Layout id of a provider's button: "btn_google", "btn_facebook", "btn_apple"; "" otherwise.
    static std::string buttonId(int type);

    std::string getDescription() const override { return "SignInDialog"; }

    void makeContent() override;
    // One provider button (type 1 Facebook, 2 Apple, 3 Google) whose tap signs in with that
    // provider; null for any other type. Added to no parent.
    kavren::FlatButton* makeButton(int type);
    // Closes the dialog once the account is no longer a guest.
    void onAccountChanged() override;

    // The provider buttons in the order they were made (Google, Facebook, then Apple).
    const std::vector<kavren::FlatButton*>& getButtons() const { return _buttons; }
    engine::Label* getDescLabel() const { return _descLabel; }

private:
    // Plain pointers: the content owns the nodes.
    std::vector<kavren::FlatButton*> _buttons;
    engine::Label* _descLabel = nullptr;
};

}  // namespace zkui
