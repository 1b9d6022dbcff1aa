#pragma once
// Small helpers the account dialogs share: building a kit layout as a dialog's content, wiring a
// layout button to a click handler, and printing a number for a layout parameter. Main thread.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace kavren {
class FlatButton;
}

namespace zkui {

// The layout `path` built with `params` and added to no parent (autoreleased: the caller keeps
// it); null, logged, when the file is missing or does not build.
engine::Node* makeDialogLayout(const std::string& path, const nlohmann::json& params);
// The button with layout id `id` under `root`, given `onClick`; null, logged, when there is none.
kavren::FlatButton* onButtonClick(engine::Node* root, const std::string& id, std::function<void()> onClick);
// `value` as "%f" prints it ("770.000000"), the text form layout parameters take.
std::string layoutNumber(float value);

}  // namespace zkui
