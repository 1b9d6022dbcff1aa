/*
 * Converts layout XML into a JSON tree while the SAX parser runs. Each start tag creates an
 * object, fills it from the attributes after parameter replacement, places it in the tree and
 * pushes a pointer to it on a stack; the end tag pops it. New elements and text runs are appended
 * to the element on top of that stack. An element has to be in its final place before its pointer
 * is taken, because the stack refers to nodes inside the tree. The result is taken once parsing
 * has succeeded.
 */
#include "framework/layout/XmlToJson.h"

#include <cstring>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace kavren {
namespace {

// The first "${name}" with a non-empty name containing no "}", as the ECMAScript pattern
// \$\{([^}]+)\} would find it; searched by hand because std::regex recurses per character and
// overflows the stack on long texts.
bool findReference(const std::string& text, size_t& begin, size_t& end, size_t from = 0) {
    // An empty "${}" is stepped over: in "${}${a}" the match has begin 3 and end 7, just past the
    // "}".
    for (size_t at = text.find("${", from); at != std::string::npos; at = text.find("${", at + 1)) {
        size_t close = text.find('}', at + 2);
        // No "}" after this point means that no later "${" can be closed either.
        if (close == std::string::npos) return false;
        if (close > at + 2) {
            begin = at;
            end = close + 1;
            return true;
        }
    }
    return false;
}

// The text of the string parameter `name`; empty for a missing or non-string one.
std::string_view stringParameter(const nlohmann::json& params, std::string_view name) {
    if (!params.is_object()) return {};
    auto it = params.find(name);
    if (it == params.end() || !it->is_string()) return {};
    return it->get_ref<const std::string&>();
}

// The parameter that a whole value "$name" names, or null.
const nlohmann::json* namedParameter(const nlohmann::json& params, std::string_view value) {
    // The rest of the value after "$" must be the key exactly, so "$w px" looks for a parameter
    // called "w px".
    if (value.empty() || value[0] != '$' || !params.is_object()) return nullptr;
    auto it = params.find(value.substr(1));
    return it == params.end() ? nullptr : &*it;
}

}  // namespace

std::string paramReplace(const std::string& text, const nlohmann::json& params) {
    std::string result = text;
    size_t begin = 0, end = 0;
    // Each search starts again at the front, which lets a reference inside a replacement be found:
    // with a = "${b}" and b = "x", "${a}" becomes "${b}" and then "x".
    for (int replaced = 0; findReference(result, begin, end); ++replaced) {
        std::string_view name(result.data() + begin + 2, end - begin - 3);
        // Tested only after another reference was found, so a text with exactly
        // kMaxParamReplacements of them finishes without a warning.
        if (replaced == kMaxParamReplacements) {
            engine::logf(engine::LogLevel::Warn, "paramReplace: stopped after %d replacements at ${%s}",
                         kMaxParamReplacements, std::string(name).c_str());
            break;
        }
        // Looked up before the replacement, because `name` is a view into `result` and is invalid
        // once that changes. `value` points into `params` and stays valid.
        std::string_view value = stringParameter(params, name);
        result.replace(begin, end - begin, value.data(), value.size());
    }
    return result;
}

std::vector<std::string> paramReferences(const std::string& text) {
    std::vector<std::string> names;
    // Each search resumes at the end of the last match and nothing is replaced: "${a}-${b}-${a}"
    // gives a, b, a.
    for (size_t begin = 0, end = 0; findReference(text, begin, end, end);)
        names.push_back(text.substr(begin + 2, end - begin - 3));
    return names;
}

nlohmann::json xmlDataToJson(const std::string& text, const nlohmann::json& params) {
    if (text.empty()) return nullptr;
    XmlParserDelegator converter(params);
    engine::SAXParser parser;
    parser.setDelegator(&converter);
    // A failed parse drops the part of the tree built so far.
    if (!parser.parse(text.data(), text.size())) return nullptr;
    return converter.takeResult();
}

nlohmann::json xmlToJson(const std::string& path, const nlohmann::json& params) {
    return xmlDataToJson(engine::FileUtils::getInstance()->getStringFromFile(path), params);
}

nlohmann::json XmlParserDelegator::attributeValue(const char* raw) const {
    // Most values hold no reference: they are taken as they stand, without a copy to replace in.
    if (!std::strstr(raw, "${")) {
        // Keeps the parameter's JSON type: with w = 5, "$w" gives the number 5, whereas "${w}"
        // gives "" because w is not a string.
        if (const nlohmann::json* whole = namedParameter(_params, raw)) return *whole;
        return raw;
    }
    std::string value = paramReplace(raw, _params);
    // Checked again since replacement can produce such a name: "$${k}" with k = "w" becomes "$w"
    // and then takes the value of w.
    if (const nlohmann::json* whole = namedParameter(_params, value)) return *whole;
    return value;
}

void XmlParserDelegator::startElement(const char* name, const char** atts) {
    nlohmann::json element(nlohmann::json::value_t::object);
    auto& members = element.get_ref<nlohmann::json::object_t&>();
    members.emplace("type", name);
    // `atts` alternates names and values up to a null. Assigning lets an attribute override the
    // "type" set above.
    for (const char** a = atts; a && a[0] && a[1]; a += 2) members.insert_or_assign(a[0], attributeValue(a[1]));
    if (_open.empty()) {
        // Moved into the member first, so that the pointer pushed next refers to the kept root and
        // not to the local.
        _root = std::move(element);
        _open.push_back({&_root});
        return;
    }
    nlohmann::json& added = appendChild(std::move(element));
    _open.push_back({&added});
}

void XmlParserDelegator::endElement(const char*) {
    if (!_open.empty()) _open.pop_back();
}

void XmlParserDelegator::textHandler(const char* text, int length) {
    // Text outside the root has no parent to go to and is ignored.
    if (_open.empty() || !text || length <= 0) return;
    nlohmann::json piece(nlohmann::json::value_t::object);
    auto& members = piece.get_ref<nlohmann::json::object_t&>();
    members.emplace("type", "Text");
    members.emplace("text", std::string(text, static_cast<size_t>(length)));
    appendChild(std::move(piece));
}

// Needs an open element; both callers make sure of one. The reference returned is to the stored
// child, which startElement then pushes.
nlohmann::json& XmlParserDelegator::appendChild(nlohmann::json child) {
    OpenElement& parent = _open.back();
    if (!parent.children) {
        // The first child replaces an attribute named "children".
        nlohmann::json& children = (*parent.element)["children"];
        children = nlohmann::json::array();
        parent.children = &children;
    }
    parent.children->push_back(std::move(child));
    return parent.children->back();
}

}  // namespace kavren
