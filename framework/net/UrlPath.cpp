/*
 * Cleans up paths and converts component text to and from its percent-encoded form. normalisePath
 * compares raw segments and knows nothing of escapes, so "%2e%2e" is an ordinary name to it and
 * its order relative to decode matters. decode returns a new string and throws on a broken escape,
 * while the two encoders append to the caller's string and accept any bytes.
 */
#include "framework/net/UrlPath.h"

#include <vector>

#include "framework/net/Url.h"
#include "framework/net/UrlChars.h"

namespace kavren::urltext {

using std::string_view;
constexpr size_t npos = string_view::npos;

namespace {

void appendEscaped(std::string& out, unsigned char c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += '%';
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
}

}  // namespace

std::string normalisePath(string_view path) {
    if (path.empty()) return {};
    std::vector<string_view> kept;
    bool trailingSlash = false;
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        bool last = end == npos;
        string_view segment = path.substr(start, last ? npos : end - start);
        if (segment == "..") {
            // With nothing left to remove, ".." is dropped: "/../a" becomes "/a" and "../a"
            // becomes "a".
            if (!kept.empty()) kept.pop_back();
            trailingSlash = false;
        } else if (segment.empty() || segment == ".") {
            trailingSlash = last;
        } else {
            kept.push_back(segment);
            trailingSlash = false;
        }
        if (last) break;
        start = end + 1;
    }
    std::string out;
    out.reserve(path.size());
    if (path[0] == '/') out += '/';
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i) out += '/';
        out += kept[i];
    }
    // Without the test for kept segments, "/." would come out as "//".
    if (trailingSlash && !kept.empty()) out += '/';
    return out;
}

std::string decode(string_view s, bool plusIsSpace) {
    size_t first = plusIsSpace ? findAny(s, "%+") : s.find('%');
    std::string out(s.substr(0, first));
    if (first == npos) return out;
    out.reserve(s.size());
    for (size_t i = first; i < s.size(); ++i) {
        char c = s[i];
        if (c == '%') {
            // Both digits must lie inside the text, so "%4" at the end is broken; the second is
            // read only after the first proved valid.
            int high = i + 2 < s.size() ? hexValue(s[i + 1]) : -1;
            int low = high >= 0 ? hexValue(s[i + 2]) : -1;
            if (low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Decoded output is not scanned again: "%2541" gives "%41", not "A".
                i += 2;
                continue;
            }
            throw Url::parse_error("Invalid percent encoding");
        }
        out += plusIsSpace && c == '+' ? ' ' : c;
    }
    return out;
}

// The builder sets leave out '%', so with them existing escapes are encoded once more: "%41"
// becomes "%2541".
void encode(string_view s, uint8_t kept, std::string& out) {
    for (char c : s) {
        if (in(c, kept))
            out += c;
        else
            appendEscaped(out, static_cast<unsigned char>(c));
    }
}

void encodeQueryPart(string_view s, bool isKey, std::string& out) {
    for (char c : s) {
        // As '+' stands for a space, a real plus must be escaped: "a b+c" becomes "a+b%2Bc".
        if (c == ' ')
            out += '+';
        else if (c == '&' || c == '+' || c == ';' || (isKey && c == '=') || !in(c, kQueryKept))
            appendEscaped(out, static_cast<unsigned char>(c));
        else
            out += c;
    }
}

}  // namespace kavren::urltext
