#pragma once
// The no-connection notice: "zkui/layout/dialog/network_error.xml", "btn_ok" dismisses; no result.
// Shown with `kavren::show<NetworkErrorDialog>()`. Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

namespace zkui {

class NetworkErrorDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "zkui/layout/dialog/network_error.xml";

    std::string getDescription() const override { return "NetworkErrorDialog"; }
    void makeContent() override;
};

}  // namespace zkui
