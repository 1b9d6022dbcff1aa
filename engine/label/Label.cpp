/*
 * Creates the four kinds of label and lays out their text. The init methods choose a font source
 * and the setters change one input each; whatever affects the measure ends in updateContent, which
 * rebuilds all lines and the content size from the current fields. metrics hides the kind of font,
 * so one layout path serves them all. _text and _utf32 hold the same string and must change
 * together, because layout reads only the second.
 */
#include "engine/label/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/label/BMFont.h"
#include "engine/label/LineBreaker.h"
#include "engine/label/Utf8.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Takes a freshly allocated label. On success it is autoreleased, so a caller who wants to keep it
// must retain it; on failure it is deleted directly, never having entered the pool, and the caller
// gets null.
template <class Init>
Label* makeLabel(Label* label, Init init) {
    if (init(label)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

// A wrap limit must stay positive even when the outline eats the whole box.
constexpr float kNarrowestWrap = 1e-3f;

}  // namespace

Label* Label::create() {
    return makeLabel(new Label(), [](Label* l) { return l->initWithSystemFont("", "", 12); });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return makeLabel(new Label(), [&](Label* l) {
        // init comes first because it can fail and sets the font; the setters after it each lay
        // the text out again, and the last pass gives the final result.
        if (!l->initWithTTF(TTFConfig(fontFile, fontSize), text)) return false;
        l->setDimensions(dimensions.width, dimensions.height);
        l->setAlignment(hAlign, vAlign);
        return true;
    });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth) {
    return makeLabel(new Label(), [&](Label* l) {
        if (!l->initWithTTF(config, text)) return false;
        l->setMaxLineWidth(maxLineWidth);
        l->setAlignment(hAlign);
        return true;
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return makeLabel(new Label(), [&](Label* l) {
        if (!l->initWithSystemFont(text, fontName, fontSize)) return false;
        l->setDimensions(dimensions.width, dimensions.height);
        l->setAlignment(hAlign, vAlign);
        return true;
    });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth, const Vec2& imageOffset) {
    return makeLabel(new Label(), [&](Label* l) {
        if (!l->initWithBMFont(fntFile, text, imageOffset)) return false;
        l->setMaxLineWidth(maxLineWidth);
        l->setAlignment(hAlign);
        return true;
    });
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    return makeLabel(new Label(), [&](Label* l) {
        // No text is given here, so the new label measures 0 x 0 until setString is called.
        return l->initWithCharMap(charMapFile, itemWidth, itemHeight, startCharMap);
    });
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text) {
    if (config.fontSize <= 0) return false;
    ScaledFont font = FontMeasure::getInstance()->fontForFile(config.fontFilePath, config.fontSize, config.bold);
    // Both checks come before the first assignment, so a refused config leaves the label as it
    // was.
    if (!font.isValid()) return false;
    _type = LabelType::TTF;
    _ttfConfig = config;
    _font = font;
    _outlineEnabled = config.outlineSize > 0;
    _outlineSize = std::max(0.f, config.outlineSize);
    if (_outlineEnabled) _effect = LabelEffect::OUTLINE;
    _text = text;
    _utf32 = utf8ToUtf32Lenient(text);
    updateContent();
    return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize) {
    // The size is not checked here: ScaledFont turns 0 or less into 0, the font still counts as
    // valid, and the glyphs measure 0.
    ScaledFont font = FontMeasure::getInstance()->systemFont(fontName, fontSize);
    if (!font.isValid()) return false;
    _type = LabelType::SYSTEM;
    _systemFontName = fontName;
    _systemFontSize = fontSize;
    _font = font;
    _text = text;
    _utf32 = utf8ToUtf32Lenient(text);
    updateContent();
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, const Vec2& imageOffset) {
    // The text is stored first because setBMFontFilePath runs the layout. If the font does not
    // load, the new text stays set but has not been laid out.
    _text = text;
    _utf32 = utf8ToUtf32Lenient(text);
    return setBMFontFilePath(fntFile, imageOffset);
}

bool Label::initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    if (itemWidth <= 0 || itemHeight <= 0 || startCharMap < 0) return false;
    if (!FileUtils::getInstance()->isFileExist(FileUtils::getInstance()->fullPathForFilename(charMapFile)))
        return false;
    _type = LabelType::CHARMAP;
    _charMapFile = charMapFile;
    _cells = CellMetrics(static_cast<float>(itemWidth), static_cast<float>(itemHeight));
    // Only recorded: layout gives every character one cell of width, whatever its position
    // relative to the start character.
    _startChar = static_cast<char32_t>(startCharMap);
    updateContent();
    return true;
}

// --- text ---

void Label::setString(const std::string& text) {
    // Setting the same text again skips the layout and leaves the current lines untouched.
    if (text == _text) return;
    _text = text;
    _utf32 = utf8ToUtf32Lenient(text);
    updateContent();
}

// --- font ---

bool Label::setTTFConfig(const TTFConfig& config) {
    if (_type != LabelType::TTF || config.fontSize <= 0) return false;
    ScaledFont font = FontMeasure::getInstance()->fontForFile(config.fontFilePath, config.fontSize, config.bold);
    if (!font.isValid()) return false;
    _ttfConfig = config;
    _font = font;
    if (config.outlineSize > 0) {
        _outlineEnabled = true;
        _outlineSize = config.outlineSize;
        _effect = LabelEffect::OUTLINE;
        updateContent();
    } else {
        disableEffect(LabelEffect::OUTLINE);
        // Needed even after disableEffect, which lays out again only if an outline was on; without
        // this call a new font on a plain label would not be measured.
        updateContent();
    }
    return true;
}

TTFConfig Label::getTTFConfig() const {
    TTFConfig config = _ttfConfig;
    // enableOutline and disableEffect do not touch _ttfConfig, so its stored outline size can be
    // out of date and is replaced by the live one.
    config.outlineSize = getOutlineSize();
    return config;
}

void Label::setSystemFontName(const std::string& fontName) {
    if (_type != LabelType::SYSTEM) return;
    _systemFontName = fontName;
    _font = FontMeasure::getInstance()->systemFont(fontName, _systemFontSize);
    updateContent();
}

void Label::setSystemFontSize(float fontSize) {
    if (_type != LabelType::SYSTEM) return;
    _systemFontSize = fontSize;
    _font = FontMeasure::getInstance()->systemFont(_systemFontName, fontSize);
    updateContent();
}

float Label::getFontSize() const {
    switch (_type) {
        case LabelType::TTF: return _ttfConfig.fontSize;
        case LabelType::SYSTEM: return _systemFontSize;
        default: return 0;
    }
}

// Works on a label of any kind and turns it into a BMFONT label; nothing changes if the font does
// not load. The pointer is borrowed from the cache in BMFont::load, so it is never freed here.
bool Label::setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset) {
    const BMFont* font = BMFont::load(fntFile);
    if (!font) return false;
    _type = LabelType::BMFONT;
    _bmFont = font;
    _bmFontPath = fntFile;
    updateContent();
    return true;
}

// --- box and wrapping ---

void Label::setDimensions(float width, float height) {
    // Negative values become 0, which means "use the measured size" on that axis.
    _dimensions = Size(std::max(0.f, width), std::max(0.f, height));
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    _maxLineWidth = std::max(0.f, width);
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    _hAlign = hAlign;
    _vAlign = vAlign;
    updateContent();
}

void Label::setLineHeight(float height) {
    _lineHeight = std::max(0.f, height);
    updateContent();
}

float Label::getLineHeight() const { return _lineHeight > 0 ? _lineHeight : fontLineHeight(); }

void Label::setAdditionalKerning(float space) {
    _additionalKerning = space;
    updateContent();
}

// --- effects ---

void Label::enableOutline(const Color4B& color, int outlineSize) {
    if (_type != LabelType::TTF && _type != LabelType::SYSTEM) return;
    _outlineEnabled = true;
    _outlineColor = color;
    // The default argument of -1 becomes 0: the outline then counts as enabled and has its colour,
    // but adds nothing to the measured size.
    _outlineSize = static_cast<float>(std::max(0, outlineSize));
    _effect = LabelEffect::OUTLINE;
    updateContent();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = std::max(0, blurRadius);
    // No layout follows, because the shadow takes no part in the content size or the line
    // positions.
    _effect = LabelEffect::SHADOW;
}

void Label::disableEffect() {
    disableEffect(LabelEffect::OUTLINE);
    disableEffect(LabelEffect::SHADOW);
}

void Label::disableEffect(LabelEffect effect) {
    if (effect == LabelEffect::OUTLINE && _outlineEnabled) {
        // Cleared before the layout, since updateContent reads the width through getOutlineSize,
        // which gives 0 only once this flag is off.
        _outlineEnabled = false;
        updateContent();
    }
    if (effect == LabelEffect::SHADOW) _shadowEnabled = false;
    // If the effect switched off was the reported one, the report falls back to one still on. With
    // an outline and then a shadow enabled, removing the shadow reports OUTLINE again; removing
    // the outline instead leaves SHADOW.
    if (_effect == effect)
        _effect = _outlineEnabled ? LabelEffect::OUTLINE : _shadowEnabled ? LabelEffect::SHADOW : LabelEffect::NORMAL;
}

// --- measuring ---

const GlyphMetrics* Label::metrics() const {
    // Only the BMFONT case can be null. The other pointers refer to members of this label, so they
    // must not be kept beyond its life.
    switch (_type) {
        case LabelType::BMFONT: return _bmFont;
        case LabelType::CHARMAP: return &_cells;
        default: return &_font;
    }
}

float Label::fontLineHeight() const {
    const GlyphMetrics* m = metrics();
    return m ? m->lineHeight() : 0;
}

// Works in three steps: break the text into ranges, derive the box from the widest range and the
// line count, then place each line in the box. Any change to text, font, wrapping, spacing or
// outline must be followed by a call, or getLines and the content size go stale.
void Label::updateContent() {
    _lines.clear();
    const GlyphMetrics* m = metrics();
    const float outline = getOutlineSize();
    const float lineHeight = getLineHeight();
    float widest = 0;
    std::vector<LineRange> ranges;
    if (m && !_utf32.empty()) {
        std::vector<BreakItem> items;
        appendGlyphs(*m, _utf32, _additionalKerning, items);
        float limit = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
        // The outline takes room on both sides: a width of 100 with outline 2 wraps at 96. With
        // width 3 the result would be -1, so it is raised to the smallest positive limit. A limit
        // of 0, with neither width set, skips this adjustment.
        if (limit > 0) limit = std::max(kNarrowestWrap, limit - 2 * outline);
        ranges = breakLines(items, limit);
        for (const auto& r : ranges) widest = std::max(widest, r.width);
    }
    const float textHeight = lineHeight * static_cast<float>(ranges.size());
    // Rounded up to whole units: a widest line of 90.3 in two lines of height 20 with outline 2
    // gives 95 x 44. With no lines the outline adds nothing either.
    Size measured = ranges.empty() ? Size::ZERO
                                   : Size(std::ceil(widest + 2 * outline), std::ceil(textHeight + 2 * outline));
    Size size(_dimensions.width > 0 ? _dimensions.width : measured.width,
              _dimensions.height > 0 ? _dimensions.height : measured.height);

    // y grows upward, so `top` is the upper edge of the first line. Centred, a box of 100 with
    // text of 40 gives 70, leaving 30 above and below. Text taller than the box sticks out
    // equally: 40 in 30 gives 35, 5 past each edge.
    float top = size.height - outline;
    if (_vAlign == TextVAlignment::CENTER) top = (size.height + textHeight) / 2;
    else if (_vAlign == TextVAlignment::BOTTOM) top = outline + textHeight;
    const float boxWidth = size.width - 2 * outline;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const LineRange& r = ranges[i];
        // Range positions are used as indexes into _utf32. Spaces at the end are dropped from the
        // stored string only; the width stays the one breakLines reported.
        size_t end = r.end;
        while (end > r.begin && isBreakingSpace(_utf32[end - 1])) --end;
        LabelLine line;
        utf32ToUtf8(std::u32string_view(_utf32).substr(r.begin, end - r.begin), line.text);
        line.width = r.width;
        float x = outline;
        // In a box of 100 with outline 2, 96 are usable: a line of 60 starts at 20 when centred
        // and at 38 when right-aligned, where it ends at 98, just inside the outline.
        if (_hAlign == TextHAlignment::CENTER) x += (boxWidth - r.width) / 2;
        else if (_hAlign == TextHAlignment::RIGHT) x += boxWidth - r.width;
        line.topLeft = Vec2(x, top - lineHeight * static_cast<float>(i));
        _lines.push_back(std::move(line));
    }
    // Uses the given dimension where there is one, so the content size can be smaller than the
    // text, and lines may then lie outside the box.
    setContentSize(size);
}

}  // namespace engine
