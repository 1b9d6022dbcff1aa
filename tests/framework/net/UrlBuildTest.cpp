// Url building and setters: texts rebuilt from their parse, texts made from components, the
// builder's and the setters' messages, copies, and the one-line description.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "framework/net/Url.h"
#include "tests/framework/net/UrlMessage.h"

namespace kavren {
namespace {

using Query = Url::Query;
using test::messageOf;

struct RebuildCase {
    std::string text;
    std::string built;
};
void PrintTo(const RebuildCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class UrlRebuildTest : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(UrlRebuildTest, BuildsTheNormalFormAndItParsesBackToItself) {
    const RebuildCase& c = GetParam();
    Url url(c.text);
    url.build_url();
    EXPECT_EQ(url.str(), c.built);
    Url again(c.built);
    EXPECT_EQ(again.str(), c.built);
    EXPECT_EQ(again.path(), url.path());
    EXPECT_EQ(again.query(), url.query());
    EXPECT_EQ(again.host(), url.host());
}

INSTANTIATE_TEST_SUITE_P(Texts, UrlRebuildTest, ::testing::Values(
    // Port 80 dropped for http, entries joined with '&', the space written as '+'.
    RebuildCase{"HTTP://User:Pw@Example.COM:80/a/./b/../c?x=1&y=a+b;z#frag",
                "http://User:Pw@example.com/a/c?x=1&y=a+b&z#frag"},
    RebuildCase{"http://[2001:0DB8:0000:0000:0000:0000:0000:0001]:8080/", "http://[2001:db8::1]:8080/"},
    RebuildCase{"https://h:443/x", "https://h/x"},
    RebuildCase{"https://h:80/x", "https://h:80/x"},
    RebuildCase{"http://10.0.0.1:8080", "http://10.0.0.1:8080"},
    RebuildCase{"HTTP://H/%7e%41", "http://h/~A"},
    RebuildCase{"/b/TOKEN123", "/b/TOKEN123"},
    RebuildCase{"http://h/a%20b?q=a%2Bb%26c&k%3D=%3D#x%20y", "http://h/a%20b?q=a%2Bb%26c&k%3D==#x%20y"},
    RebuildCase{"?a=1;b=2", "?a=1&b=2"},
    RebuildCase{"?a=%3B%20", "?a=%3B+"},
    RebuildCase{"http://[v7.fe80::1-a]/", "http://[v7.fe80::1-a]/"},
    // The version digit 6 of a future literal must not turn it into an IPv6 address.
    RebuildCase{"http://[v6.Ab]/", "http://[v6.Ab]/"},
    RebuildCase{"http://[v0.Ab]/", "http://[v0.Ab]/"},
    RebuildCase{"urn:isbn:0451450523", "urn:isbn:0451450523"},
    RebuildCase{"file:///etc/hosts", "file:/etc/hosts"},
    RebuildCase{"http://u%40x%3a@h/", "http://u%40x:@h/"},
    RebuildCase{"/a%3Fb%23c%25", "/a%3Fb%23c%25"},
    RebuildCase{"/a%00", "/a%00"},
    RebuildCase{"x?", "x"},
    RebuildCase{"#f?/%20", "#f?/%20"},
    RebuildCase{"", ""}));

TEST(UrlBuildTest, ComponentsMakeAnEncodedText) {
    Url url;
    url.clear();
    url.scheme("HTTPS")
        .user_info("me:p@ss word")
        .host("Example.org")
        .port("8443")
        .path("/a b/../caf\xC3\xA9")
        .query({{"k y", "v=1&2;3+4"}, {"a=b", ""}})
        .fragment("top #1");
    url.build_url();
    EXPECT_EQ(url.str(), "https://me:p%40ss%20word@example.org:8443/caf%C3%A9?k+y=v=1%262%3B3%2B4&a%3Db#top%20%231");
    Url back(url.str());
    EXPECT_EQ(back.user_info(), "me:p@ss word");
    EXPECT_EQ(back.path(), "/caf\xC3\xA9");
    EXPECT_EQ(back.query(), (Query{{"k y", "v=1&2;3+4"}, {"a=b", ""}}));
    EXPECT_EQ(back.fragment(), "top #1");
}

TEST(UrlBuildTest, HostsAreWrittenByTheirKind) {
    struct Case {
        const char* host;
        uint8_t version;
        const char* built;
    } cases[] = {
        {"::1", 0, "//[::1]"},
        {"1.2.3.4", 0, "//1.2.3.4"},
        {"Name", 0, "//name"},
        {"fe80::1", 10, "//[va.fe80::1]"},
        {"abc", 0, "//abc"},
    };
    for (const Case& c : cases) {
        Url url;
        url.clear();
        url.host(c.host, c.version);
        EXPECT_EQ(url.str(), c.built) << c.host;
    }
}

TEST(UrlBuildTest, ChangingAComponentRebuildsTheText) {
    Url url("http://h/a?x=1");
    EXPECT_EQ(url.str(), "http://h/a?x=1");
    url.path("/b").query({{"y", "2"}});
    EXPECT_EQ(url.str(), "http://h/b?y=2");
    url.scheme("https").port("443");
    EXPECT_EQ(url.port(), "");
    EXPECT_EQ(url.str(), "https://h/b?y=2");
}

struct BuildErrorCase {
    const char* name;
    std::function<void(Url&)> set;
    const char* message;
};
void PrintTo(const BuildErrorCase& c, std::ostream* os) { *os << c.name; }

class UrlBuildErrorTest : public ::testing::TestWithParam<BuildErrorCase> {};

TEST_P(UrlBuildErrorTest, ThrowsTheRulesMessage) {
    const BuildErrorCase& c = GetParam();
    Url url;
    url.clear();
    c.set(url);
    EXPECT_EQ(messageOf<Url::build_error>([&] { url.build_url(); }), c.message);
}

INSTANTIATE_TEST_SUITE_P(Components, UrlBuildErrorTest, ::testing::Values(
    BuildErrorCase{"UserInfoWithoutHost", [](Url& u) { u.user_info("me"); }, "User info defined, but host is empty"},
    BuildErrorCase{"PortWithoutHost", [](Url& u) { u.port("8080"); }, "Port defined, but host is empty"},
    BuildErrorCase{"ColonInFirstRelativeSegment", [](Url& u) { u.path("a:b/c"); },
                   "The first segment of the relative path can't contain ':'"},
    BuildErrorCase{"RelativePathWithHost", [](Url& u) { u.host("h").path("a"); },
                   "Path must start with '/' when host is not empty"},
    BuildErrorCase{"FirstEntryWithoutKey", [](Url& u) { u.query({{"", "v"}}); }, "First query entry has no key"},
    BuildErrorCase{"LaterEntryWithoutKey", [](Url& u) { u.query({{"a", ""}, {"", ""}}); }, "A query entry has no key"},
    BuildErrorCase{"ParsedEmptyEntry", [](Url& u) { u = Url("?a&&b="); }, "A query entry has no key"}));

TEST(UrlBuildTest, ColonInFirstSegmentIsFineWithAScheme) {
    Url url;
    url.clear();
    url.scheme("urn").path("isbn:1");
    EXPECT_EQ(url.str(), "urn:isbn:1");
    url.path("/a:b");
    EXPECT_EQ(url.str(), "urn:/a:b");
}

// Each setter with a value; an empty message means the value is taken and `read` shows it.
struct SetterCase {
    const char* name;
    std::function<void(Url&)> set;
    std::function<std::string(const Url&)> read;
    std::string expected;
};
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class UrlSetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(UrlSetterTest, ChecksAndStores) {
    const SetterCase& c = GetParam();
    Url url;
    url.clear();
    if (!c.read) {
        EXPECT_EQ(messageOf<Url::parse_error>([&] { c.set(url); }), c.expected);
        EXPECT_EQ(url.str(), "");  // nothing changed
        return;
    }
    c.set(url);
    EXPECT_EQ(c.read(url), c.expected);
}

std::string hostAndVersion(const Url& u) { return u.host() + " v" + std::to_string(u.ip_version()); }

const std::string k257(257, 'x');
const std::string k254(254, 'h');

INSTANTIATE_TEST_SUITE_P(Values, UrlSetterTest, ::testing::Values(
    SetterCase{"SchemeLowered", [](Url& u) { u.scheme("HtTp+S.-1"); }, [](const Url& u) { return u.scheme(); },
               "http+s.-1"},
    SetterCase{"SchemeDigitFirst", [](Url& u) { u.scheme("1x"); }, nullptr, "Invalid scheme '1x'"},
    SetterCase{"SchemeEmpty", [](Url& u) { u.scheme(""); }, nullptr, "Invalid scheme ''"},
    SetterCase{"SchemeClearsDefaultPort", [](Url& u) { u.port("443").scheme("https"); },
               [](const Url& u) { return u.port(); }, ""},
    SetterCase{"SchemeKeepsOtherPort", [](Url& u) { u.port("443").scheme("http"); },
               [](const Url& u) { return u.port(); }, "443"},
    SetterCase{"PortDefaultForScheme", [](Url& u) { u.scheme("http").port("80"); },
               [](const Url& u) { return u.port(); }, ""},
    SetterCase{"PortZero", [](Url& u) { u.port("0"); }, [](const Url& u) { return u.port(); }, "0"},
    SetterCase{"PortLeadingZero", [](Url& u) { u.port("080"); }, nullptr, "Invalid port '080'"},
    SetterCase{"PortEmpty", [](Url& u) { u.port(""); }, nullptr, "Invalid port ''"},
    SetterCase{"PortTooLarge", [](Url& u) { u.port("65536"); }, nullptr, "Invalid port '65536'"},
    SetterCase{"UserInfoAt256", [](Url& u) { u.user_info(std::string(256, 'u')); },
               [](const Url& u) { return std::to_string(u.user_info().size()); }, "256"},
    SetterCase{"UserInfoTooLong", [](Url& u) { u.user_info(k257); }, nullptr,
               "User info is longer than 256 characters '" + k257 + "'"},
    SetterCase{"FragmentTooLong", [](Url& u) { u.fragment(k257); }, nullptr,
               "Fragment is longer than 256 characters '" + k257 + "'"},
    SetterCase{"PathAt8000", [](Url& u) { u.path("/" + std::string(7999, 'p')); },
               [](const Url& u) { return std::to_string(u.path().size()); }, "8000"},
    SetterCase{"PathTooLong", [](Url& u) { u.path("/" + std::string(8000, 'p')); }, nullptr,
               "Path is longer than 8000 characters '/" + std::string(8000, 'p') + "'"},
    SetterCase{"HostTooLong", [](Url& u) { u.host(k254); }, nullptr,
               "Host is longer than 253 characters '" + k254 + "'"},
    SetterCase{"HostEmpty", [](Url& u) { u.host("h").host(""); }, hostAndVersion, " v-1"},
    SetterCase{"HostIpv4", [](Url& u) { u.host("10.0.0.255"); }, hostAndVersion, "10.0.0.255 v4"},
    SetterCase{"HostIpv4ShapeWinsOverVersion", [](Url& u) { u.host("1.2.3.4", 6); }, hostAndVersion, "1.2.3.4 v4"},
    SetterCase{"HostIpv4OutOfRange", [](Url& u) { u.host("256.0.0.1"); }, nullptr, "Invalid IPv4 address '256.0.0.1'"},
    SetterCase{"HostIpv4LeadingZero", [](Url& u) { u.host("01.2.3.4"); }, nullptr, "Invalid IPv4 address '01.2.3.4'"},
    SetterCase{"HostIpv4FiveNumbers", [](Url& u) { u.host("1.2.3.4.5"); }, nullptr, "Invalid IPv4 address '1.2.3.4.5'"},
    SetterCase{"HostName", [](Url& u) { u.host("Example.COM"); }, hostAndVersion, "example.com v0"},
    // Hexadecimal spellings without a ':' are names, not failed IPv6 addresses.
    SetterCase{"HostHexName", [](Url& u) { u.host("Cafe.be"); }, hostAndVersion, "cafe.be v0"},
    SetterCase{"HostShortDigits", [](Url& u) { u.host("1.2.3"); }, hostAndVersion, "1.2.3 v0"},
    SetterCase{"HostNameWithSpace", [](Url& u) { u.host("a b"); }, nullptr, "Invalid host 'a b'"},
    SetterCase{"HostNameInBrackets", [](Url& u) { u.host("[::1]"); }, nullptr, "Invalid host '[::1]'"},
    SetterCase{"HostIpv6", [](Url& u) { u.host("2001:DB8::0:1"); }, hostAndVersion, "2001:db8::1 v6"},
    SetterCase{"HostIpv6Invalid", [](Url& u) { u.host("1:2"); }, nullptr, "Invalid IPv6 address '1:2'"},
    SetterCase{"HostFuture", [](Url& u) { u.host("FE80::1", 7); }, hostAndVersion, "FE80::1 v7"},
    SetterCase{"HostFutureBadCharacters", [](Url& u) { u.host("a-b", 7); }, nullptr,
               "Invalid IPvFuture address 'a-b'"},
    SetterCase{"HostFutureVersionTooLarge", [](Url& u) { u.host("1", 16); }, nullptr,
               "Invalid IPvFuture address '1'"}));

TEST(UrlSetterTest, ASetterParsesTheTextFirstAndAFailureChangesNothing) {
    Url url("http://a/x?k=v");
    url.fragment("f");
    EXPECT_EQ(url.str(), "http://a/x?k=v#f");
    EXPECT_THROW(url.host("a b"), Url::parse_error);
    EXPECT_EQ(url.host(), "a");
    EXPECT_EQ(url.str(), "http://a/x?k=v#f");
    Url bad("http://a b/");
    EXPECT_THROW(bad.path("/p"), Url::parse_error);
}

TEST(UrlCopyTest, CopiesAndMovesCarryTheParseOrTheText) {
    Url unparsed("HTTP://H/p");
    Url parsed("http://h/p");
    parsed.path("/q");

    Url a("x:y");
    a.assign(unparsed);
    EXPECT_EQ(a.host(), "h");
    Url b("x:y");
    b.assign(parsed);
    parsed.path("/r");
    EXPECT_EQ(b.path(), "/q");
    EXPECT_EQ(b.str(), "http://h/q");
    Url c("x:y");
    c.assign(std::move(b));
    EXPECT_EQ(c.str(), "http://h/q");
    Url d = c;
    d.fragment("f");
    EXPECT_EQ(c.str(), "http://h/q");
    EXPECT_EQ(d.str(), "http://h/q#f");
}

TEST(UrlOutputTest, DescribesEveryNonEmptyComponent) {
    struct Case {
        const char* text;
        const char* description;
    } cases[] = {
        {"HTTP://me@H:81/a?x=1&y#f",
         "Url:{url(http://me@h:81/a?x=1&y#f) scheme(http) user_info(me) host(h) IPv(0) port(81) path(/a) "
         "query(<key(x) val(1)> <key(y) val()>)fragment(f) }"},
        {"http://[::1]", "Url:{url(http://[::1]) scheme(http) host(::1) IPv(6)}"},
        {"/b/T", "Url:{url(/b/T) path(/b/T)}"},
        {"", "Url:{url()}"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        out << Url(c.text);
        EXPECT_EQ(out.str(), c.description);
    }
    EXPECT_EQ(messageOf<Url::build_error>([] {
                  std::ostringstream out;
                  Url("?a&&b").output(out);
              }),
              "A query entry has no key");
}

// The deep-link helper's use: parse a link, read the path, ignore anything that throws.
TEST(UrlDeepLinkTest, PathOfALinkOrAnException) {
    EXPECT_EQ(Url("/b/TOKEN").path(), "/b/TOKEN");
    EXPECT_EQ(Url("melvo://open/b/TOKEN?src=push").path(), "/b/TOKEN");
    EXPECT_EQ(messageOf<Url::parse_error>([] { (void)Url("/b/%zz").path(); }), "Invalid percent encoding");
}

}  // namespace
}  // namespace kavren
