#pragma once
// The outcome notice of a sign-in or a deletion: the success layout for result 0, the failure
// layout for any other result, each with one "btn_ok" that dismisses it. The account store shows
// it on the current scene: `kavren::show<zkui::SignInResultDialog>(zkui::SignInResultDialog::kFailure)`
// (null, with nothing shown, when no scene runs). Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

namespace zkui {

class SignInResultDialog : public kavren::DialogBase {
public:
    enum Result : int { kSuccess = 0, kFailure = 1 };

    static constexpr const char* kSuccessLayout = "zkui/layout/dialog/sign_success_dialog.xml";
    static constexpr const char* kFailureLayout = "zkui/layout/dialog/sign_fail_dialog.xml";

    std::string getDescription() const override { return "SignInResultDialog"; }

    // Stores the result, then the base init with no enter delay.
    bool init(int result);
    void makeContent() override;

    int getResult() const { return _result; }
    // The layout file this dialog's result builds.
    const char* getLayoutFile() const { return _result == kSuccess ? kSuccessLayout : kFailureLayout; }

private:
    using DialogBase::init;

    int _result = kSuccess;
};

}  // namespace zkui
