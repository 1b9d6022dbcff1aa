#include "Melvo/Classes/zkui/dialog/ExitDialog.h"

#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"
#include "Melvo/Classes/zkui/dialog/KitDialogs.h"
#include "engine/base/Director.h"

namespace zkui {

void ExitDialog::makeContent() {
    // The base's init clears both flags before it builds the content.
    _dismissOnTouchOutside = true;
    _dismissOnBackKey = true;
    _content = makeNoticeContent(this, kLayout, "btn_cancel");
    onButtonClick(_content, "btn_quit", [] { engine::Director::getInstance()->end(); });
}

}  // namespace zkui
