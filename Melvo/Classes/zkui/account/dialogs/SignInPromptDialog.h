#pragma once
// The cloud-save invitation the level-complete screen shows a guest: a title, a cloud icon, a
// description and a sign-in button stacked from the bottom up, and "btn_close" near the top.
// The sign-in button opens the provider choice (zkui::SignInDialog) and closes the invitation.
// Analytics: "Sign_in_prompt_show" once, when the content is made; "Sign_in_prompt_click" and
// "Sign_in_prompt_close" on the buttons. Opened with `kavren::show<zkui::SignInPromptDialog>()`
// (no enter delay). Main thread only.
#include <string>
#include <vector>

#include "framework/dialog/DialogBase.h"

namespace zkui {

class SignInPromptDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "zkui/layout/dialog/sign_in_prompt_dialog.xml";
    static constexpr float kCloseTopMargin = 30;

    std::string getDescription() const override { return "SignInPromptDialog"; }

    void makeContent() override;
    // Stacks `nodes` bottom-up in the content: the first node's bottom edge stands gaps[0] above
    // the content's bottom, each next one gaps[i] above the one before, and the content's height
    // becomes the top of the last node plus the last gap (its width stays). x positions stay. A
    // null node takes no room; a missing gap counts as 0. Nothing happens without content.
    void layoutContent(const std::vector<engine::Node*>& nodes, const std::vector<float>& gaps);
};

}  // namespace zkui
