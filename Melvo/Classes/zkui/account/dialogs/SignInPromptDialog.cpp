/*
 * Fills the sign-in invitation from its layout, then restacks the nodes by their real heights, so
 * that text of any length moves what stands above it and resizes the content. The buttons dismiss
 * the dialog and report the tap; the sign-in one opens SignInDialog first.
 */
#include "Melvo/Classes/zkui/account/dialogs/SignInPromptDialog.h"

#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInDialog.h"
#include "framework/base/GameLinks.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/widget/FlatButton.h"

namespace zkui {

void SignInPromptDialog::makeContent() {
    _content = makeDialogLayout(kLayout, nlohmann::json::object());
    if (!_content) return;
    // Listed from the bottom up. Four nodes take five gaps; the last, 39, is the space above the
    // title.
    layoutContent({kavren::findChildById(_content, "btn_sign"), kavren::findChildById(_content, "label_desc"),
                   kavren::findChildById(_content, "icon_cloud"), kavren::findChildById(_content, "label_title")},
                  {78, 65, 30, 67, 39});
    // Placed after the stacking, which sets the content height that a top margin depends on.
    if (kavren::FlatButton* close = onButtonClick(_content, "btn_close", [this] {
            dismiss();
            kavren::sendEvent("Sign_in_prompt_close");
        }))
        kavren::Align(close).topMargin(kCloseTopMargin);
    onButtonClick(_content, "btn_sign", [this] {
        kavren::show<SignInDialog>();
        dismiss();
        kavren::sendEvent("Sign_in_prompt_click");
    });
    kavren::sendEvent("Sign_in_prompt_show");
}

void SignInPromptDialog::layoutContent(const std::vector<engine::Node*>& nodes, const std::vector<float>& gaps) {
    if (!_content) return;
    auto gap = [&gaps](size_t i) { return i < gaps.size() ? gaps[i] : 0.0f; };
    float y = gap(0);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (engine::Node* node = nodes[i]) {
            const float height = node->getContentSize().height * node->getScaleY();
            node->setPositionY(y + node->getAnchorPoint().y * height);
            y += height;
        }
        // Added for a null node too. With gaps 78, 65, 30 and heights 100 and 50, the nodes start
        // at 78 and 243 and the content is 323 high; were the second null, it would be 273.
        y += gap(i + 1);
    }
    _content->setContentSize(engine::Size(_content->getContentSize().width, y));
}

}  // namespace zkui
