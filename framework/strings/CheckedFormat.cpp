/*
 * Fills printf-like formats without handing the format text itself to printf. `parse` checks each
 * conversion against the type of its argument and cuts the format into literal and argument
 * pieces, or rejects it as a whole. `fillFormat` then joins the pieces, and `formatLocalised`
 * tries several candidate texts until one fits the arguments. Because checking and filling share
 * `parse`, a format that passes the check with the same arguments and use is also one that can be
 * filled.
 */
#include "framework/strings/CheckedFormat.h"

#include <cstdio>

#include "framework/strings/StringTables.h"

namespace kavren {

namespace {

struct Piece {
    std::string literal;  // when argIndex < 0
    int argIndex = -1;    // 0-based
    std::string intSpec;  // "%-03d" rebuilt from checked characters; empty for a text
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::vector<Piece>> parse(std::string_view format, const FormatArgs& args, FormatUse use) {
    std::vector<Piece> pieces;
    // Counts how often each argument is used, for the gap and exact-use checks at the end.
    std::vector<int> taken(args.size(), 0);
    int plain = 0;
    bool positional = false;
    // Extends the last piece while it is literal, so "50%% off" becomes one piece.
    auto literal = [&pieces](std::string_view text) {
        if (pieces.empty() || pieces.back().argIndex >= 0) pieces.emplace_back();
        pieces.back().literal += text;
    };
    size_t i = 0;
    while (i < format.size()) {
        size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) {
            literal(format.substr(i));
            break;
        }
        literal(format.substr(i, percent - i));
        i = percent + 1;
        // A lone '%' at the end has no conversion and rejects the format.
        if (i >= format.size()) return std::nullopt;
        if (format[i] == '%') {
            literal("%");
            ++i;
            continue;
        }
        int index = 0;
        // Leading digits may be a position or a width, and only a following '$' tells. For "%05d"
        // the scan passes "05", finds 'd' and goes back, so 0 is then read as a flag and 5 as the
        // width.
        size_t start = i;
        while (i < format.size() && isDigit(format[i])) ++i;
        if (i < format.size() && format[i] == '$' && i > start) {
            // Two digits at most keeps the number within what `std::stoi` can hold.
            if (i - start > 2) return std::nullopt;
            index = std::stoi(std::string(format.substr(start, i - start)));
            if (index == 0) return std::nullopt;
            ++i;
        } else {
            i = start;
        }
        std::string flags;
        bool flagged = false;
        while (i < format.size() && std::string_view("-+ 0#").find(format[i]) != std::string_view::npos) {
            flagged = true;
            // '#' means nothing for an int and is left out of the rebuilt conversion.
            if (format[i] != '#') flags += format[i];
            ++i;
        }
        size_t widthStart = i;
        while (i < format.size() && isDigit(format[i])) ++i;
        std::string_view width = format.substr(widthStart, i - widthStart);
        // The width limit caps the padding of one number at 999 characters.
        if (width.size() > 3 || i >= format.size()) return std::nullopt;
        const char conversion = format[i++];
        const bool isInt = conversion == 'd' || conversion == 'i';
        if (!isInt && conversion != 's') return std::nullopt;
        if (conversion == 's' && (flagged || !width.empty())) return std::nullopt;  // a text takes neither

        int argIndex;
        if (index > 0) {
            // The two styles cannot be mixed: "%d %1$d" fails here and "%1$d %d" in the other
            // branch. "%%" takes no argument and goes with either.
            if (plain > 0) return std::nullopt;
            positional = true;
            argIndex = index - 1;
        } else {
            if (positional) return std::nullopt;
            argIndex = plain++;
        }
        if (argIndex >= static_cast<int>(args.size())) return std::nullopt;
        // An int needs %d or %i and a text needs %s; a mismatch rejects the format instead of
        // converting the value.
        if (std::holds_alternative<int>(args[static_cast<size_t>(argIndex)]) != isInt) return std::nullopt;
        ++taken[static_cast<size_t>(argIndex)];
        Piece piece;
        piece.argIndex = argIndex;
        // Rebuilt from the accepted parts alone: "%1$-5i" becomes "%-5d", with the position gone
        // because `snprintf` gets a single value.
        if (isInt) piece.intSpec = "%" + flags + std::string(width) + "d";
        pieces.push_back(std::move(piece));
    }
    // Positions may not skip an argument: "%1$d %3$d" is rejected with three ints. Unused
    // arguments after the highest position pass here, as do repeated ones.
    if (positional) {
        size_t highest = 0;
        for (size_t k = 0; k < taken.size(); ++k)
            if (taken[k]) highest = k + 1;
        for (size_t k = 0; k < highest; ++k)
            if (!taken[k]) return std::nullopt;
    }
    // Exact use is stricter: both "%1$d %1$d" and an argument left out are rejected.
    if (use == FormatUse::Exactly)
        for (int count : taken)
            if (count != 1) return std::nullopt;
    return pieces;
}

std::string formatInt(const std::string& spec, int value) {
    char small[32];
    // `snprintf` returns the full length even when the buffer is too small. A width of 100 returns
    // 100, so the text is formatted again into 101 bytes, the last for the terminator, which the
    // resize then drops.
    int length = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (length < 0) return {};
    if (static_cast<size_t>(length) < sizeof small) return std::string(small, static_cast<size_t>(length));
    std::string out(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<size_t>(length));
    return out;
}

}  // namespace

bool isSafeFormat(std::string_view format, const FormatArgs& args, FormatUse use) {
    return parse(format, args, use).has_value();
}

std::optional<std::string> fillFormat(std::string_view format, const FormatArgs& args, FormatUse use) {
    std::optional<std::vector<Piece>> pieces = parse(format, args, use);
    if (!pieces) return std::nullopt;
    std::string out;
    for (const Piece& piece : *pieces) {
        if (piece.argIndex < 0) {
            out += piece.literal;
            continue;
        }
        const FormatArg& arg = args[static_cast<size_t>(piece.argIndex)];
        // `parse` has matched types already, so an argument that is not an int has no spec and is
        // appended as text.
        if (const int* value = std::get_if<int>(&arg)) out += formatInt(piece.intSpec, *value);
        else out += std::get<std::string>(arg);
    }
    return out;
}

std::string formatLocalised(const std::string& key, const FormatArgs& args, FormatUse use) {
    // The order is the preference: the localised text, then the English one, then the key itself
    // as a format. A translation that does not fit the arguments is passed over just like an empty
    // one.
    for (const std::string& format : {L_STR(key), englishString(key), key}) {
        if (format.empty()) continue;
        if (std::optional<std::string> filled = fillFormat(format, args, use)) return *filled;
    }
    // With no candidate fitting, the key is returned as it stands, its percent signs included.
    return key;
}

}  // namespace kavren
