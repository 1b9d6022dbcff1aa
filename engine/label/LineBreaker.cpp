/*
 * Fills lines in one forward pass over the items: appendGlyphs makes items from text, and
 * breakLines adds them to the current line until one no longer fits, closes the line at the last
 * break noted and carries the rest over. measureItems gives both a line's final width and the
 * width of the carried part, so both drop the first item's kerning. The ranges returned are
 * indices into the caller's list and hold while it is unchanged.
 */
#include "engine/label/LineBreaker.h"

#include <algorithm>

#include "engine/label/FontMeasure.h"

namespace engine {

namespace {

// Float sums of the same advances can differ in the last bits depending on order.
constexpr float kFitTolerance = 1e-3f;

bool breaksAround(const BreakItem& item) { return item.codePoint == 0 || isCjk(item.codePoint); }

}  // namespace

float measureItems(const std::vector<BreakItem>& items, size_t begin, size_t end, bool trimTrailingSpaces) {
    end = std::min(end, items.size());
    if (trimTrailingSpaces)
        while (end > begin && isBreakingSpace(items[end - 1].codePoint)) --end;
    float width = 0;
    for (size_t k = begin; k < end; ++k) width += items[k].advance + (k > begin ? items[k].kerningBefore : 0);
    return width;
}

bool isBreakingSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

bool isCjk(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) ||
           (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FA1F);
}

// Kerning looks back only within this text, so the first glyph of a call gets none even when it
// continues a word from earlier items.
void appendGlyphs(const GlyphMetrics& metrics, std::u32string_view text, float spacing,
                  std::vector<BreakItem>& items) {
    items.reserve(items.size() + text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        BreakItem item;
        item.codePoint = text[i];
        if (text[i] != U'\n') {
            item.advance = metrics.advance(text[i]);
            if (i > 0 && text[i - 1] != U'\n') item.kerningBefore = metrics.kerning(text[i - 1], text[i]) + spacing;
        }
        items.push_back(item);
    }
}

std::vector<LineRange> breakLines(const std::vector<BreakItem>& items, float maxWidth, WrapMode mode) {
    std::vector<LineRange> lines;
    if (items.empty()) return lines;
    const bool wrap = maxWidth > 0;
    size_t start = 0;
    size_t breakAt = 0;  // best line end found so far; only meaningful when above `start`
    float x = 0;         // width of [start, i), spaces included

    auto endLine = [&](size_t end) { lines.push_back({start, end, measureItems(items, start, end, true)}); };
    auto noteBreakBefore = [&](size_t i) {
        if (i > start && (mode == WrapMode::CHARACTER || breaksAround(items[i]))) breakAt = i;
    };
    auto noteBreakAfter = [&](size_t i) {
        if (isBreakingSpace(items[i].codePoint) || breaksAround(items[i])) breakAt = i + 1;
    };

    for (size_t i = 0; i < items.size(); ++i) {
        const BreakItem& item = items[i];
        if (item.codePoint == U'\n') {
            endLine(i);
            start = i + 1;
            breakAt = start;
            x = 0;
            continue;
        }
        const bool space = isBreakingSpace(item.codePoint);
        if (!space) noteBreakBefore(i);
        // Repeats because the carried part plus this item can still be too wide; each pass moves
        // `start` forward, so it ends. With advances of 10 and a limit of 45, "aa bbb" overflows
        // at its second "b" (40 + 10): the first line closes with width 20, one "b" is carried
        // over and x restarts at 10.
        while (wrap && !space && i > start && x + item.advance + item.kerningBefore > maxWidth + kFitTolerance) {
            size_t end = (mode == WrapMode::WORD && breakAt > start) ? breakAt : i;
            endLine(end);
            start = end;
            while (start < i && isBreakingSpace(items[start].codePoint)) ++start;
            // Breaks noted earlier may lie behind the new start, so they are collected again from
            // the carried items.
            breakAt = start;
            for (size_t k = start; k < i; ++k) {
                noteBreakBefore(k);
                noteBreakAfter(k);
            }
            x = measureItems(items, start, i, false);
        }
        x += item.advance + (i > start ? item.kerningBefore : 0);
        noteBreakAfter(i);
    }
    endLine(items.size());
    return lines;
}

}  // namespace engine
