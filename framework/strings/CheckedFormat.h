#pragma once
// Printf-style formats that come from data (translated string tables), filled without handing
// them to printf: a format is first checked against the arguments the caller gives, then filled
// by our own code, with no length limit. Accepted conversions: "%%" (a percent sign); for an int
// argument "%d" or "%i" with flags from "-+ 0#" and a width of at most 3 digits; for a text
// argument a bare "%s". Conversions take the arguments in order, or all by position ("%2$s",
// 1-99, never mixed with plain ones, covering 1..n without gaps). Anything else (another
// conversion, a length modifier, a precision, "*", a trailing "%") rejects the whole format.
// Pure functions besides `formatLocalised`, which reads the string tables (main thread).
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kavren {

// An int fills "%d" and "%i", a text fills "%s".
using FormatArg = std::variant<int, std::string>;
using FormatArgs = std::vector<FormatArg>;

enum class FormatUse {
    // Every conversion takes an argument of its kind; arguments may stay unused.
    AtMost,
    // As AtMost, and each argument is taken by exactly one conversion.
    Exactly,
};

bool isSafeFormat(std::string_view format, const FormatArgs& args, FormatUse use);
// The filled text; nullopt when the format is not safe for the arguments.
std::optional<std::string> fillFormat(std::string_view format, const FormatArgs& args, FormatUse use);
// The first safe one of L_STR(key), the key's English text and the key itself, filled; the key
// as it stands when none is safe.
std::string formatLocalised(const std::string& key, const FormatArgs& args, FormatUse use);

}  // namespace kavren
