#pragma once
// UTF-8 <-> UTF-32 conversion. The strict forms refuse malformed input (stray or missing
// continuation bytes, overlong forms, surrogates, code points above U+10FFFF) and report it by
// returning false with `out` cleared; the lenient form, for text that must be shown anyway,
// puts U+FFFD in place of each malformed sequence.
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

bool utf8ToUtf32(std::string_view utf8, std::u32string& out);
bool utf32ToUtf8(std::u32string_view utf32, std::string& out);
std::u32string utf8ToUtf32Lenient(std::string_view utf8);

// Code points in a text, counting each malformed sequence as one.
size_t utf8Length(std::string_view utf8);

}  // namespace engine
