/*
 * Builds the notice from its layout and, if that succeeds, wires its button to close it.
 */
#include "Classes/ComingSoonDialog.h"

#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"

void ComingSoonDialog::makeContent() {
    _bgOpacity = kDimmerOpacity;
    _content = zkui::makeDialogLayout(kLayout, nlohmann::json::object());
    if (_content) zkui::onButtonClick(_content, "btn_ok", [this] { dismiss(); });
}
