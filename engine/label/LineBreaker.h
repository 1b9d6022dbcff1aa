#pragma once
// Greedy line breaking shared by labels and rich text. Text arrives as items (glyphs, spaces,
// pictures, forced breaks) with their advances. At the width limit a line breaks after its last
// space, or on either side of a CJK character or a picture; a word longer than the limit breaks
// between characters, and every character is a break point in character mode. "\n" always
// breaks. Spaces ending a line do not count in its width; the spaces a wrap leaves at the start
// of the next line are dropped. A limit of 0 or less means no wrapping.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class GlyphMetrics;

enum class WrapMode { WORD, CHARACTER };

struct BreakItem {
    float advance = 0;
    // Kerning (and letter spacing) with the previous item of the same run; a line start drops it.
    float kerningBefore = 0;
    // 0 for a picture.
    char32_t codePoint = 0;
};

// Items [begin, end) of one line; the forced break that ended it is not inside.
struct LineRange {
    size_t begin = 0, end = 0;
    float width = 0;
};

// No items give no lines; a text ending in "\n" ends with an empty line.
std::vector<LineRange> breakLines(const std::vector<BreakItem>& items, float maxWidth,
                                  WrapMode mode = WrapMode::WORD);

// Appends one item per code point, with kerning from the metrics and `spacing` between letters.
void appendGlyphs(const GlyphMetrics& metrics, std::u32string_view text, float spacing,
                  std::vector<BreakItem>& items);

// Width of items [begin, end) laid side by side, without the kerning before the first.
float measureItems(const std::vector<BreakItem>& items, size_t begin, size_t end, bool trimTrailingSpaces);

bool isBreakingSpace(char32_t cp);
// Scripts written without spaces, breakable before and after every character.
bool isCjk(char32_t cp);

}  // namespace engine
