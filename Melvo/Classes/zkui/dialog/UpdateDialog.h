#pragma once
// The kit's look of the update notice. Until the notice is built it has no content of its own.
// Main thread.
#include "framework/update/BaseUpdateDialog.h"

namespace zkui {

class UpdateDialog : public kavren::BaseUpdateDialog {
public:
    std::string getDescription() const override { return "UpdateDialog"; }
};

}  // namespace zkui
