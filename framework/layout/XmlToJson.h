#pragma once
// Layout files to layout descriptions: an XML file, read with the engine's SAX parser, becomes
// one JSON value. An element is an object {"type": tag, <attribute>: value, ..., "children":
// [...]}; "children" exists only when the element holds at least one child element or text, and
// a text run becomes {"type": "Text", "text": ...} stored unchanged. Attributes come after
// "type" (an attribute "type" replaces the tag), and the first child overwrites an attribute
// named "children". A file or text that is missing, empty or not well-formed gives null.
//
// Attribute values go through `paramReplace`; a replaced value "$name" whose name is a key of
// the parameter object becomes a copy of that parameter's JSON value (number, object, ...).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/media/SAXParser.h"

namespace kavren {

// Reads `path` through the engine's file utilities (no folder or extension added).
nlohmann::json xmlToJson(const std::string& path, const nlohmann::json& params);
nlohmann::json xmlDataToJson(const std::string& text, const nlohmann::json& params);

// `text` with every reference "${name}" replaced by the string parameter `name` (empty text
// for a missing or non-string one). The first reference left in the text is always replaced
// next, so references that replacements bring in are replaced in turn; after
// kMaxParamReplacements replacements in one text the rest is left as it is and logged, so a
// parameter that refers to itself cannot hang.
std::string paramReplace(const std::string& text, const nlohmann::json& params);
constexpr int kMaxParamReplacements = 100;
// The names of the references "${name}" that `paramReplace` would find in `text`, as written, in
// order (repeats included).
std::vector<std::string> paramReferences(const std::string& text);

// The converter: the SAX delegate that builds the description.
class XmlParserDelegator : public engine::SAXDelegator {
public:
    // `params` is read, not copied: it must outlive the converter.
    explicit XmlParserDelegator(const nlohmann::json& params) : _params(params) {}

    void startElement(const char* name, const char** atts) override;
    void endElement(const char* name) override;
    void textHandler(const char* text, int length) override;

    nlohmann::json takeResult() { return std::move(_root); }

private:
    struct OpenElement {
        nlohmann::json* element = nullptr;
        nlohmann::json* children = nullptr;  // its "children" array, once it has one
    };
    nlohmann::json attributeValue(const char* raw) const;
    nlohmann::json& appendChild(nlohmann::json child);

    const nlohmann::json& _params;
    nlohmann::json _root;
    // Innermost last. Safe to hold: only the innermost element's "children" ever grows, and no
    // pointer into it is held meanwhile (an object's members never move).
    std::vector<OpenElement> _open;
};

}  // namespace kavren
