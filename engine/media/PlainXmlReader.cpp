#include "engine/media/PlainXmlReader.h"

#include <climits>
#include <cstring>
#include <string_view>

#include "engine/media/SAXParser.h"

namespace engine {

namespace {

// What a byte means to the scanner; one table per place, so each inner loop is one lookup.
enum : uint8_t { kPlain = 0, kStop, kAmp, kLt, kBracket, kCr, kSpace, kQuote, kHigh, kDash };

// A byte as a table index (a char subscript may be negative).
constexpr unsigned u(char c) { return static_cast<unsigned char>(c); }

struct ByteTables {
    uint8_t text[256] = {};
    uint8_t attribute[256] = {};
    uint8_t comment[256] = {};
    bool name[256] = {};
    constexpr ByteTables() {
        for (int c = 0; c < 0x20; ++c) text[c] = attribute[c] = comment[c] = kStop;  // NUL ends the text
        for (int c = 0x80; c < 0x100; ++c) text[c] = attribute[c] = comment[c] = kHigh;
        text[u('\t')] = text[u('\n')] = comment[u('\t')] = comment[u('\n')] = comment[u('\r')] = kPlain;
        text[u('\r')] = kCr;
        text[u('&')] = attribute[u('&')] = kAmp;
        text[u('<')] = kLt;
        text[u(']')] = kBracket;
        attribute[u('\t')] = attribute[u('\n')] = attribute[u('\r')] = kSpace;
        attribute[u('<')] = kStop;
        attribute[u('"')] = attribute[u('\'')] = kQuote;
        comment[u('-')] = kDash;
        for (int c = 'a'; c <= 'z'; ++c) name[c] = true;
        for (int c = 'A'; c <= 'Z'; ++c) name[c] = true;
        for (int c = '0'; c <= '9'; ++c) name[c] = true;
        name[u('_')] = name[u(':')] = name[u('-')] = name[u('.')] = true;
    }
};
constexpr ByteTables kBytes;

inline unsigned char byteAt(const char* s) { return static_cast<unsigned char>(*s); }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

// The end of the name at `s`, or null when no name starts there.
char* nameEnd(char* s) {
    if (!isNameStart(*s)) return nullptr;
    for (++s; kBytes.name[byteAt(s)];) ++s;
    return s;
}

char* skipSpace(char* s) {
    while (isSpace(*s)) ++s;
    return s;
}

// The length of the UTF-8 sequence at `s` when it encodes an XML character (no surrogates,
// U+FFFE or U+FFFF, no overlong forms), else 0.
int charLength(const char* p) {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    auto follows = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    unsigned char c = s[0];
    if (c >= 0xC2 && c <= 0xDF) return follows(s[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!follows(s[1]) || !follows(s[2])) return 0;
        if ((c == 0xE0 && s[1] < 0xA0) || (c == 0xED && s[1] >= 0xA0)) return 0;
        if (c == 0xEF && s[1] == 0xBF && s[2] >= 0xBE) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!follows(s[1]) || !follows(s[2]) || !follows(s[3])) return 0;
        if ((c == 0xF0 && s[1] < 0x90) || (c == 0xF4 && s[1] >= 0x90)) return 0;
        return 4;
    }
    return 0;
}

bool isXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

char* putUtf8(char* out, uint32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hex) return -1;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The reference after the '&' at `s`, decoded to `out` (never longer than the reference); the
// position after its ';', or null unless it is a predefined entity or names an XML character.
char* decodeReference(char* s, char*& out) {
    if (*s == '#') {
        bool hex = s[1] == 'x';
        s += hex ? 2 : 1;
        uint32_t value = 0;
        int digits = 0;
        for (int d; (d = digitValue(*s, hex)) >= 0; ++s, ++digits) {
            if (value > 0x10FFFF) return nullptr;
            value = value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        }
        if (digits == 0 || *s != ';' || !isXmlChar(value)) return nullptr;
        out = putUtf8(out, value);
        return s + 1;
    }
    static constexpr struct {
        std::string_view name;
        char value;
    } kEntities[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"apos;", '\''}, {"quot;", '"'}};
    for (const auto& entity : kEntities) {
        if (std::strncmp(s, entity.name.data(), entity.name.size()) == 0) {
            *out++ = entity.value;
            return s + entity.name.size();
        }
    }
    return nullptr;
}

// What a place's own byte does to the run being copied; Other: not the place's own.
enum class Step { More, Done, Bad, Other };

// Copies the text or attribute value at `s` down to `w` (at or before `s` in the same buffer).
// Each byte that is not plain in `table` goes first to `place`, which moves `s` and `w` on past
// it, ends the run there or refuses it; references and UTF-8 are decoded and passed through
// here, and any other byte (a control character, the end of the text) refuses the run. The
// byte that ended it, or null for a refused run.
template <class Place>
char* copyRun(char* s, char*& w, const uint8_t (&table)[256], Place&& place) {
    for (;;) {
        if (w == s) {
            while (table[byteAt(s)] == kPlain) ++s;
            w = s;
        } else {
            while (table[byteAt(s)] == kPlain) *w++ = *s++;
        }
        const uint8_t kind = table[byteAt(s)];
        switch (place(kind, s, w)) {
            case Step::More: continue;
            case Step::Done: return s;
            case Step::Bad: return nullptr;
            case Step::Other: break;
        }
        if (kind == kAmp) {
            if (!(s = decodeReference(s + 1, w))) return nullptr;
        } else if (kind == kHigh) {
            const int n = charLength(s);
            if (!n) return nullptr;
            std::memmove(w, s, static_cast<size_t>(n));
            w += n;
            s += n;
        } else {
            return nullptr;
        }
    }
}

// After "<!--": the position after "-->", or null (a "--" inside, a bad byte, no end).
char* skipComment(char* s) {
    for (;;) {
        while (kBytes.comment[byteAt(s)] == kPlain) ++s;
        switch (kBytes.comment[byteAt(s)]) {
            case kDash:
                if (s[1] == '-') return s[2] == '>' ? s + 3 : nullptr;
                ++s;
                break;
            case kHigh: {
                int n = charLength(s);
                if (!n) return nullptr;
                s += n;
                break;
            }
            default: return nullptr;
        }
    }
}

// White space and comments outside the root element; the first other byte.
char* skipMisc(char* s) {
    for (;;) {
        s = skipSpace(s);
        if (std::strncmp(s, "<!--", 4) != 0) return s;
        if (!(s = skipComment(s + 4))) return nullptr;
    }
}

// The end of the declaration "<?xml version="1.0" [encoding="UTF-8"] [standalone="yes|no"]?>"
// at `s`, or null for any other form (those go to expat).
char* declarationEnd(char* s) {
    s += 5;  // "<?xml"
    auto pseudoAttribute = [&s](std::string_view name, auto&& accepts) {
        char* at = skipSpace(s);
        if (at == s || std::strncmp(at, name.data(), name.size()) != 0) return false;
        at = skipSpace(at + name.size());
        if (*at != '=') return false;
        at = skipSpace(at + 1);
        char quote = *at;
        if (quote != '"' && quote != '\'') return false;
        const char* close = std::strchr(at + 1, quote);
        if (!close || !accepts(std::string_view(at + 1, static_cast<size_t>(close - at - 1)))) return false;
        s = const_cast<char*>(close) + 1;
        return true;
    };
    if (!pseudoAttribute("version", [](std::string_view v) { return v == "1.0"; })) return nullptr;
    pseudoAttribute("encoding", [](std::string_view v) {
        return v.size() == 5 && (v[0] | 0x20) == 'u' && (v[1] | 0x20) == 't' && (v[2] | 0x20) == 'f' && v[3] == '-' &&
               v[4] == '8';
    });
    pseudoAttribute("standalone", [](std::string_view v) { return v == "yes" || v == "no"; });
    s = skipSpace(s);
    return std::strncmp(s, "?>", 2) == 0 ? s + 2 : nullptr;
}

}  // namespace

bool PlainXmlReader::read(const char* xmlData, size_t length, SAXDelegator* delegator) {
    if (!xmlData || length == 0 || length > INT_MAX || std::memchr(xmlData, 0, length)) return false;
    _buffer.assign(xmlData, length);  // std::string keeps a NUL after the text: the scanners' stop
    _events.clear();
    _atts.clear();
    _open.clear();
    _events.reserve(length / 32);
    _atts.reserve(length / 8);

    char* s = _buffer.data();
    if (std::strncmp(s, "\xEF\xBB\xBF", 3) == 0) s += 3;
    if (std::strncmp(s, "<?xml", 5) == 0 && !(s = declarationEnd(s))) return false;
    if (!(s = skipMisc(s)) || s[0] != '<' || !isNameStart(s[1])) return false;
    if (!(s = readContent(s)) || !(s = skipMisc(s)) || *s) return false;
    if (delegator) deliver(delegator);
    return true;
}

// From the root's '<' to the end of the root. Text between two element events is one run,
// written over itself at `w` as pieces come (comments between pieces drop out).
char* PlainXmlReader::readContent(char* s) {
    char* run = nullptr;
    char* w = nullptr;
    auto endRun = [&] {
        if (!run) return;
        for (const char* p = run; p < w; ++p) {
            if (!isSpace(*p)) {
                *w = 0;  // at or before the '<' just read
                _events.push_back({Kind::Text, static_cast<uint32_t>(w - run), run});
                break;
            }
        }
        run = nullptr;
    };
    for (;;) {
        // `s` is at a '<'.
        if (isNameStart(s[1])) {
            endRun();
            if (!(s = readStartTag(s + 1))) return nullptr;
            if (_open.empty()) return s;
        } else if (s[1] == '/') {
            endRun();
            char* name = s + 2;
            char* end = nameEnd(name);
            if (!end || _open.empty()) return nullptr;
            const OpenElement& open = _open.back();
            if (static_cast<size_t>(end - name) != open.length || std::memcmp(name, open.name, open.length) != 0)
                return nullptr;
            end = skipSpace(end);
            if (*end != '>') return nullptr;
            _events.push_back({Kind::End, 0, open.name});
            _open.pop_back();
            s = end + 1;
            if (_open.empty()) return s;
        } else if (std::strncmp(s + 1, "!--", 3) == 0) {
            if (!(s = skipComment(s + 4))) return nullptr;
        } else {
            return nullptr;  // CDATA, a processing instruction, a document type or a stray '<'
        }

        if (!run) run = w = s;
        s = copyRun(s, w, kBytes.text, [](uint8_t kind, char*& at, char*& out) {
            switch (kind) {
                case kLt: return Step::Done;
                case kCr:
                    at += at[1] == '\n' ? 2 : 1;
                    *out++ = '\n';
                    return Step::More;
                case kBracket:
                    if (at[1] == ']' && at[2] == '>') return Step::Bad;
                    *out++ = *at++;
                    return Step::More;
                default: return Step::Other;
            }
        });
        if (!s) return nullptr;
    }
}

// From the tag's name to after its '>'. Each name and value is terminated once the byte after
// it has been read.
char* PlainXmlReader::readStartTag(char* s) {
    char* end = nameEnd(s);
    const char* tag = s;
    const size_t tagLength = static_cast<size_t>(end - s);
    const auto first = static_cast<uint32_t>(_atts.size());
    s = end;
    for (;;) {
        const bool spaced = isSpace(*s);
        s = skipSpace(s);
        const char c = *s;
        *end = 0;
        if (c == '>' || (c == '/' && s[1] == '>')) {
            _atts.push_back(nullptr);
            _events.push_back({Kind::Start, first, tag});
            if (c == '/') {
                _events.push_back({Kind::End, 0, tag});
                return s + 2;
            }
            _open.push_back({tag, tagLength});
            return s + 1;
        }
        if (!spaced) return nullptr;
        char* name = s;
        char* nameStop = nameEnd(name);
        if (!nameStop) return nullptr;
        const size_t nameLength = static_cast<size_t>(nameStop - name);
        for (size_t i = first; i < _atts.size(); i += 2) {
            const char* other = _atts[i];  // terminated, and before `name` in the buffer
            if (other[0] == name[0] && other[nameLength] == 0 && std::memcmp(other, name, nameLength) == 0)
                return nullptr;
        }
        s = skipSpace(nameStop);
        if (*s != '=') return nullptr;
        *nameStop = 0;
        s = skipSpace(s + 1);
        const char quote = *s;
        if (quote != '"' && quote != '\'') return nullptr;
        char* value = ++s;
        char* w = value;
        s = copyRun(s, w, kBytes.attribute, [quote](uint8_t kind, char*& at, char*& out) {
            switch (kind) {
                case kQuote:
                    if (*at == quote) return Step::Done;
                    *out++ = *at++;
                    return Step::More;
                case kSpace: {
                    const int step = at[0] == '\r' && at[1] == '\n' ? 2 : 1;  // read before `out` writes over it
                    *out++ = ' ';
                    at += step;
                    return Step::More;
                }
                default: return Step::Other;
            }
        });
        if (!s) return nullptr;
        _atts.push_back(name);
        _atts.push_back(value);
        end = w;
        ++s;
    }
}

void PlainXmlReader::deliver(SAXDelegator* delegator) {
    for (const Event& e : _events) {
        switch (e.kind) {
            case Kind::Start: delegator->startElement(e.text, _atts.data() + e.value); break;
            case Kind::End: delegator->endElement(e.text); break;
            case Kind::Text: delegator->textHandler(e.text, static_cast<int>(e.value)); break;
        }
    }
}

}  // namespace engine
