#pragma once
// A bitmap font description in the text ".fnt" form: "info size", "common lineHeight base",
// "page id file", one "char id x y width height xoffset yoffset xadvance" line per glyph and
// "kerning first second amount" lines. Only metrics are kept; the page picture is named, not
// read. Loaded once per file and kept for the process; a missing file, or one without a
// positive line height or any char, loads as null. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/label/FontMeasure.h"

namespace engine {

struct BMFontChar {
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
};

class BMFont : public GlyphMetrics {
public:
    // Through FileUtils; the same path gives the same object.
    static const BMFont* load(const std::string& fntFile);
    // Parses text; false when it lacks the common line height or any char.
    bool parse(std::string_view text);

    float getFontSize() const { return _fontSize; }
    float getBase() const { return _base; }
    const std::string& getPageFile() const { return _pageFile; }
    const BMFontChar* findChar(char32_t cp) const;

    // A code point without a char advances by 0.
    float advance(char32_t cp) const override;
    float kerning(char32_t left, char32_t right) const override;
    float lineHeight() const override { return _lineHeight; }

private:
    float _fontSize = 0;
    float _lineHeight = 0;
    float _base = 0;
    std::string _pageFile;
    std::unordered_map<char32_t, BMFontChar> _chars;
    std::unordered_map<uint64_t, int> _kerning;
};

}  // namespace engine
