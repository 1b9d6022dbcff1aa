#include "framework/net/Url.h"

#include <array>
#include <ostream>
#include <string_view>

#include "engine/base/Ascii.h"

namespace kavren {
namespace {

using std::string_view;
constexpr size_t npos = string_view::npos;

enum CharClass : uint8_t {
    kPlain = 1 << 0,
    kAt = 1 << 1,
    kColon = 1 << 2,
    kSlash = 1 << 3,
    kQuestion = 1 << 4,
    kPercent = 1 << 5,
    kHexColonDot = 1 << 6,  // the alphabet of IPv6 texts, not a class of its own
};

constexpr std::array<uint8_t, 256> kClasses = [] {
    std::array<uint8_t, 256> table{};
    auto mark = [&](string_view chars, uint8_t cls) {
        for (char c : chars) table[static_cast<unsigned char>(c)] |= cls;
    };
    mark("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=", kPlain);
    mark("@", kAt);
    mark(":", kColon);
    mark("/", kSlash);
    mark("?", kQuestion);
    mark("%", kPercent);
    mark("0123456789abcdefABCDEF:.", kHexColonDot);
    return table;
}();

// Parser sets. User info also takes '%': the builder percent-encodes it, so its own output must
// parse again.
constexpr uint8_t kUserInfoChars = kPlain | kColon | kPercent;
constexpr uint8_t kFutureChars = kPlain | kColon;
constexpr uint8_t kHostChars = kPlain;
constexpr uint8_t kPathChars = kPlain | kAt | kColon | kSlash | kPercent;
constexpr uint8_t kQueryChars = kPlain | kAt | kColon | kSlash | kQuestion | kPercent;
// Builder sets: what stays unencoded.
constexpr uint8_t kUserInfoKept = kPlain | kColon;
constexpr uint8_t kPathKept = kPlain | kAt | kColon | kSlash;
constexpr uint8_t kQueryKept = kPlain | kAt | kColon | kSlash | kQuestion;

bool in(char c, uint8_t set) { return kClasses[static_cast<unsigned char>(c)] & set; }

bool allIn(string_view s, uint8_t set) {
    for (char c : s)
        if (!in(c, set)) return false;
    return true;
}

// The first position from `pos` whose character is one of `chars` (a handful), or npos. The
// library's find_first_of runs a memchr over `chars` for every character, which dominates parsing.
template <size_t N>
size_t findAny(string_view s, const char (&chars)[N], size_t pos = 0) {
    for (size_t i = pos; i < s.size(); ++i)
        for (size_t k = 0; k + 1 < N; ++k)
            if (s[i] == chars[k]) return i;
    return npos;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string lower(string_view s) {
    return engine::asciiLower(s);
}

bool isScheme(string_view s) {
    if (s.empty() || !isAlpha(s[0])) return false;
    for (char c : s)
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

// A decimal number from 0 to `max` without leading zeros ("0" itself allowed).
bool isDecimal(string_view s, unsigned max) {
    if (s.empty() || s.size() > 5 || (s[0] == '0' && s.size() > 1)) return false;
    unsigned value = 0;
    for (char c : s) {
        if (!isDigit(c)) return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= max;
}

bool isPort(string_view s) { return isDecimal(s, 65535); }

bool isDefaultPort(string_view scheme, string_view port) {
    return (scheme == "http" && port == "80") || (scheme == "https" && port == "443");
}

bool isDigitsAndDots(string_view s) {
    for (char c : s)
        if (!isDigit(c) && c != '.') return false;
    return true;
}

bool isIpv4(string_view s) {
    int numbers = 0;
    size_t start = 0;
    while (true) {
        size_t end = s.find('.', start);
        if (!isDecimal(s.substr(start, end == npos ? npos : end - start), 255)) return false;
        ++numbers;
        if (end == npos) break;
        start = end + 1;
    }
    return numbers == 4;
}

// Splits one side of an IPv6 text's "::" into 16-bit groups. Only the very last group of the
// address may be a dotted IPv4 part, and it must be a valid one.
bool readIpv6Groups(string_view list, bool holdsLast, uint16_t* groups, int& count, string_view& ipv4) {
    if (list.empty()) return true;
    size_t start = 0;
    while (true) {
        size_t end = list.find(':', start);
        bool last = end == npos;
        string_view group = list.substr(start, last ? npos : end - start);
        if (group.empty()) return false;
        if (group.find('.') != npos) {
            if (!last || !holdsLast || !isIpv4(group)) return false;
            ipv4 = group;
        } else {
            if (group.size() > 4 || count == 8) return false;
            unsigned value = 0;
            for (char c : group) value = value * 16 + static_cast<unsigned>(hexValue(c));
            groups[count++] = static_cast<uint16_t>(value);
        }
        if (last) return true;
        start = end + 1;
    }
}

// The canonical text of an IPv6 address (lower case, no leading zeros, the longest run of two or
// more zero groups as "::"), or false when `s` is none.
bool normaliseIpv6(string_view s, std::string& out) {
    if (s.size() < 2 || s.size() > 254 || !allIn(s, kHexColonDot)) return false;
    size_t gap = s.find("::");
    bool compressed = gap != npos;
    if (compressed && s.find("::", gap + 1) != npos) return false;
    uint16_t head[8], tail[8];
    int headCount = 0, tailCount = 0;
    string_view ipv4;
    if (!readIpv6Groups(compressed ? s.substr(0, gap) : s, !compressed, head, headCount, ipv4)) return false;
    if (compressed && !readIpv6Groups(s.substr(gap + 2), true, tail, tailCount, ipv4)) return false;
    const int expected = ipv4.empty() ? 8 : 6;
    const int given = headCount + tailCount;
    if (compressed ? given >= expected : given != expected) return false;

    uint16_t groups[8] = {};
    for (int i = 0; i < headCount; ++i) groups[i] = head[i];
    for (int i = 0; i < tailCount; ++i) groups[expected - tailCount + i] = tail[i];
    int runStart = -1, runLength = 1;
    for (int i = 0; i < expected;) {
        int j = i;
        while (j < expected && groups[j] == 0) ++j;
        if (j - i > runLength) runStart = i, runLength = j - i;
        i = j > i ? j : i + 1;
    }
    out.clear();
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < expected; ++i) {
        if (i == runStart) {
            out += "::";
            i += runLength - 1;
            continue;
        }
        if (!out.empty() && out.back() != ':') out += ':';
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            int digit = (groups[i] >> shift) & 0xF;
            if (digit || started || shift == 0) out += kDigits[digit], started = true;
        }
    }
    if (!ipv4.empty()) {
        // After a closing "::" the IPv4 part follows at once: ":::" would be no address.
        if (out.empty() || out.back() != ':') out += ':';
        out += ipv4;
    }
    return true;
}

// Dot segments resolved, empty segments dropped; a leading '/' and a final empty, "." or kept
// segment's trailing '/' survive.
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
            int high = i + 2 < s.size() ? hexValue(s[i + 1]) : -1;
            int low = high >= 0 ? hexValue(s[i + 2]) : -1;
            if (low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
            throw Url::parse_error("Invalid percent encoding");
        }
        out += plusIsSpace && c == '+' ? ' ' : c;
    }
    return out;
}

void appendEscaped(std::string& out, unsigned char c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += '%';
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
}

void encode(string_view s, uint8_t kept, std::string& out) {
    for (char c : s) {
        if (in(c, kept))
            out += c;
        else
            appendEscaped(out, static_cast<unsigned char>(c));
    }
}

// The separators of the query are escaped, a space becomes '+'; '=' only matters in keys.
void encodeQueryPart(string_view s, bool isKey, std::string& out) {
    for (char c : s) {
        if (c == ' ')
            out += '+';
        else if (c == '&' || c == '+' || c == ';' || (isKey && c == '=') || !in(c, kQueryKept))
            appendEscaped(out, static_cast<unsigned char>(c));
        else
            out += c;
    }
}

std::string invalidValue(string_view what, string_view value, const std::string& text) {
    std::string message(what);
    message += " '";
    message += value;
    message += "' in '" + text + "' is invalid";
    return message;
}

}  // namespace

void Url::parse_url() const {
    if (_text.empty()) {
        reset();
        return;
    }
    if (_text.size() > kMaxTextLength) throw parse_error("URI is longer than 8000 characters");
    const string_view t = _text;
    auto invalid = [&](const char* what) { return parse_error(std::string(what) + " in '" + _text + "' is invalid"); };

    // Everything is read into locals first, so a failure leaves the components as they were.
    string_view scheme, userInfo, host, port, path, fragment;
    std::vector<std::pair<string_view, string_view>> query;
    int8_t ipVersion = -1;
    bool ipFuture = false;
    std::string ipv6;

    size_t pos = 0;
    size_t first = findAny(t, ":/?#");
    if (first != npos && t[first] == ':') {
        scheme = t.substr(0, first);
        if (!isScheme(scheme)) throw invalid("Scheme");
        pos = first + 1;
    }

    if (t.compare(pos, 2, "//") == 0) {
        size_t authorityEnd = findAny(t, "/?#", pos + 2);
        if (authorityEnd == npos) authorityEnd = t.size();
        string_view hostPart = t.substr(pos + 2, authorityEnd - pos - 2);
        pos = authorityEnd;
        if (size_t at = hostPart.find('@'); at != npos) {
            userInfo = hostPart.substr(0, at);
            if (!allIn(userInfo, kUserInfoChars)) throw invalid("User info");
            hostPart.remove_prefix(at + 1);
        }
        bool hasPort = false;
        if (!hostPart.empty() && hostPart[0] == '[') {
            size_t close = hostPart.find(']');
            if (close == npos) throw parse_error("Missing ] in '" + _text + "'");
            string_view literal = hostPart.substr(1, close - 1);
            if (literal.size() >= 3 && literal[0] == 'v' && hexValue(literal[1]) >= 0 && literal[2] == '.') {
                host = literal.substr(3);
                if (host.empty() || !allIn(host, kFutureChars)) throw invalid("Host address");
                ipVersion = static_cast<int8_t>(hexValue(literal[1]));
                ipFuture = true;
            } else if (literal.size() >= 2 && literal.size() <= 254 && allIn(literal, kHexColonDot)) {
                if (!normaliseIpv6(literal, ipv6))
                    throw parse_error("IPv6 [" + std::string(literal) + "] is invalid");
                ipVersion = 6;
            } else {
                throw invalid("Host address");
            }
            // Anything but a port after the ']' would let two readers see two different hosts.
            string_view after = hostPart.substr(close + 1);
            if (!after.empty()) {
                if (after[0] != ':') throw invalid("Host address");
                hasPort = true;
                port = after.substr(1);
            }
        } else {
            size_t colon = hostPart.find(':');
            host = hostPart.substr(0, colon);
            if (colon != npos) {
                hasPort = true;
                port = hostPart.substr(colon + 1);
            }
            if (host.size() >= 7 && host.size() <= 254 && isDigitsAndDots(host))
                ipVersion = 4;
            else if (allIn(host, kHostChars))
                ipVersion = 0;
            else
                throw invalid("Host address");
        }
        if (hasPort && !isPort(port)) throw parse_error(invalidValue("Port", port, _text));
    }

    size_t pathEnd = findAny(t, "?#", pos);
    if (pathEnd == npos) pathEnd = t.size();
    path = t.substr(pos, pathEnd - pos);
    if (!allIn(path, kPathChars)) throw parse_error(invalidValue("Path", path, _text));
    pos = pathEnd;

    if (pos < t.size() && t[pos] == '?') {
        size_t queryEnd = t.find('#', pos + 1);
        if (queryEnd == npos) queryEnd = t.size();
        string_view text = t.substr(pos + 1, queryEnd - pos - 1);
        pos = queryEnd;
        for (size_t start = 0; !text.empty();) {
            size_t end = findAny(text, "&;", start);
            string_view entry = text.substr(start, end == npos ? npos : end - start);
            size_t equals = entry.find('=');
            string_view key = entry.substr(0, equals);
            string_view val = equals == npos ? string_view() : entry.substr(equals + 1);
            if (!allIn(key, kQueryChars)) throw parse_error(invalidValue("Query key", key, _text));
            if (!allIn(val, kQueryChars)) throw parse_error(invalidValue("Query value", val, _text));
            query.emplace_back(key, val);
            if (end == npos) break;
            start = end + 1;
        }
    }
    if (pos < t.size()) {
        fragment = t.substr(pos + 1);
        if (!allIn(fragment, kQueryChars)) throw parse_error(invalidValue("Fragment", fragment, _text));
    }

    // Host names hold no '%' (their set has none), so only these components need decoding.
    std::string decodedUserInfo = decode(userInfo, false);
    std::string decodedPath = normalisePath(decode(path, false));
    Query decodedQuery;
    decodedQuery.reserve(query.size());
    for (const auto& [key, val] : query) decodedQuery.push_back({decode(key, true), decode(val, true)});
    std::string decodedFragment = decode(fragment, false);

    _scheme = lower(scheme);
    _userInfo = std::move(decodedUserInfo);
    if (ipFuture || ipVersion == 4)
        _host = host;
    else if (ipVersion == 6)
        _host = std::move(ipv6);
    else
        _host = lower(host);
    _ipVersion = ipVersion;
    _ipFuture = ipFuture;
    _port = port;
    _path = std::move(decodedPath);
    _query = std::move(decodedQuery);
    _fragment = std::move(decodedFragment);
    _parsed = true;
}

void Url::build_url() const {
    parsed();
    std::string out;
    out.reserve(_text.size() + 16);
    if (!_scheme.empty()) {
        out += _scheme;
        out += ':';
    }
    if (!_host.empty()) {
        out += "//";
        if (!_userInfo.empty()) {
            encode(_userInfo, kUserInfoKept, out);
            out += '@';
        }
        if (_ipFuture) {
            out += "[v";
            out += "0123456789abcdef"[_ipVersion & 0xF];
            out += '.';
            out += _host;
            out += ']';
        } else if (_ipVersion == 6) {
            out += '[';
            out += _host;
            out += ']';
        } else {
            out += _host;
        }
        if (!_port.empty() && !isDefaultPort(_scheme, _port)) {
            out += ':';
            out += _port;
        }
    } else {
        if (!_userInfo.empty()) throw build_error("User info defined, but host is empty");
        if (!_port.empty()) throw build_error("Port defined, but host is empty");
        // With a scheme in front, a ':' in the first segment reads back as part of the path.
        if (_scheme.empty() && string_view(_path).substr(0, _path.find('/')).find(':') != npos)
            throw build_error("The first segment of the relative path can't contain ':'");
    }
    if (!_path.empty()) {
        if (_path[0] != '/' && !_host.empty()) throw build_error("Path must start with '/' when host is not empty");
        encode(_path, kPathKept, out);
    }
    if (!_query.empty()) {
        out += '?';
        for (size_t i = 0; i < _query.size(); ++i) {
            const KeyVal& entry = _query[i];
            if (entry.key.empty()) throw build_error(i == 0 ? "First query entry has no key" : "A query entry has no key");
            if (i) out += '&';
            encodeQueryPart(entry.key, true, out);
            if (!entry.val.empty()) {
                out += '=';
                encodeQueryPart(entry.val, false, out);
            }
        }
    }
    if (!_fragment.empty()) {
        out += '#';
        encode(_fragment, kQueryKept, out);
    }
    _text = std::move(out);
    _built = true;
}

void Url::clear() { reset(); }

void Url::reset() const {
    _scheme.clear();
    _userInfo.clear();
    _host.clear();
    _port.clear();
    _path.clear();
    _query.clear();
    _fragment.clear();
    _text.clear();
    _ipVersion = -1;
    _ipFuture = false;
    _parsed = true;
    _built = true;
}

const Url& Url::parsed() const {
    if (!_parsed) parse_url();
    return *this;
}

const std::string& Url::str() const {
    if (!_built) build_url();
    return _text;
}

template <class T>
Url& Url::update(T& field, T value) {
    parsed();
    if (value != field) {
        field = std::move(value);
        changed();
    }
    return *this;
}

Url& Url::scheme(const std::string& value) {
    if (!isScheme(value)) throw parse_error("Invalid scheme '" + value + "'");
    std::string lowered = lower(value);
    if (lowered == scheme()) return *this;
    update(_scheme, std::move(lowered));
    if (isDefaultPort(_scheme, _port)) _port.clear();
    return *this;
}

Url& Url::user_info(const std::string& value) {
    if (value.size() > kMaxUserInfoLength)
        throw parse_error("User info is longer than 256 characters '" + value + "'");
    return update(_userInfo, value);
}

Url& Url::host(const std::string& value, uint8_t ipVersion) {
    if (value.size() > kMaxHostLength)
        throw parse_error("Host is longer than 253 characters '" + value + "'");
    std::string host;
    int8_t version = -1;
    bool future = false;
    if (value.empty()) {
        version = -1;
    } else if (value.size() >= 7 && isDigitsAndDots(value)) {
        if (!isIpv4(value)) throw parse_error("Invalid IPv4 address '" + value + "'");
        host = value;
        version = 4;
    } else if (ipVersion != 0 && ipVersion != 4 && ipVersion != 6) {
        // A literal holds one hexadecimal version digit; larger values would not fit the ip version.
        if (ipVersion > 15 || !allIn(value, kHexColonDot))
            throw parse_error("Invalid IPvFuture address '" + value + "'");
        host = value;
        version = static_cast<int8_t>(ipVersion);
        future = true;
    } else if (allIn(value, kHexColonDot) && value.find(':') != std::string::npos) {
        // Without a ':' it cannot be IPv6, and names like "cafe.be" are names.
        if (!normaliseIpv6(value, host)) throw parse_error("Invalid IPv6 address '" + value + "'");
        version = 6;
    } else {
        if (!allIn(value, kHostChars)) throw parse_error("Invalid host '" + value + "'");
        host = lower(value);
        version = 0;
    }
    if (version != ip_version() || future != _ipFuture) {
        _ipVersion = version;
        _ipFuture = future;
        changed();
    }
    return update(_host, std::move(host));
}

Url& Url::port(const std::string& value) {
    if (!isPort(value)) throw parse_error("Invalid port '" + value + "'");
    return update(_port, isDefaultPort(scheme(), value) ? std::string() : value);
}

Url& Url::path(const std::string& value) {
    if (value.size() > kMaxPathLength) throw parse_error("Path is longer than 8000 characters '" + value + "'");
    return update(_path, normalisePath(value));
}

Url& Url::query(const Query& value) { return update(_query, Query(value)); }

Url& Url::fragment(const std::string& value) {
    if (value.size() > kMaxFragmentLength)
        throw parse_error("Fragment is longer than 256 characters '" + value + "'");
    return update(_fragment, value);
}

void Url::output(std::ostream& out) const {
    if (!_built) build_url();
    out << "Url:{url(" << _text << ")";
    if (!_scheme.empty()) out << " scheme(" << _scheme << ")";
    if (!_userInfo.empty()) out << " user_info(" << _userInfo << ")";
    if (!_host.empty()) out << " host(" << _host << ") IPv(" << static_cast<int>(_ipVersion) << ")";
    if (!_port.empty()) out << " port(" << _port << ")";
    if (!_path.empty()) out << " path(" << _path << ")";
    if (!_query.empty()) {
        out << " query(";
        for (size_t i = 0; i < _query.size(); ++i)
            out << (i ? " " : "") << "<key(" << _query[i].key << ") val(" << _query[i].val << ")>";
        out << ")";
    }
    if (!_fragment.empty()) out << "fragment(" << _fragment << ") ";
    out << "}";
}

std::ostream& operator<<(std::ostream& out, const Url& url) {
    url.output(out);
    return out;
}

}  // namespace kavren
