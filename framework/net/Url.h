#pragma once
// A URL text as a value: kept as given, split on demand into scheme, user info, host, port, path,
// query and fragment (validated, percent-decoded, normalised), and rebuilt from the components
// with percent-encoding. The one part of the system that throws: `parse_error` for texts and
// values that break the rules, `build_error` for components that make no valid text; the caller
// catches. A failed operation leaves the components as they were. Const operations fill a cache,
// so one object is not for two threads at once.
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kavren {

class Url {
public:
    class parse_error : public std::invalid_argument {
    public:
        using std::invalid_argument::invalid_argument;
    };
    class build_error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct KeyVal {
        std::string key;
        std::string val;
        bool operator==(const KeyVal&) const = default;
    };
    using Query = std::vector<KeyVal>;

    static constexpr size_t kMaxTextLength = 8000;
    static constexpr size_t kMaxPathLength = 8000;
    static constexpr size_t kMaxUserInfoLength = 256;
    static constexpr size_t kMaxFragmentLength = 256;
    static constexpr size_t kMaxHostLength = 253;

    // The text is kept unparsed: components empty, ip version -1, neither parsed nor built.
    explicit Url(const std::string& text = "") : _text(text) {}
    Url(const Url&) = default;
    Url(Url&&) noexcept = default;
    Url& operator=(const Url&) = default;
    Url& operator=(Url&&) noexcept = default;
    ~Url() = default;

    Url& assign(const Url& other) { return *this = other; }
    Url& assign(Url&& other) noexcept { return *this = std::move(other); }

    // Splits the stored text into the components; the text stays as it was.
    void parse_url() const;
    // Parses when needed, then replaces the stored text with one made from the components.
    void build_url() const;
    // Everything empty, ip version -1, parsed and built: the start of a URL made by setters.
    void clear();

    // Getters parse first when the text is not parsed yet.
    const std::string& scheme() const { return parsed()._scheme; }
    const std::string& user_info() const { return parsed()._userInfo; }
    const std::string& host() const { return parsed()._host; }
    // -1 no host, 0 a host name, 4 IPv4, 6 IPv6, else the version digit of a "[vX.…]" literal.
    int8_t ip_version() const { return parsed()._ipVersion; }
    const std::string& port() const { return parsed()._port; }
    const std::string& path() const { return parsed()._path; }
    const Query& query() const { return parsed()._query; }
    const std::string& fragment() const { return parsed()._fragment; }
    // The text, built first when it does not match the components.
    const std::string& str() const;

    // Setters check the value, parse first when needed and mark the text as not built when the
    // value changes. They return the URL itself.
    Url& scheme(const std::string& value);
    Url& user_info(const std::string& value);
    // The ip version is chosen by the value's shape; a version other than 0, 4 and 6 (up to 15)
    // asks for a "[vX.…]" literal.
    Url& host(const std::string& value, uint8_t ipVersion = 0);
    Url& port(const std::string& value);
    Url& path(const std::string& value);
    // Keys and values as decoded text; an empty key fails only when building.
    Url& query(const Query& value);
    Url& fragment(const std::string& value);

    // One line: "Url:{url(text) scheme(…) …}", built first when needed.
    void output(std::ostream& out) const;

private:
    const Url& parsed() const;
    // clear() for const operations: an empty text parses to it.
    void reset() const;
    void changed() const { _built = false; }
    // Parses when needed, then stores a value that differs and marks the text as not built.
    template <class T>
    Url& update(T& field, T value);

    mutable std::string _scheme;
    mutable std::string _userInfo;
    mutable std::string _host;
    mutable std::string _port;
    mutable std::string _path;
    mutable Query _query;
    mutable std::string _fragment;
    mutable std::string _text;
    mutable bool _parsed = false;
    mutable bool _built = false;
    mutable int8_t _ipVersion = -1;
    // A "[vX.…]" literal: its digit may be 0, 4 or 6, which the ip version alone cannot tell apart.
    mutable bool _ipFuture = false;
};

std::ostream& operator<<(std::ostream& out, const Url& url);

}  // namespace kavren
