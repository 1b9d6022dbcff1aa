#pragma once
// The two-step deletion confirmation. Step 0 asks first; its yes button replaces it by step 2,
// whose yes button asks the account store to delete the account (behind the store's loading
// overlay). A failed deletion shows the failure notice over step 2; a successful one signs out
// and the game's screens restart. "btn_cancel" and a touch released outside the content close
// either step. Opened with `kavren::show<zkui::DeleteAccountDialog>(zkui::DeleteAccountDialog::kFirstConfirm)`;
// any step other than 0 and 2 makes no dialog (init returns false). Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "framework/dialog/DialogBase.h"

namespace engine {
class Label;
}

namespace zkui {

class DeleteAccountDialog : public kavren::DialogBase {
public:
    enum DeleteProcess : int { kFirstConfirm = 0, kLastConfirm = 2 };

    static constexpr const char* kLayout = "zkui/layout/dialog/delete_account_dialog.xml";
    static constexpr const char* kTitleLabelId = "label_delete_title";
    static constexpr const char* kTextLabelId = "label_delete_desc";
    static constexpr float kTextWidth = 555;
    static constexpr float kTitleTopMargin = 66;
    static constexpr float kTitleTextGap = 52;

    // {"height": title + text + 509 printed with "%f", "yes_title": L_STR("MELVO_YES")}.
    static nlohmann::json layoutParams(float titleHeight, float textHeight);

    std::string getDescription() const override { return "DeleteAccountDialog"; }

    // Stores the step, then the base init with no enter delay; false for an unknown step.
    bool init(int process);
    void makeContent() override;

    // The step's title and text from the string tables.
    std::string getDeleteTitle() const;
    std::string getDeleteContext() const;
    // The yes button: step 0 opens step 2 and closes itself; step 2 deletes the account.
    void handleProcess();

    int getDeleteProcess() const { return _process; }
    engine::Label* getTitleLabel() const { return _title; }
    engine::Label* getTextLabel() const { return _text; }

private:
    using DialogBase::init;

    int _process = kFirstConfirm;
    // Plain pointers: the content owns the labels.
    engine::Label* _title = nullptr;
    engine::Label* _text = nullptr;
};

}  // namespace zkui
