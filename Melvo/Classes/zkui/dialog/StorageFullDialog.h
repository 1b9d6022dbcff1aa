#pragma once
// The full-storage notice the level loaders show: "layout/dialog/storage_full_dialog.xml",
// "btn_ok" dismisses; building it sends "Storage_full_show". No result. Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

namespace zkui {

class StorageFullDialog : public kavren::DialogBase {
public:
    static constexpr const char* kLayout = "layout/dialog/storage_full_dialog.xml";
    static constexpr const char* kShowEvent = "Storage_full_show";

    std::string getDescription() const override { return "StorageFullDialog"; }
    void makeContent() override;
};

}  // namespace zkui
