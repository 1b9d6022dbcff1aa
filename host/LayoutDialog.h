#pragma once
// The host's test dialog: a modal dialog whose content is a layout file, or a small built-in
// card ("A test dialog") when no file is named. It dismisses on a touch outside the content, on
// the back keys and by its close button, like the game's dialogs. Shown with
// kavren::show<LayoutDialog>(layout, params, &error). Main thread.
#include <string>

#include "engine/base/Ref.h"
#include "framework/dialog/DialogBase.h"

namespace host {

class LayoutDialog : public kavren::DialogBase {
public:
    // The built-in content, centred on the screen.
    static constexpr const char* kBuiltInLayout =
        R"(<Container id="test_dialog" size="600,360" anchor="0.5,0.5" align="center">)"
        R"(<Scale9 id="test_dialog_bg" src="dialog/bg.png" rect="30,30,10,10" size="600,360" anchor="0.5,0.5" align="center"/>)"
        R"(<Label id="test_dialog_text" text="A test dialog" textSize="40" color="#333333" anchor="0.5,0.5" align="center"/>)"
        R"(</Container>)";

    using kavren::DialogBase::init;
    // `layout` "" takes the built-in content. False, with `*error` set when `error` is not null,
    // when the layout does not build; nothing is shown then.
    bool init(const std::string& layout, const std::string& params, std::string* error);
    std::string getDescription() const override { return "LayoutDialog"; }
    void makeContent() override;

    // "" for the built-in content.
    const std::string& getLayout() const { return _layout; }

private:
    std::string _layout;
    engine::RefPtr<engine::Node> _made;  // built before the base's init, handed over in makeContent
};

}  // namespace host
