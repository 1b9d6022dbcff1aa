// Url: parsing 10,000 varied URLs beside uriparser's parse of the same texts, and building URLs
// from their components. Url does more per text than uriparser (it also decodes and normalises),
// so the comparison is of the whole job a caller gets. The texts come from a fixed-seed generator,
// the same on every run.
#include <benchmark/benchmark.h>
#include <uriparser/Uri.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/net/Url.h"

namespace {

using kavren::Url;

// A linear congruential generator over 64 bits. Every draw advances the one state, so adding,
// removing or reordering draws in generateUrl changes the texts that follow.
class Generator {
public:
    uint32_t next() {
        // Unsigned arithmetic wraps modulo 2^64, which is the generator's modulus.
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the top 31 bits are
        // returned.
        return static_cast<uint32_t>(_state >> 33);
    }
    // The result lies in 0 to n - 1; n must not be zero.
    uint32_t below(uint32_t n) { return next() % n; }
    bool oneIn(uint32_t n) { return below(n) == 0; }
    template <size_t N>
    const char* pick(const char* const (&items)[N]) { return items[below(N)]; }

private:
    uint64_t _state = 0x2545F4914F6CDD1DULL;
};

// "https" stands twice, so it is drawn about two times in six.
const char* const kSchemes[] = {"http", "https", "https", "ftp", "melvo", "HTTPS"};
const char* const kNames[] = {"cdn", "api", "www", "img", "static", "Example", "kavren", "game", "eu-west-1"};
const char* const kDomains[] = {".com", ".net", ".org", ".io", ".co.uk"};
const char* const kPorts[] = {":80", ":443", ":8080", ":3000", ":65535"};
const char* const kIpv6[] = {"[2001:db8::1]", "[2001:0DB8:0000:0000:0000:FF00:0042:8329]", "[::1]", "[fe80::1:2]",
                             "[::ffff:192.0.2.128]"};
// Percent escapes and dot segments stand beside plain names, so decoding and path normalisation
// have work to do.
const char* const kSegments[] = {"api", "v2", "puzzles", "default", "images", "a%20b", "caf%C3%A9", ".", "..",
                                 "level_12.zip", "b", "index.html", "~user", "x-y"};
const char* const kKeys[] = {"id", "lang", "page", "q", "token", "utm_source", "k%3D", "sort"};
// The raw '=' in "x=y" and the empty value test where a pair is split: "q=x=y" and "q=" can both
// occur.
const char* const kValues[] = {"1", "en", "a+b", "hello%20world", "x=y", "", "42", "%E2%82%AC"};

// About one text in ten is a bare path without scheme or host; the others are put together in the
// order of a URL's components, most of them optional.
std::string generateUrl(Generator& g) {
    std::string url;
    if (g.oneIn(10)) {
        url = "/b/TOKEN" + std::to_string(g.below(100000));  // the game's deep-link form
        return url;
    }
    url += g.pick(kSchemes);
    url += "://";
    if (g.oneIn(8)) url += g.oneIn(2) ? "user:pw@" : "u%40x@";
    // Of sixteen kinds, 0 gives an IPv6 literal, 1 and 2 an IPv4 address, and 3 to 15 a name.
    uint32_t hostKind = g.below(16);
    if (hostKind == 0) {
        url += g.pick(kIpv6);
    } else if (hostKind < 3) {
        url += "10." + std::to_string(g.below(256)) + "." + std::to_string(g.below(256)) + "." +
               std::to_string(g.below(256));
    } else {
        // Zero to two extra labels come first; the bound is drawn once, in the loop's initialiser.
        for (uint32_t i = g.below(3); i > 0; --i) url += std::string(g.pick(kNames)) + ".";
        url += g.pick(kNames);
        url += g.pick(kDomains);
    }
    if (g.oneIn(4)) url += g.pick(kPorts);
    for (uint32_t i = g.below(7); i > 0; --i) url += std::string("/") + g.pick(kSegments);
    // With no segments drawn, this slash alone makes the path "/".
    if (g.oneIn(5)) url += '/';
    if (g.oneIn(2)) {
        url += '?';
        for (uint32_t i = 1 + g.below(4); i > 0; --i) {
            url += g.pick(kKeys);
            url += '=';
            url += g.pick(kValues);
            // i counts down to 1 at the last pair, so no separator trails the query.
            if (i > 1) url += g.oneIn(5) ? ';' : '&';
        }
    }
    if (g.oneIn(6)) url += "#section-" + std::to_string(g.below(20));
    return url;
}

// Built on the first call and then shared, so the benchmarks work on the same texts; each calls it
// before its timed loop.
const std::vector<std::string>& urls() {
    static const std::vector<std::string> texts = [] {
        Generator g;
        std::vector<std::string> out;
        out.reserve(10000);
        for (int i = 0; i < 10000; ++i) out.push_back(generateUrl(g));
        return out;
    }();
    return texts;
}

void BM_UrlParse(benchmark::State& state) {
    const auto& texts = urls();
    for (auto _ : state) {
        size_t failed = 0;
        for (const std::string& text : texts) {
            // Construction and destruction of the Url fall inside the timed loop, as the freeing
            // of uriparser's members does in the peer.
            Url url(text);
            try {
                url.parse_url();
                benchmark::DoNotOptimize(url.path().data());
            } catch (const Url::parse_error&) {
                ++failed;
            }
        }
        if (failed) state.SkipWithError("a generated URL did not parse");
    }
    // Counting texts rather than passes makes the reported rate URLs per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_UrlParse);

void BM_UriparserParse(benchmark::State& state) {
    const auto& texts = urls();
    for (auto _ : state) {
        size_t failed = 0;
        for (const std::string& text : texts) {
            UriUriA uri;
            const char* errorPos = nullptr;
            // The parser takes a begin and an end pointer, and the parsed parts point into the
            // text instead of copying it, so the text must outlive uri.
            if (uriParseSingleUriExA(&uri, text.data(), text.data() + text.size(), &errorPos) != URI_SUCCESS) ++failed;
            benchmark::DoNotOptimize(uri.pathHead);
            uriFreeUriMembersA(&uri);
        }
        if (failed) state.SkipWithError("uriparser refused a generated URL");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_UriparserParse);

// A caller building a URL: a cleared Url, one setter per component, then the text.
void BM_UrlBuild(benchmark::State& state) {
    // Parsing is done ahead of the timed loop, so only setting the components and building the
    // text are measured.
    std::vector<Url> parsed;
    parsed.reserve(urls().size());
    for (const std::string& text : urls()) {
        parsed.emplace_back(text);
        parsed.back().parse_url();
    }
    for (auto _ : state) {
        for (const Url& from : parsed) {
            Url url;
            url.clear();
            // The deep-link texts have no scheme, so the setter is called only when there is one.
            if (!from.scheme().empty()) url.scheme(from.scheme());
            // A negative version means no IP address and becomes 0; cast directly, -1 would turn
            // into 255.
            uint8_t version = static_cast<uint8_t>(from.ip_version() < 0 ? 0 : from.ip_version());
            url.user_info(from.user_info()).host(from.host(), version);
            if (!from.port().empty()) url.port(from.port());
            url.path(from.path()).query(from.query()).fragment(from.fragment());
            url.build_url();
            benchmark::DoNotOptimize(url.str().data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * parsed.size()));
}
BENCHMARK(BM_UrlBuild);

}  // namespace
