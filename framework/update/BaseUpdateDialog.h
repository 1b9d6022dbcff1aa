#pragma once
// The update notice's dialog as the update checker shows it: the message binding and the look's
// labels and buttons come with the update notice itself. Until then a plain dialog. Main thread.
#include "framework/dialog/DialogBase.h"

namespace kavren {

class BaseUpdateDialog : public DialogBase {
public:
    std::string getDescription() const override { return "BaseUpdateDialog"; }
};

}  // namespace kavren
