#pragma once
// Whether the app's Nunito font files can draw a character or a whole text, from the fixed list
// of code-point ranges the font covers. Labels and buttons use it to choose between Nunito and
// the platform's font. Pure functions, safe on any thread.
#include <string>

namespace kavren {

bool isDisplayableByNunito(char32_t codePoint);
// True for the empty text; false for invalid UTF-8 or when any code point lies outside the font.
bool isDisplayableByNunito(const std::string& utf8Text);

}  // namespace kavren
