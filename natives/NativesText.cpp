/*
 * Converts between UTF-16 and UTF-8 by way of single code points: surrogates are joined and split
 * here, and the engine handles the UTF-8 bytes.
 */
#include "natives/NativesText.h"

#include "engine/label/Utf8.h"

namespace melvo::jni {

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::u32string points;
    points.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // The bounds check comes before the look at the next unit, so a high surrogate at the very
        // end falls through to the replacement.
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            points.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            // Skips the low half just used; otherwise it would be replaced as unpaired.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            points.push_back(engine::kReplacementCharacter);
        } else {
            points.push_back(unit);
        }
    }
    std::string utf8;
    engine::utf32ToUtf8(points, utf8);  // every point is a valid scalar value by now
    return utf8;
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string utf16;
    utf16.reserve(utf8.size());
    for (char32_t point : engine::utf8ToUtf32Lenient(utf8)) {
        if (point < 0x10000) {
            utf16.push_back(static_cast<char16_t>(point));
        } else {
            // 0x1F600 leaves 0xF600, which splits into 0xD800 + 0x3D and 0xDC00 + 0x200.
            point -= 0x10000;
            utf16.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            utf16.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        }
    }
    return utf16;
}

}  // namespace melvo::jni
