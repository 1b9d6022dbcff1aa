/*
 * Turns kit layouts into dialog content, attaches click handlers to their buttons and formats
 * numbers for layout parameters; a failed build or lookup logs a warning and hands null back,
 * leaving the caller to decide how to go on.
 */
#include "Melvo/Classes/zkui/account/dialogs/DialogLayout.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/widget/FlatButton.h"

namespace zkui {

engine::Node* makeDialogLayout(const std::string& path, const nlohmann::json& params) {
    engine::Node* root = kavren::makeNodeWithXml(nullptr, path, params);
    if (!root) engine::logf(engine::LogLevel::Warn, "account dialog: layout \"%s\" did not build", path.c_str());
    return root;
}

kavren::FlatButton* onButtonClick(engine::Node* root, const std::string& id, std::function<void()> onClick) {
    auto* button = kavren::findChildById<kavren::FlatButton>(root, id);
    if (!button) {
        engine::logf(engine::LogLevel::Warn, "account dialog: no button \"%s\"", id.c_str());
        return nullptr;
    }
    button->setCallBack(std::move(onClick));
    return button;
}

std::string layoutNumber(float value) {
    // Room for the longest finite float: sign, 39 digits, point, six decimals and the terminator
    // take 48 bytes.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

}  // namespace zkui
