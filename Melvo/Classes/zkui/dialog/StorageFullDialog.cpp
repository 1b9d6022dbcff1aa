/*
 * Builds the shared notice body, then sends the show event once for each build.
 */
#include "Melvo/Classes/zkui/dialog/StorageFullDialog.h"

#include "Melvo/Classes/zkui/dialog/KitDialogs.h"
#include "framework/base/GameLinks.h"

namespace zkui {

void StorageFullDialog::makeContent() {
    _content = makeNoticeContent(this, kLayout);
    kavren::sendEvent(kShowEvent);
}

}  // namespace zkui
