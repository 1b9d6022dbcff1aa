#pragma once
// ASCII letter case for names, schemes, hosts and file extensions: only 'A'..'Z' change, every
// other byte (UTF-8 included) stays as it is, whatever the process's locale.
#include <string>
#include <string_view>

namespace engine {

char asciiLower(char c);
std::string asciiLower(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// Whether `part` occurs in `text`, case aside; an empty part always does.
bool containsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace engine
