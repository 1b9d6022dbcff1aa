/*
 * Turns property-list XML into JSON values and back. On reading, the parser calls the builder for
 * each element and text run; the builder keeps a stack of open dicts and arrays, gathers the text
 * of the current leaf, and puts each finished value into the innermost container or makes it the
 * root. The first mistake sets a flag that silences later events and turns the result into null.
 * Writing walks the JSON value recursively and appends indented XML to one string.
 */
#include "engine/media/Plist.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/SAXParser.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

using nlohmann::json;

bool isLeafTag(const std::string& tag) {
    return tag == "key" || tag == "string" || tag == "integer" || tag == "real" || tag == "date" ||
           tag == "data";
}

// Strips white space from both ends: for "  42\n", b is 2 and e is 3, so the view is the two
// characters "42". The view points into `s`, which must outlive it unchanged.
std::string_view trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string_view(s).substr(b, e - b + 1);
}

// An event cannot stop the parser, so errors are remembered in `_failed` and every handler returns
// early once it is set. `_containers` and `_keys` grow and shrink together, one entry per open
// container; an array's entry stays empty.
class PlistBuilder : public SAXDelegator {
public:
    json result() const { return _failed || !_haveRoot ? json() : _root; }

    void startElement(const char* name, const char**) override {
        if (_failed) return;
        std::string tag = name;
        if (_inLeaf) return fail();
        // The wrapper is accepted only before any value exists; later it falls through to the
        // unknown-tag failure.
        if (tag == "plist" && _containers.empty() && !_haveRoot) return;
        if (isLeafTag(tag)) {
            // Refuses a key at the top level, inside an array, or straight after another key that
            // still waits for its value.
            if (tag == "key" && !expectsKey()) return fail();
            _inLeaf = true;
            _leafTag = tag;
            _leafText.clear();
        } else if (tag == "true" || tag == "false") {
            // The value is stored at the start tag; the end tag then only clears `_inLeaf`.
            insert(json(tag == "true"));
            _inLeaf = true;  // nothing may nest in a boolean
            _leafTag = tag;
        } else if (tag == "dict" || tag == "array") {
            // With 256 containers open, the next dict or array fails.
            if (_containers.size() >= kMaxPlistDepth) return fail();
            json* added = insert(tag == "dict" ? json::object() : json::array());
            if (added) {
                _containers.push_back(added);
                _keys.emplace_back();
            }
        } else {
            fail();
        }
    }

    void endElement(const char* name) override {
        if (_failed) return;
        std::string tag = name;
        // Elements inside a leaf are rejected at their start, so the first end tag seen here
        // belongs to the leaf itself.
        if (_inLeaf) {
            _inLeaf = false;
            finishLeaf();
        } else if (tag == "dict" || tag == "array") {
            if (_containers.empty()) return fail();
            _containers.pop_back();
            _keys.pop_back();
        }
    }

    void textHandler(const char* s, int len) override {
        if (_failed) return;
        // Blank runs are not reported, so indentation between elements does no harm; other text
        // outside a leaf, or inside a boolean, is an error.
        if (!_inLeaf || _leafTag == "true" || _leafTag == "false") return fail();
        _leafText.append(s, static_cast<size_t>(len));
    }

private:
    void fail() { _failed = true; }

    bool expectsKey() const {
        return !_containers.empty() && _containers.back()->is_object() && !_keys.back().has_value();
    }

    // Pointers into parents stay valid: only the innermost container ever grows.
    json* insert(json value) {
        if (_containers.empty()) {
            // A document has one top value; a second one fails.
            if (_haveRoot) { fail(); return nullptr; }
            _root = std::move(value);
            _haveRoot = true;
            return &_root;
        }
        json* top = _containers.back();
        if (top->is_array()) {
            top->push_back(std::move(value));
            return &top->back();
        }
        auto& key = _keys.back();
        if (!key) { fail(); return nullptr; }
        // A repeated key reuses its member, so the last value wins.
        json* slot = &(*top)[*key];
        *slot = std::move(value);
        // Clearing the key makes the dict expect a new `<key>` before its next value.
        key.reset();
        return slot;
    }

    void finishLeaf() {
        if (_leafTag == "true" || _leafTag == "false") return;
        if (_leafTag == "key") {
            _keys.back() = _leafText;
        } else if (_leafTag == "integer") {
            auto text = trimmed(_leafText);
            // `from_chars` does not accept a leading plus, so "+12" is read as "12".
            if (!text.empty() && text.front() == '+') text.remove_prefix(1);
            int64_t v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be consumed: "12px" stops at 'p' and fails, as does a number
            // outside the 64-bit range.
            if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return fail();
            insert(json(v));
        } else if (_leafTag == "real") {
            std::string text(trimmed(_leafText));
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size()) return fail();
            insert(json(v));
        } else if (_leafTag == "data") {
            // The encoded text is kept as a string without its line breaks and spaces; it is not
            // decoded.
            std::string packed;
            for (char c : _leafText)
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed += c;
            insert(json(packed));
        } else {
            insert(json(_leafText));
        }
    }

    json _root;
    bool _haveRoot = false;
    bool _failed = false;
    std::vector<json*> _containers;
    std::vector<std::optional<std::string>> _keys;  // pending key of each open container
    bool _inLeaf = false;
    std::string _leafTag;
    std::string _leafText;
};

// Handles each input character once, so the ampersands it writes are not escaped again: "a<b"
// becomes "a&lt;b".
void escapeInto(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
}

// Appends one value at four spaces per level; a dict's keys and values both stand one level deeper
// than its tag.
void writeValue(std::string& out, const json& value, int depth) {
    std::string indent(static_cast<size_t>(depth) * 4, ' ');
    auto leaf = [&](const char* tag, const std::string& text) {
        out += indent + "<" + tag + ">";
        escapeInto(out, text);
        out += std::string("</") + tag + ">\n";
    };
    switch (value.type()) {
        case json::value_t::object:
            out += indent + "<dict>\n";
            for (auto it = value.begin(); it != value.end(); ++it) {
                // Skipped before the key is written, since a key without a value would be refused
                // on reading.
                if (it->is_null()) continue;
                out += indent + "    <key>";
                escapeInto(out, it.key());
                out += "</key>\n";
                writeValue(out, *it, depth + 1);
            }
            out += indent + "</dict>\n";
            break;
        case json::value_t::array:
            out += indent + "<array>\n";
            // Dropping nulls moves later items up: [1, null, 2] is written as two integers.
            for (const auto& item : value)
                if (!item.is_null()) writeValue(out, item, depth + 1);
            out += indent + "</array>\n";
            break;
        case json::value_t::string: leaf("string", value.get<std::string>()); break;
        case json::value_t::boolean: out += indent + (value.get<bool>() ? "<true/>\n" : "<false/>\n"); break;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: leaf("integer", value.dump()); break;
        case json::value_t::number_float: leaf("real", value.dump()); break;
        default: break;
    }
}

}  // namespace

json readPlist(const char* data, size_t length) {
    PlistBuilder builder;
    SAXParser parser;
    parser.setDelegator(&builder);
    // Whatever the builder gathered before a parse error is thrown away.
    if (!parser.parse(data, length)) return json();
    json result = builder.result();
    if (result.is_null()) log(LogLevel::Warn, "Plist: XML is not a property list");
    return result;
}

json readPlistFile(const std::string& path) {
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        logf(LogLevel::Warn, "Plist: cannot read '%s'", path.c_str());
        return json();
    }
    return readPlist(text);
}

std::string writePlist(const json& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
