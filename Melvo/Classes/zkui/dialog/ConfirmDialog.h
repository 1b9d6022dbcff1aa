#pragma once
// The kit's message box: a bold message over one OK button on a nine-slice box, made and shown
// through `ConfirmDialog::Builder`. The OK button reports 0 and dismisses; a dismissal by an
// outside touch (only after `setAutoCancel`) reports nothing. The box is 649 wide and at least
// 482 high (message height + 350 when taller); a title makes it grow. The dialog survives scene
// transitions. The OK button is the kit's big green UnifiedButton. Main thread only.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "framework/dialog/DialogBase.h"

namespace engine {
class Label;
}

namespace zkui {

class UnifiedButton;

class ConfirmDialog : public kavren::DialogBase {
public:
    static constexpr const char* kBoxFrame = "zkui/dialog/bg.png";
    static constexpr float kBoxWidth = 649;
    static constexpr float kMinBoxHeight = 482;
    static constexpr float kTitleMaxWidth = 578;
    static constexpr int kZOrder = 500;

    class Builder {
    public:
        // Creates and initialises the dialog, not shown.
        explicit Builder(const std::string& message);

        Builder& setTitle(const std::string& title);
        Builder& setButtonText(const std::string& text);
        Builder& setAutoCancel();
        Builder& setCallback(const std::function<void(int)>& callback);
        // On the current scene at z 500; null, nothing shown, without one.
        ConfirmDialog* show();

        ConfirmDialog* getDialog() const { return _dialog.get(); }

    private:
        engine::RefPtr<ConfirmDialog> _dialog;
    };

    // max(482, messageHeight + 350).
    static float boxHeightFor(float messageHeight);

    std::string getDescription() const override { return "ConfirmDialog"; }

    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using kavren::DialogBase::init;

public:
    bool init(const std::string& message);
    void makeContent() override;

    // Grows the box by (title height - 10) and puts the title at its middle top.
    void setTitle(const std::string& title);
    void setButtonText(const std::string& text);
    void setAutoCancel() { _dismissOnTouchOutside = true; }

    const std::string& getMessage() const { return _message; }
    engine::Label* getMessageLabel() const { return _messageLabel; }
    engine::Label* getTitleLabel() const { return _titleLabel; }
    UnifiedButton* getOkButton() const { return _okButton; }

private:
    std::string _message;
    engine::Label* _messageLabel = nullptr;
    engine::Label* _titleLabel = nullptr;
    UnifiedButton* _okButton = nullptr;
};

}  // namespace zkui
