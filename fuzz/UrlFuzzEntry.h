#pragma once
// The code the url fuzz target runs on one input, shared with the seed-corpus test so that both
// drive exactly the same paths. The input is a URL text: parsed, every component read, described
// and rebuilt; the same bytes then go to every setter of a cleared URL, which is built too. A
// built text must parse and build back to itself, else the target traps (a parser or builder
// bug). Exceptions of the URL's own kinds are its normal answers. Returns whether the text parsed.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "framework/net/Url.h"

namespace kavren::fuzz {

inline void checkRebuildsToItself(const Url& url) {
    std::string built;
    try {
        built = url.str();
    } catch (const Url::build_error&) {
        return;
    }
    if (built.size() > Url::kMaxTextLength) return;  // percent-encoding may grow a text past the limit
    try {
        if (Url(built).str() != built) __builtin_trap();
    } catch (const std::exception&) {
        __builtin_trap();
    }
}

template <class F>
void attempt(F&& set) {
    try {
        set();
    } catch (const Url::parse_error&) {
    }
}

inline bool fuzzUrl(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Url url(text);
    bool parsed = true;
    try {
        url.parse_url();
        size_t sum = url.scheme().size() + url.user_info().size() + url.host().size() + url.port().size() +
                     url.path().size() + url.fragment().size() + static_cast<size_t>(url.ip_version() + 1);
        for (const auto& entry : url.query()) sum += entry.key.size() + entry.val.size();
        std::ostringstream description;
        url.output(description);
        if (description.str().size() < sum) __builtin_trap();  // the description holds every component
    } catch (const Url::parse_error&) {
        parsed = false;
    } catch (const Url::build_error&) {
    }
    if (parsed) checkRebuildsToItself(url);

    Url made;
    made.clear();
    const uint8_t version = size ? data[0] % 17 : 0;  // every future digit and one too large
    attempt([&] { made.scheme(text); });
    attempt([&] { made.user_info(text); });
    attempt([&] { made.host(text, version); });
    attempt([&] { made.port(text); });
    attempt([&] { made.path(text); });
    attempt([&] { made.query({{text, text}, {text.substr(0, size / 2), text.substr(size / 2)}}); });
    attempt([&] { made.fragment(text); });
    checkRebuildsToItself(made);
    Url copy;
    copy.assign(made);
    checkRebuildsToItself(copy);
    return parsed;
}

}  // namespace kavren::fuzz
