/*
 * Splits a URL text into decoded components and joins components back into an encoded text, each
 * only when needed. Two flags steer this: _parsed says the components match the text, _built says
 * the text matches the components. Reading goes through UrlReader, whose steps must run in the
 * order of the URL; a setter parses first, stores its checked value and marks the text as
 * outdated, and str() then rebuilds it. Const methods fill this cached state too, so even reading
 * one Url from several threads needs a lock. Broken input throws parse_error, and components that
 * cannot form a URL throw build_error.
 */
#include "framework/net/Url.h"

#include <ostream>
#include <string_view>

#include "engine/base/Ascii.h"
#include "framework/net/UrlChars.h"
#include "framework/net/UrlIpv6.h"
#include "framework/net/UrlPath.h"

namespace kavren {
namespace {

using std::string_view;
using namespace urltext;
constexpr size_t npos = string_view::npos;

std::string lower(string_view s) {
    return engine::asciiLower(s);
}

bool isScheme(string_view s) {
    if (s.empty() || !isAlpha(s[0])) return false;
    for (char c : s)
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

bool isPort(string_view s) { return isDecimal(s, 65535); }

// Compares plain text, so the scheme must already be in lower case.
bool isDefaultPort(string_view scheme, string_view port) {
    return (scheme == "http" && port == "80") || (scheme == "https" && port == "443");
}

std::string invalidValue(string_view what, string_view value, const std::string& text) {
    std::string message(what);
    message += " '";
    message += value;
    message += "' in '" + text + "' is invalid";
    return message;
}

// Reads a URL text one component after another, each step from `pos` on and past its component,
// into views of the text; nothing is decoded yet. A step that finds a broken component throws
// Url::parse_error naming the whole text.
struct UrlReader {
    // Keeps a reference and views, no copy: the text must outlive the reader and stay unchanged
    // until the views have been decoded.
    explicit UrlReader(const std::string& text) : text(text), t(text) {}

    Url::parse_error invalid(const char* what) const {
        return Url::parse_error(std::string(what) + " in '" + text + "' is invalid");
    }

    void readScheme();
    void readAuthority();
    void readUserInfo(string_view& authority);
    void readHost(string_view authority);
    void readPath();
    void readQuery();
    void readFragment();

    const std::string& text;
    const string_view t;
    size_t pos = 0;

    string_view scheme, userInfo, host, port, path, fragment;
    std::vector<std::pair<string_view, string_view>> query;
    int8_t ipVersion = -1;
    bool ipFuture = false;
    std::string ipv6;  // the host in its canonical text when ipVersion is 6
};

void UrlReader::readScheme() {
    // Only a ':' ahead of any '/', '?' or '#' ends a scheme. "a/b:c" has none, while "http:x"
    // gives "http" and leaves pos at 5, on the x. A text starting with ':' has an empty scheme and
    // is refused.
    size_t first = findAny(t, ":/?#");
    if (first == npos || t[first] != ':') return;
    scheme = t.substr(0, first);
    if (!isScheme(scheme)) throw invalid("Scheme");
    pos = first + 1;
}

void UrlReader::readAuthority() {
    if (t.compare(pos, 2, "//") != 0) return;
    size_t end = findAny(t, "/?#", pos + 2);
    if (end == npos) end = t.size();
    string_view authority = t.substr(pos + 2, end - pos - 2);
    pos = end;
    readUserInfo(authority);
    readHost(authority);
}

// Cuts the user info off the caller's view, so in "u:p@h:80" the host step sees only "h:80" and
// does not take the first ':' for the port's.
void UrlReader::readUserInfo(string_view& authority) {
    size_t at = authority.find('@');
    if (at == npos) return;
    userInfo = authority.substr(0, at);
    if (!allIn(userInfo, kUserInfoChars)) throw invalid("User info");
    authority.remove_prefix(at + 1);
}

// The host and the port after it.
void UrlReader::readHost(string_view authority) {
    bool hasPort = false;
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == npos) throw Url::parse_error("Missing ] in '" + text + "'");
        string_view literal = authority.substr(1, close - 1);
        // The form "[v", one hexadecimal digit, ".", address. The digit may itself be 4 or 6, so
        // ipFuture has to be looked at before ipVersion wherever the two are used.
        if (literal.size() >= 3 && literal[0] == 'v' && hexValue(literal[1]) >= 0 && literal[2] == '.') {
            host = literal.substr(3);
            if (host.empty() || !allIn(host, kFutureChars)) throw invalid("Host address");
            ipVersion = static_cast<int8_t>(hexValue(literal[1]));
            ipFuture = true;
        } else if (literal.size() >= 2 && literal.size() <= 254 && allIn(literal, kHexColonDot)) {
            // `host` stays empty for IPv6; the canonical text in `ipv6` takes its place.
            if (!normaliseIpv6(literal, ipv6)) throw Url::parse_error("IPv6 [" + std::string(literal) + "] is invalid");
            ipVersion = 6;
        } else {
            throw invalid("Host address");
        }
        // Anything but a port after the ']' would let two readers see two different hosts.
        string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') throw invalid("Host address");
            hasPort = true;
            port = after.substr(1);
        }
    } else {
        size_t colon = authority.find(':');
        // Without a ':' the count is npos, and substr then takes the whole authority.
        host = authority.substr(0, colon);
        if (colon != npos) {
            hasPort = true;
            port = authority.substr(colon + 1);
        }
        if (host.size() >= 7 && host.size() <= 254 && isDigitsAndDots(host))
            ipVersion = 4;
        else if (allIn(host, kHostChars))
            ipVersion = 0;
        else
            throw invalid("Host address");
    }
    if (hasPort && !isPort(port)) throw Url::parse_error(invalidValue("Port", port, text));
}

void UrlReader::readPath() {
    size_t end = findAny(t, "?#", pos);
    if (end == npos) end = t.size();
    path = t.substr(pos, end - pos);
    if (!allIn(path, kPathChars)) throw Url::parse_error(invalidValue("Path", path, text));
    pos = end;
}

void UrlReader::readQuery() {
    if (pos >= t.size() || t[pos] != '?') return;
    size_t end = t.find('#', pos + 1);
    if (end == npos) end = t.size();
    string_view entries = t.substr(pos + 1, end - pos - 1);
    pos = end;
    // A bare "?" gives no entries. Otherwise the break ends the loop: after a trailing separator
    // start equals the size, which substr accepts, so one last empty entry is read.
    for (size_t start = 0; !entries.empty();) {
        // Both '&' and ';' separate entries, but build_url() writes '&' only, so "a=1;b=2" is
        // rebuilt as "a=1&b=2".
        size_t next = findAny(entries, "&;", start);
        string_view entry = entries.substr(start, next == npos ? npos : next - start);
        // The first '=' splits the entry. "k" and "k=" both give an empty value and can't be told
        // apart later.
        size_t equals = entry.find('=');
        string_view key = entry.substr(0, equals);
        string_view val = equals == npos ? string_view() : entry.substr(equals + 1);
        if (!allIn(key, kQueryChars)) throw Url::parse_error(invalidValue("Query key", key, text));
        if (!allIn(val, kQueryChars)) throw Url::parse_error(invalidValue("Query value", val, text));
        query.emplace_back(key, val);
        if (next == npos) break;
        start = next + 1;
    }
}

// What is left after the path and the query starts with '#'.
void UrlReader::readFragment() {
    if (pos >= t.size()) return;
    fragment = t.substr(pos + 1);
    if (!allIn(fragment, kQueryChars)) throw Url::parse_error(invalidValue("Fragment", fragment, text));
    pos = t.size();
}

}  // namespace

void Url::parse_url() const {
    // An empty text is a valid URL without components, not an error.
    if (_text.empty()) {
        reset();
        return;
    }
    if (_text.size() > kMaxTextLength) throw parse_error("URI is longer than 8000 characters");

    // Everything is read and decoded into locals first, so a failure leaves the components as
    // they were.
    UrlReader reader(_text);
    // Each step starts where the one before stopped, so this order is fixed.
    reader.readScheme();
    reader.readAuthority();
    reader.readPath();
    reader.readQuery();
    reader.readFragment();

    // Host names hold no '%' (their set has none), so only these components need decoding.
    std::string userInfo = decode(reader.userInfo, false);
    // Decoding comes after splitting, so an escaped '?' or '#' can't end the path. It comes before
    // normalising, so normalisePath() sees plain characters rather than escapes.
    std::string path = normalisePath(decode(reader.path, false));
    Query query;
    query.reserve(reader.query.size());
    for (const auto& [key, val] : reader.query) query.push_back({decode(key, true), decode(val, true)});
    std::string fragment = decode(reader.fragment, false);

    _scheme = lower(reader.scheme);
    _userInfo = std::move(userInfo);
    // ipFuture is tested first because a future literal may carry version 6, whose address is in
    // `host` and not in `ipv6`. Such addresses keep their case, while names are lowered.
    if (reader.ipFuture || reader.ipVersion == 4)
        _host = reader.host;
    else if (reader.ipVersion == 6)
        _host = std::move(reader.ipv6);
    else
        _host = lower(reader.host);
    _ipVersion = reader.ipVersion;
    _ipFuture = reader.ipFuture;
    // A default port written in the text is kept here; build_url() leaves it out.
    _port = reader.port;
    _path = std::move(path);
    _query = std::move(query);
    _fragment = std::move(fragment);
    // Only _parsed changes: _text keeps its original spelling until a component is changed and the
    // text is rebuilt.
    _parsed = true;
}

// Writes into a local and replaces _text at the very end, so a build_error leaves the old text and
// _built as they were. The components must be parsed first, or they would be missing from the new
// text.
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
            // One hexadecimal digit stands for the version, so 10 is written as "[va.".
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
        // User info and port are written only as part of an authority, so without a host they
        // would silently vanish from the text.
        if (!_userInfo.empty()) throw build_error("User info defined, but host is empty");
        if (!_port.empty()) throw build_error("Port defined, but host is empty");
        // With a scheme in front, a ':' in the first segment reads back as part of the path.
        if (_scheme.empty() && string_view(_path).substr(0, _path.find('/')).find(':') != npos)
            throw build_error("The first segment of the relative path can't contain ':'");
    }
    if (!_path.empty()) {
        // Host "h" and path "x" would join to "//hx", which reads back as another host.
        if (_path[0] != '/' && !_host.empty()) throw build_error("Path must start with '/' when host is not empty");
        encode(_path, kPathKept, out);
    }
    if (!_query.empty()) {
        out += '?';
        for (size_t i = 0; i < _query.size(); ++i) {
            const KeyVal& entry = _query[i];
            // Neither query() nor the reader refuses an empty key, so it is caught only when the
            // text is built.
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

// Const because parse_url() needs it too. Empty components and an empty text match each other, so
// both flags become true; version -1 stands for no host.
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

// Parsing is delayed until a component is needed, so a broken text can throw from here, long after
// it was set.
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
    // Has to come before the assignment: a later parse would overwrite the new value with the old
    // text's. `field` stays a valid reference because parsing assigns the members in place.
    parsed();
    // An equal value leaves the text alone, so its original spelling survives.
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
    // With port 443 stored, going from http to https clears it. It does not come back if the
    // scheme is changed again.
    if (isDefaultPort(_scheme, _port)) _port.clear();
    return *this;
}

Url& Url::user_info(const std::string& value) {
    if (value.size() > kMaxUserInfoLength)
        throw parse_error("User info is longer than 256 characters '" + value + "'");
    return update(_userInfo, value);
}

// Takes the address without brackets. The text decides the kind when ipVersion is 0, 4 or 6; any
// other version up to 15 asks for a future literal. An empty value removes the host.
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
    // The kind is compared apart from the text, since "::1" as version 6 and as version 7 is the
    // same host text but gives "[::1]" and "[v7.::1]".
    if (version != ip_version() || future != _ipFuture) {
        _ipVersion = version;
        _ipFuture = future;
        changed();
    }
    return update(_host, std::move(host));
}

Url& Url::port(const std::string& value) {
    if (!isPort(value)) throw parse_error("Invalid port '" + value + "'");
    // The scheme's default port is stored as no port: "443" under https becomes "".
    return update(_port, isDefaultPort(scheme(), value) ? std::string() : value);
}

Url& Url::path(const std::string& value) {
    if (value.size() > kMaxPathLength) throw parse_error("Path is longer than 8000 characters '" + value + "'");
    // The value is taken as plain text and not decoded, unlike a path read from a URL; build_url()
    // encodes it. The length limit applies before normalising.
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
    // Without the cast the int8_t version would be printed as a character instead of a number.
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
