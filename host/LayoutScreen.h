#pragma once
// The host's "show one layout file" path: the layout named on the command line, converted with
// the --params JSON text, built by the game's maker onto a scene. Every way it can fail gives a
// message a person can act on instead of an empty screen: a missing file, XML that does not parse
// (with the parser's line and column), parameters that are not a JSON object, a root element of a
// type no builder knows.
#include <string>

#include <nlohmann/json.hpp>

namespace engine { class Node; }

namespace host {

struct LayoutScreen {
    engine::Node* root = nullptr;  // held by the scene
    std::string error;             // empty on success
    bool ok() const { return root != nullptr; }
};

// The parameters of `text`: "" gives an empty object. False, with `error` set, for text that is
// not JSON or not an object.
bool parseLayoutParams(const std::string& text, nlohmann::json& params, std::string& error);

// `path` is a name under the assets root, or a file path (relative to the working folder or
// absolute).
LayoutScreen buildLayoutScreen(engine::Node* scene, const std::string& path, const std::string& paramsText);

}  // namespace host
