/*
 * Builds a dialog's content before the dialog itself: init keeps the finished node in _made, and
 * only then runs the base's init, whose content step is makeContent.
 */
#include "host/LayoutDialog.h"

#include <nlohmann/json.hpp>

#include "framework/layout/NodeMaker.h"
#include "host/LayoutScreen.h"

namespace host {

bool LayoutDialog::init(const std::string& layout, const std::string& params, std::string* error) {
    // The content is built first so that a layout that fails leaves no half-made dialog behind.
    if (layout.empty()) {
        _made = kavren::makeNodeWithXmlData(nullptr, kBuiltInLayout, nlohmann::json::object());
        if (!_made && error) *error = "the built-in test dialog does not build";
    } else {
        LayoutScreen screen = buildLayoutScreen(nullptr, layout, params);
        _made = screen.root;
        if (!_made && error) *error = screen.error;
    }
    if (!_made) return false;
    _layout = layout;
    if (!DialogBase::init(0.0f)) return false;
    _dismissOnTouchOutside = true;
    _dismissOnBackKey = true;
    createCloseBtn();
    return true;
}

void LayoutDialog::makeContent() {
    _content = _made.get();
    // The release comes after the handover, since get() would give null once _made has let go.
    _made.reset();
}

}  // namespace host
