/*
 * Checks host address texts and rewrites IPv6 in one canonical spelling. normaliseIpv6 tests the
 * alphabet, splits the text at "::", has readIpv6Groups turn each side into 16-bit numbers, then
 * prints those numbers afresh. A dotted tail is checked by isIpv4 and carried along as text.
 * Failure is a false return, and the output string stays untouched until every check has passed.
 */
#include "framework/net/UrlIpv6.h"

#include <cstdint>

#include "framework/net/UrlChars.h"

namespace kavren::urltext {

using std::string_view;
constexpr size_t npos = string_view::npos;

namespace {

// Splits one side of an IPv6 text's "::" into 16-bit groups. Only the very last group of the
// address may be a dotted IPv4 part, and it must be a valid one.
bool readIpv6Groups(string_view list, bool holdsLast, uint16_t* groups, int& count, string_view& ipv4) {
    // An empty side is legal: "::1" has nothing on the left, and "::" nothing on either side.
    if (list.empty()) return true;
    size_t start = 0;
    while (true) {
        size_t end = list.find(':', start);
        bool last = end == npos;
        string_view group = list.substr(start, last ? npos : end - start);
        // Catches a stray single colon at either end, as in "1:" or ":1".
        if (group.empty()) return false;
        if (group.find('.') != npos) {
            if (!last || !holdsLast || !isIpv4(group)) return false;
            ipv4 = group;
        } else {
            // The count test also keeps writes inside the caller's array of eight.
            if (group.size() > 4 || count == 8) return false;
            unsigned value = 0;
            // hexValue cannot give -1 here: the caller admitted only hex digits, ':' and '.', and
            // this group has neither separator.
            for (char c : group) value = value * 16 + static_cast<unsigned>(hexValue(c));
            groups[count++] = static_cast<uint16_t>(value);
        }
        if (last) return true;
        start = end + 1;
    }
}

}  // namespace

bool isDigitsAndDots(string_view s) {
    for (char c : s)
        if (!isDigit(c) && c != '.') return false;
    return true;
}

bool isIpv4(string_view s) {
    int numbers = 0;
    size_t start = 0;
    while (true) {
        size_t end = s.find('.', start);
        // A leading, doubled or final dot gives an empty piece, which isDecimal refuses.
        if (!isDecimal(s.substr(start, end == npos ? npos : end - start), 255)) return false;
        ++numbers;
        if (end == npos) break;
        start = end + 1;
    }
    return numbers == 4;
}

bool normaliseIpv6(string_view s, std::string& out) {
    if (s.size() < 2 || s.size() > 254 || !allIn(s, kHexColonDot)) return false;
    size_t gap = s.find("::");
    bool compressed = gap != npos;
    if (compressed && s.find("::", gap + 1) != npos) return false;
    uint16_t head[8], tail[8];
    int headCount = 0, tailCount = 0;
    string_view ipv4;
    if (!readIpv6Groups(compressed ? s.substr(0, gap) : s, !compressed, head, headCount, ipv4)) return false;
    if (compressed && !readIpv6Groups(s.substr(gap + 2), true, tail, tailCount, ipv4)) return false;
    // A dotted tail fills the space of two groups, leaving six. "::" must stand for at least one
    // group, so eight written groups plus "::" fail.
    const int expected = ipv4.empty() ? 8 : 6;
    const int given = headCount + tailCount;
    if (compressed ? given >= expected : given != expected) return false;

    uint16_t groups[8] = {};
    for (int i = 0; i < headCount; ++i) groups[i] = head[i];
    // The tail is aligned to the end: in "1::2:3" it lands in groups 6 and 7, with zeros between.
    for (int i = 0; i < tailCount; ++i) groups[expected - tailCount + i] = tail[i];
    // Starting at length 1 keeps a single zero group from being shortened, and the strict
    // comparison below picks the first of equal runs: "1:0:0:2:0:0:3:4" becomes "1::2:0:0:3:4".
    int runStart = -1, runLength = 1;
    for (int i = 0; i < expected;) {
        int j = i;
        while (j < expected && groups[j] == 0) ++j;
        if (j - i > runLength) runStart = i, runLength = j - i;
        i = j > i ? j : i + 1;
    }
    out.clear();
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < expected; ++i) {
        if (i == runStart) {
            out += "::";
            i += runLength - 1;
            continue;
        }
        if (!out.empty() && out.back() != ':') out += ':';
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            int digit = (groups[i] >> shift) & 0xF;
            // The last digit is printed even when zero, so a zero group outside the run gives "0".
            if (digit || started || shift == 0) out += kDigits[digit], started = true;
        }
    }
    if (!ipv4.empty()) {
        // After a closing "::" the IPv4 part follows at once: ":::" would be no address.
        if (out.empty() || out.back() != ':') out += ':';
        out += ipv4;
    }
    return true;
}

}  // namespace kavren::urltext
