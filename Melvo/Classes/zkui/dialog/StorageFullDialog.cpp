#include "Melvo/Classes/zkui/dialog/StorageFullDialog.h"

#include "Classes/Stats.h"
#include "Melvo/Classes/zkui/dialog/KitDialogs.h"

namespace zkui {

void StorageFullDialog::makeContent() {
    _content = makeNoticeContent(this, kLayout);
    Stats::onEvent(kShowEvent);
}

}  // namespace zkui
