#include "framework/layout/XmlToJson.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"

namespace kavren {
namespace {

// The first "${name}" with a non-empty name containing no "}", as the ECMAScript pattern
// \$\{([^}]+)\} would find it; searched by hand because std::regex recurses per character and
// overflows the stack on long texts.
bool findReference(const std::string& text, size_t& begin, size_t& end, size_t from = 0) {
    for (size_t at = text.find("${", from); at != std::string::npos; at = text.find("${", at + 1)) {
        size_t close = text.find('}', at + 2);
        if (close == std::string::npos) return false;
        if (close > at + 2) {
            begin = at;
            end = close + 1;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string paramReplace(const std::string& text, const nlohmann::json& params) {
    std::string result = text;
    size_t begin = 0, end = 0;
    for (int replaced = 0; findReference(result, begin, end); ++replaced) {
        std::string name = result.substr(begin + 2, end - begin - 3);
        if (replaced == kMaxParamReplacements) {
            engine::logf(engine::LogLevel::Warn, "paramReplace: stopped after %d replacements at ${%s}",
                         kMaxParamReplacements, name.c_str());
            break;
        }
        result.replace(begin, end - begin, opt(params, name, ""));
    }
    return result;
}

std::vector<std::string> paramReferences(const std::string& text) {
    std::vector<std::string> names;
    for (size_t begin = 0, end = 0; findReference(text, begin, end, end);)
        names.push_back(text.substr(begin + 2, end - begin - 3));
    return names;
}

nlohmann::json xmlDataToJson(const std::string& text, const nlohmann::json& params) {
    if (text.empty()) return nullptr;
    XmlParserDelegator converter(params);
    engine::SAXParser parser;
    parser.setDelegator(&converter);
    if (!parser.parse(text.data(), text.size())) return nullptr;
    return converter.takeResult();
}

nlohmann::json xmlToJson(const std::string& path, const nlohmann::json& params) {
    return xmlDataToJson(engine::FileUtils::getInstance()->getStringFromFile(path), params);
}

nlohmann::json XmlParserDelegator::attributeValue(const char* raw) const {
    std::string value = paramReplace(raw, _params);
    if (!value.empty() && value[0] == '$' && _params.is_object()) {
        auto it = _params.find(value.substr(1));
        if (it != _params.end()) return *it;
    }
    return value;
}

void XmlParserDelegator::startElement(const char* name, const char** atts) {
    nlohmann::json element = nlohmann::json::object();
    element["type"] = name;
    for (const char** a = atts; a && a[0] && a[1]; a += 2) element[a[0]] = attributeValue(a[1]);
    if (_open.empty()) {
        _root = std::move(element);
        _open.push_back({&_root});
        return;
    }
    appendChild(std::move(element));
    _open.push_back({&(*_open.back().element)["children"].back()});
}

void XmlParserDelegator::endElement(const char*) {
    if (!_open.empty()) _open.pop_back();
}

void XmlParserDelegator::textHandler(const char* text, int length) {
    if (_open.empty() || !text || length <= 0) return;
    appendChild({{"type", "Text"}, {"text", std::string(text, static_cast<size_t>(length))}});
}

void XmlParserDelegator::appendChild(nlohmann::json child) {
    OpenElement& parent = _open.back();
    nlohmann::json& children = (*parent.element)["children"];
    if (!parent.hasChildren) {
        children = nlohmann::json::array();
        parent.hasChildren = true;
    }
    children.push_back(std::move(child));
}

}  // namespace kavren
