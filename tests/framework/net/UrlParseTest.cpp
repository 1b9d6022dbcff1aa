// Url parsing: components of valid texts, the exact message of each rule a text can break, and
// the IPv6 and path normalisations through both the parser and the setters.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "framework/net/Url.h"
#include "tests/framework/net/UrlMessage.h"

namespace kavren {
namespace {

using Query = Url::Query;
using test::messageOf;

static_assert(std::is_base_of_v<std::invalid_argument, Url::parse_error>);
static_assert(std::is_base_of_v<std::runtime_error, Url::build_error>);

struct ParseCase {
    const char* text;
    const char* scheme;
    const char* userInfo;
    const char* host;
    int ipVersion;
    const char* port;
    std::string path;
    Query query;
    const char* fragment;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class UrlParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(UrlParseTest, SplitsDecodesAndNormalises) {
    const ParseCase& c = GetParam();
    Url url(c.text);
    ASSERT_NO_THROW(url.parse_url());
    EXPECT_EQ(url.scheme(), c.scheme);
    EXPECT_EQ(url.user_info(), c.userInfo);
    EXPECT_EQ(url.host(), c.host);
    EXPECT_EQ(url.ip_version(), c.ipVersion);
    EXPECT_EQ(url.port(), c.port);
    EXPECT_EQ(url.path(), c.path);
    EXPECT_EQ(url.query(), c.query);
    EXPECT_EQ(url.fragment(), c.fragment);
}

INSTANTIATE_TEST_SUITE_P(Texts, UrlParseTest, ::testing::Values(
    // Capitals in scheme and host, port 80 kept as written, dot segments, '+' as a space, ';'.
    ParseCase{"HTTP://User:Pw@Example.COM:80/a/./b/../c?x=1&y=a+b;z#frag", "http", "User:Pw", "example.com", 0,
              "80", "/a/c", {{"x", "1"}, {"y", "a b"}, {"z", ""}}, "frag"},
    ParseCase{"http://[2001:0DB8:0000:0000:0000:0000:0000:0001]:8080/", "http", "", "2001:db8::1", 6, "8080", "/",
              {}, ""},
    ParseCase{"http://[::FFFF:192.0.2.1]/", "http", "", "::ffff:192.0.2.1", 6, "", "/", {}, ""},
    ParseCase{"/b/TOKEN123", "", "", "", -1, "", "/b/TOKEN123", {}, ""},
    ParseCase{"https://192.168.0.1:443/x", "https", "", "192.168.0.1", 4, "443", "/x", {}, ""},
    // Digits and dots of this length count as IPv4 without a range check.
    ParseCase{"http://999.1.1.1/", "http", "", "999.1.1.1", 4, "", "/", {}, ""},
    ParseCase{"http://1.2.3/", "http", "", "1.2.3", 0, "", "/", {}, ""},
    ParseCase{"http://[v7.fe80::1-a]/", "http", "", "fe80::1-a", 7, "", "/", {}, ""},
    ParseCase{"http://[vB.X]:0", "http", "", "X", 11, "0", "", {}, ""},
    ParseCase{"mailto:someone@example.com", "mailto", "", "", -1, "", "someone@example.com", {}, ""},
    ParseCase{"urn:isbn:0451450523", "urn", "", "", -1, "", "isbn:0451450523", {}, ""},
    ParseCase{"file:///etc/hosts", "file", "", "", 0, "", "/etc/hosts", {}, ""},
    ParseCase{"//cdn.example.com:65535", "", "", "cdn.example.com", 0, "65535", "", {}, ""},
    ParseCase{"http://u%40x:p@h/a%20b/%E2%82%AC?k%3D=v%26w+%2B#f%23", "http", "u@x:p", "h", 0, "",
              "/a b/\xE2\x82\xAC", {{"k=", "v&w +"}}, "f#"},
    ParseCase{"/a%2Fb/%2E%2E/c%00", "", "", "", -1, "", std::string("/a/c\0", 5), {}, ""},
    ParseCase{"?a&&b=", "", "", "", -1, "", "", {{"a", ""}, {"", ""}, {"b", ""}}, ""},
    ParseCase{"?a=b=c;&", "", "", "", -1, "", "", {{"a", "b=c"}, {"", ""}, {"", ""}}, ""},
    ParseCase{"?", "", "", "", -1, "", "", {}, ""},
    // A lone delimiter at the end still means what it means anywhere else.
    ParseCase{"x?", "", "", "", -1, "", "x", {}, ""},
    ParseCase{"x#", "", "", "", -1, "", "x", {}, ""},
    ParseCase{"tel:", "tel", "", "", -1, "", "", {}, ""},
    ParseCase{"#a/b?c@:", "", "", "", -1, "", "", {}, "a/b?c@:"},
    ParseCase{"a/b/../../..", "", "", "", -1, "", "", {}, ""},
    ParseCase{"", "", "", "", -1, "", "", {}, ""}));

struct ErrorCase {
    std::string text;
    std::string message;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << '"' << c.text.substr(0, 60) << '"'; }

class UrlParseErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(UrlParseErrorTest, ThrowsTheRulesMessage) {
    const ErrorCase& c = GetParam();
    Url url(c.text);
    EXPECT_EQ(messageOf<Url::parse_error>([&] { url.parse_url(); }), c.message);
    // A failed parse leaves the URL unparsed: reading parses again and fails the same way.
    EXPECT_THROW(url.path(), Url::parse_error);
}

INSTANTIATE_TEST_SUITE_P(Texts, UrlParseErrorTest, ::testing::Values(
    ErrorCase{"/" + std::string(8000, 'a'), "URI is longer than 8000 characters"},
    ErrorCase{"1http://a", "Scheme in '1http://a' is invalid"},
    ErrorCase{":a", "Scheme in ':a' is invalid"},
    ErrorCase{"1a:", "Scheme in '1a:' is invalid"},
    ErrorCase{"http://us er@h/", "User info in 'http://us er@h/' is invalid"},
    ErrorCase{"http://[::1/x", "Missing ] in 'http://[::1/x'"},
    ErrorCase{"http://[zz]/", "Host address in 'http://[zz]/' is invalid"},
    ErrorCase{"http://[:]/", "Host address in 'http://[:]/' is invalid"},
    ErrorCase{"http://[v1.]/", "Host address in 'http://[v1.]/' is invalid"},
    ErrorCase{"http://[v1.a%41]/", "Host address in 'http://[v1.a%41]/' is invalid"},
    ErrorCase{"http://[::1]evil.com/", "Host address in 'http://[::1]evil.com/' is invalid"},
    ErrorCase{"http://a b/", "Host address in 'http://a b/' is invalid"},
    ErrorCase{"http://a@b@c/", "Host address in 'http://a@b@c/' is invalid"},
    ErrorCase{"http://[1:2:3:4:5:6:7:8:9]/", "IPv6 [1:2:3:4:5:6:7:8:9] is invalid"},
    ErrorCase{"http://[::1.2.3.999]/", "IPv6 [::1.2.3.999] is invalid"},
    ErrorCase{"http://h:080/", "Port '080' in 'http://h:080/' is invalid"},
    ErrorCase{"http://h:/", "Port '' in 'http://h:/' is invalid"},
    ErrorCase{"http://h:65536/", "Port '65536' in 'http://h:65536/' is invalid"},
    ErrorCase{"http://[::1]:x", "Port 'x' in 'http://[::1]:x' is invalid"},
    ErrorCase{"http://h/a b", "Path '/a b' in 'http://h/a b' is invalid"},
    ErrorCase{"/caf\xC3\xA9", "Path '/caf\xC3\xA9' in '/caf\xC3\xA9' is invalid"},
    ErrorCase{"/a%zz", "Invalid percent encoding"},
    ErrorCase{"/a%2", "Invalid percent encoding"},
    ErrorCase{"?k=%", "Invalid percent encoding"},
    ErrorCase{"?a b=c", "Query key 'a b' in '?a b=c' is invalid"},
    ErrorCase{"?a=1&b=c d", "Query value 'c d' in '?a=1&b=c d' is invalid"},
    ErrorCase{"#a b", "Fragment 'a b' in '#a b' is invalid"},
    ErrorCase{"#a#b", "Fragment 'a#b' in '#a#b' is invalid"}));

TEST(UrlLimitTest, TextOfExactly8000CharactersParses) {
    Url url("/" + std::string(7999, 'a'));
    EXPECT_EQ(url.path().size(), 8000u);
}

TEST(UrlLazinessTest, ConstructionKeepsTheTextAndReadingParses) {
    Url bad("http://[::1/");  // no throw until something is read
    EXPECT_THROW(bad.host(), Url::parse_error);
    Url good("HTTP://H/p");
    EXPECT_EQ(good.host(), "h");
}

// Each IPv6 text through the parser (in brackets) and the host setter; an empty result means
// the text is no IPv6 address.
struct Ipv6Case {
    const char* text;
    const char* normalised;
};
void PrintTo(const Ipv6Case& c, std::ostream* os) { *os << c.text; }

class UrlIpv6Test : public ::testing::TestWithParam<Ipv6Case> {};

TEST_P(UrlIpv6Test, ParserAndSetterNormaliseAlike) {
    const Ipv6Case& c = GetParam();
    const std::string text = c.text;
    Url parsed("http://[" + text + "]/");
    Url set;
    set.clear();
    if (*c.normalised) {
        EXPECT_EQ(parsed.host(), c.normalised);
        EXPECT_EQ(parsed.ip_version(), 6);
        EXPECT_EQ(set.host(text).host(), c.normalised);
        EXPECT_EQ(set.ip_version(), 6);
        return;
    }
    EXPECT_EQ(messageOf<Url::parse_error>([&] { parsed.parse_url(); }), "IPv6 [" + text + "] is invalid");
    EXPECT_EQ(messageOf<Url::parse_error>([&] { set.host(text); }), "Invalid IPv6 address '" + text + "'");
    EXPECT_EQ(set.ip_version(), -1);
}

INSTANTIATE_TEST_SUITE_P(Addresses, UrlIpv6Test, ::testing::Values(
    Ipv6Case{"2001:DB8:0:0:0:0:0:1", "2001:db8::1"},
    Ipv6Case{"0:0:1:0:0:0:0:2", "0:0:1::2"},
    Ipv6Case{"1:0:0:2:0:0:3:4", "1::2:0:0:3:4"},
    Ipv6Case{"1:0:2:3:4:5:6:7", "1:0:2:3:4:5:6:7"},
    Ipv6Case{"0000:0000:0000:0000:0000:0000:0000:0000", "::"},
    Ipv6Case{"::", "::"},
    Ipv6Case{"::1", "::1"},
    Ipv6Case{"fe80::", "fe80::"},
    Ipv6Case{"1:2:3:4:5:6:7::", "1:2:3:4:5:6:7:0"},
    Ipv6Case{"::ffff:192.0.2.1", "::ffff:192.0.2.1"},
    Ipv6Case{"0:0:0:0:0:0:1.2.3.4", "::1.2.3.4"},
    Ipv6Case{"ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255", "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255"},
    Ipv6Case{"1:2:3:4:5:6:7", ""},
    Ipv6Case{"1:2:3:4:5:6:7:8:9", ""},
    Ipv6Case{"1:2:3:4:5:6:7:8::", ""},
    Ipv6Case{"12345::", ""},
    Ipv6Case{"1::2::3", ""},
    Ipv6Case{":::", ""},
    Ipv6Case{":1:2:3:4:5:6:7", ""},
    Ipv6Case{"1:2:3:4:5:6:7:", ""},
    Ipv6Case{"::abcdef", ""},
    Ipv6Case{"::1.2.3.256", ""},
    Ipv6Case{"::1.2.3", ""},
    Ipv6Case{"1.2.3.4::", ""},
    Ipv6Case{"1:2:3:4:5:6:7:1.2.3.4", ""}));

struct PathCase {
    const char* path;
    const char* normalised;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class UrlPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(UrlPathTest, ParserAndSetterNormaliseAlike) {
    const PathCase& c = GetParam();
    Url set;
    set.clear();
    EXPECT_EQ(set.path(c.path).path(), c.normalised);
    // As a text, "//" would start an authority.
    if (*c.path && std::string(c.path).rfind("//", 0) != 0) {
        EXPECT_EQ(Url(c.path).path(), c.normalised);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, UrlPathTest, ::testing::Values(
    PathCase{"/a/./b/../c", "/a/c"},
    PathCase{"a//b/", "a/b/"},
    PathCase{"/a/b/.", "/a/b/"},
    PathCase{"/a/b/..", "/a"},
    PathCase{"/..", "/"},
    PathCase{"", ""},
    PathCase{"/", "/"},
    PathCase{"//", "/"},
    PathCase{"/a/..", "/"},
    PathCase{"./", ""},
    PathCase{"a/..", ""},
    PathCase{"../a", "a"},
    PathCase{"/a/b/", "/a/b/"},
    PathCase{"/a//b", "/a/b"},
    PathCase{"a/./b/.", "a/b/"},
    PathCase{"/../../x/./y/", "/x/y/"}));

TEST(UrlPathTest, SetterKeepsPercentSignsAsText) {
    Url url;
    url.clear();
    EXPECT_EQ(url.path("/a%2Fb/%2E%2E").path(), "/a%2Fb/%2E%2E");
}

}  // namespace
}  // namespace kavren
