/*
 * Turns the text of a .fnt description into tables of glyph metrics and answers advance and
 * kerning lookups from them. load resolves the name, reads the text through FileUtils and gives it
 * to parse, which goes line by line, chooses a case by the leading tag and pulls numbers out with
 * LineFields. The outcome, good or bad, stays in a cache keyed by full path. Callers of load get a
 * pointer to const, so many labels can share one font.
 */
#include "engine/label/BMFont.h"

#include <charconv>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// The left character fills the high 32 bits and the right one the low 32, so order counts: (0x41,
// 0x56) gives 0x4100000056, a different key from (0x56, 0x41).
uint64_t pairKey(char32_t left, char32_t right) { return (static_cast<uint64_t>(left) << 32) | right; }

// The "key=value" pairs of one line after its tag; quoted values may hold spaces.
class LineFields {
public:
    explicit LineFields(std::string_view line) : _line(line) {}

    // A hit counts only at the start of a word and directly before '='. For key "x" in "id=65
    // xoffset=1 x=20", the x of "xoffset" is followed by 'o' and skipped, then "20" is returned.
    // The result is a view into the line; a missing key and an empty value both give an empty
    // view.
    std::string_view text(std::string_view key) const {
        size_t pos = 0;
        while ((pos = _line.find(key, pos)) != std::string_view::npos) {
            bool startsWord = pos == 0 || _line[pos - 1] == ' ' || _line[pos - 1] == '\t';
            size_t eq = pos + key.size();
            if (startsWord && eq < _line.size() && _line[eq] == '=') {
                size_t begin = eq + 1;
                if (begin < _line.size() && _line[begin] == '"') {
                    size_t close = _line.find('"', begin + 1);
                    return _line.substr(begin + 1, close == std::string_view::npos ? std::string_view::npos : close - begin - 1);
                }
                // parse splits on '\n' alone, so stopping at '\r' keeps the carriage return of a
                // CRLF file out of the last value.
                size_t end = _line.find_first_of(" \t\r", begin);
                return _line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
            }
            pos = eq;
        }
        return {};
    }

    // When there is no number, `out` keeps its old value, and parse relies on that for its
    // defaults. Characters after the digits are ignored, so "12.5" reads as 12.
    bool integer(std::string_view key, int& out) const {
        std::string_view v = text(key);
        return !v.empty() && std::from_chars(v.data(), v.data() + v.size(), out).ec == std::errc();
    }

private:
    std::string_view _line;
};

// The blank after the tag is required; it keeps a "chars count=95" line from being read as a
// "char" line.
bool startsWithTag(std::string_view line, std::string_view tag) {
    return line.size() > tag.size() && line.compare(0, tag.size(), tag) == 0 &&
           (line[tag.size()] == ' ' || line[tag.size()] == '\t');
}

}  // namespace

const BMFont* BMFont::load(const std::string& fntFile) {
    static std::unordered_map<std::string, std::unique_ptr<BMFont>> cache;
    auto* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(fntFile);
    auto it = cache.find(fullPath);
    if (it != cache.end()) return it->second.get();
    auto font = std::make_unique<BMFont>();
    std::string text = files->getStringFromFile(fullPath);
    if (!font->parse(text)) {
        logf(LogLevel::Warn, "bitmap font: cannot use '%s'", fntFile.c_str());
        font.reset();
    }
    // A null entry is stored for a failed font as well, so it is read and warned about once per
    // path. Entries are never erased, and the unique_ptr keeps each font's address fixed when the
    // map grows.
    return cache.emplace(fullPath, std::move(font)).first->second.get();
}

bool BMFont::parse(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Advanced before the line is handled, so the `continue` below cannot repeat a line.
        pos = end + 1;
        LineFields fields(line);
        int value = 0;
        if (startsWithTag(line, "info")) {
            if (fields.integer("size", value)) _fontSize = static_cast<float>(value < 0 ? -value : value);
        } else if (startsWithTag(line, "common")) {
            if (fields.integer("lineHeight", value)) _lineHeight = static_cast<float>(value);
            if (fields.integer("base", value)) _base = static_cast<float>(value);
        } else if (startsWithTag(line, "page")) {
            _pageFile = std::string(fields.text("file"));
        } else if (startsWithTag(line, "char")) {
            int id = -1;
            BMFontChar c;
            if (!fields.integer("id", id) || id < 0) continue;
            // The results are ignored on purpose: a field that is absent stays 0. A repeated id
            // replaces the earlier glyph.
            fields.integer("x", c.x);
            fields.integer("y", c.y);
            fields.integer("width", c.width);
            fields.integer("height", c.height);
            fields.integer("xoffset", c.xOffset);
            fields.integer("yoffset", c.yOffset);
            fields.integer("xadvance", c.xAdvance);
            _chars[static_cast<char32_t>(id)] = c;
        } else if (startsWithTag(line, "kerning")) {
            int first = -1, second = -1, amount = 0;
            if (fields.integer("first", first) && fields.integer("second", second) &&
                fields.integer("amount", amount) && first >= 0 && second >= 0)
                _kerning[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = amount;
        }
    }
    return _lineHeight > 0 && !_chars.empty();
}

const BMFontChar* BMFont::findChar(char32_t cp) const {
    auto it = _chars.find(cp);
    return it == _chars.end() ? nullptr : &it->second;
}

float BMFont::advance(char32_t cp) const {
    const BMFontChar* c = findChar(cp);
    return c ? static_cast<float>(c->xAdvance) : 0;
}

float BMFont::kerning(char32_t left, char32_t right) const {
    auto it = _kerning.find(pairKey(left, right));
    return it == _kerning.end() ? 0 : static_cast<float>(it->second);
}

}  // namespace engine
