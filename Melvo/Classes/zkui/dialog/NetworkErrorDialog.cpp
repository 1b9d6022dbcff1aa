/*
 * Takes its whole content from makeNoticeContent, with the default button "btn_ok".
 */
#include "Melvo/Classes/zkui/dialog/NetworkErrorDialog.h"

#include "Melvo/Classes/zkui/dialog/KitDialogs.h"

namespace zkui {

void NetworkErrorDialog::makeContent() { _content = makeNoticeContent(this, kLayout); }

}  // namespace zkui
