#pragma once
// Paths and percent-encoding of URL components: dot segments resolved, escapes decoded (the
// parser) and the characters outside a component's kept set escaped (the builder).
#include <cstdint>
#include <string>
#include <string_view>

namespace kavren::urltext {

// Dot segments resolved, empty segments dropped; a leading '/' and a final empty, "." or kept
// segment's trailing '/' survive.
std::string normalisePath(std::string_view path);
// Escapes decoded ('+' as a space when `plusIsSpace`); a broken escape throws Url::parse_error.
std::string decode(std::string_view s, bool plusIsSpace);
// Appends `s` with every character outside `kept` (a set of UrlChars.h) escaped in upper case.
void encode(std::string_view s, uint8_t kept, std::string& out);
// A query key or value: its separators escaped, a space as '+'; '=' only matters in keys.
void encodeQueryPart(std::string_view s, bool isKey, std::string& out);

}  // namespace kavren::urltext
