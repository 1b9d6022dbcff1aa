/*
 * Turns a layout name and a parameter text into nodes on a scene, stopping at the first thing that
 * fails. buildLayoutScreen parses the parameters, finds the file, warns about parameters that
 * would vanish, converts the XML to JSON and hands that to the maker. Each failure returns a
 * LayoutScreen with a null root and its message, so ok() is enough for a caller to check.
 */
#include "host/LayoutScreen.h"

#include <filesystem>
#include <set>

#include "Classes/CustomNodeMaker.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "framework/layout/ElementTypes.h"
#include "framework/layout/XmlToJson.h"

namespace host {

namespace {

// What the XML parser logged about the failure, without its "SAXParser: <source>: " prefix.
std::string parserComplaint(const engine::LogCapture& capture) {
    for (const std::string& line : capture.lines()) {
        auto at = line.find("SAXParser: ");
        if (at == std::string::npos) continue;
        std::string rest = line.substr(at + 11);
        auto colon = rest.find(": ");
        return colon == std::string::npos ? rest : rest.substr(colon + 2);
    }
    return {};
}

// The name the engine's file layer reads: an asset name as given, else a real file made absolute.
std::string resolveLayoutPath(const std::string& path) {
    auto* files = engine::FileUtils::getInstance();
    if (files->isFileExist(path)) return path;
    std::error_code ec;
    // The error code overloads report a failed lookup through ec rather than by an exception, so
    // such a path ends as "not found".
    if (std::filesystem::is_regular_file(path, ec)) return std::filesystem::absolute(path, ec).string();
    return {};
}

// Numbers and booleans referenced as "${key}" vanish (only text is put there): worth a warning,
// since the whole value "$key" is what passes them.
void warnAboutTextOnlyReferences(const std::string& file, const nlohmann::json& params) {
    if (!params.is_object() || params.empty()) return;
    std::set<std::string> warned;
    for (const std::string& key : kavren::paramReferences(engine::FileUtils::getInstance()->getStringFromFile(file))) {
        auto it = params.find(key);
        // The insert stands last in the condition, so a key is marked only when its warning is
        // given, and a key used many times in the layout warns once.
        if (it == params.end() || !(it->is_number() || it->is_boolean()) || !warned.insert(key).second) continue;
        engine::logf(engine::LogLevel::Warn,
                     "layout %s: the parameter \"%s\" is a %s, but the layout uses it as ${%s}, where only text "
                     "shows: it becomes empty text (write \"$%s\" as the whole value, or pass it as a string)",
                     file.c_str(), key.c_str(), it->is_boolean() ? "boolean" : "number", key.c_str(), key.c_str());
    }
}

}  // namespace

bool parseLayoutParams(const std::string& text, nlohmann::json& params, std::string& error) {
    if (text.empty()) {
        params = nlohmann::json::object();
        return true;
    }
    // Parsing goes into a local value, so the caller's params stay as they were when the text is
    // refused.
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = std::string("--params is not valid JSON: ") + e.what();
        return false;
    }
    if (!parsed.is_object()) {
        error = "--params must be a JSON object, like {\"name\": \"value\"}";
        return false;
    }
    params = std::move(parsed);
    return true;
}

LayoutScreen buildLayoutScreen(engine::Node* scene, const std::string& path, const std::string& paramsText) {
    LayoutScreen screen;
    nlohmann::json params;
    if (!parseLayoutParams(paramsText, params, screen.error)) return screen;

    std::string file = resolveLayoutPath(path);
    if (file.empty()) {
        screen.error = "layout file " + path + " not found (neither under the assets root nor as a file)";
        return screen;
    }

    warnAboutTextOnlyReferences(file, params);
    nlohmann::json description;
    {
        // The capture has to exist before the conversion, because the parser's reason is read from
        // its lines; the block ends it before the nodes are built.
        engine::LogCapture capture;
        description = kavren::xmlToJson(file, params);
        if (description.is_null()) {
            std::string why = parserComplaint(capture);
            screen.error = "layout file " + path + " is not well-formed XML" + (why.empty() ? "" : ": " + why);
            return screen;
        }
    }

    kavren::CustomNodeMaker maker;
    screen.root = maker.makeNode(scene, description);
    if (!screen.root)
        screen.error = "layout file " + path + ": no builder knows the root element type \"" +
                       kavren::elementType(description) + "\"";
    return screen;
}

}  // namespace host
