#pragma once
// A text node. It keeps its text (the host's snapshot shows it) and measures it from a real font,
// so its content size follows the text, font, size, wrapping and effects the same way every time:
//   TTF     a font file at a size (a missing file falls back to DejaVu Sans, see FontMeasure.h);
//   SYSTEM  a platform font name at a size;
//   BMFONT  a bitmap font description (.fnt); sizes come from its glyph metrics;
//   CHARMAP a picture of equal cells, one per character from a start character.
// Lines break at "\n" and wrap at the dimensions' width (or else the maximum line width) between
// words, or between characters inside a word too long for a line. Content size: the widest line
// by the number of lines times the line height, plus twice the outline width; a dimension above 0
// replaces the measure on its axis. Empty text measures 0 x 0.
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/label/FontMeasure.h"
#include "engine/scene/Node.h"

namespace engine {

class BMFont;

enum class LabelType { TTF, SYSTEM, BMFONT, CHARMAP };
enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };
enum class LabelEffect { NORMAL, OUTLINE, SHADOW };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    // Above 0: the label is outlined that wide.
    float outlineSize = 0;
    // Measured with the bold fallback when the file is missing.
    bool bold = false;

    TTFConfig() = default;
    TTFConfig(std::string path, float size, float outline = 0, bool bold_ = false)
        : fontFilePath(std::move(path)), fontSize(size), outlineSize(outline), bold(bold_) {}
};

// One laid-out line: its text (without the spaces that end it), its measured width and its
// box's top-left corner in node space.
struct LabelLine {
    std::string text;
    float width = 0;
    Vec2 topLeft;
};

class Label : public Node {
public:
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    // Null when the description is missing or unusable.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);
    // Null when the picture is missing or a cell size is not positive.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                    int startCharMap);

    bool initWithTTF(const TTFConfig& config, const std::string& text);
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize);
    bool initWithBMFont(const std::string& fntFile, const std::string& text, const Vec2& imageOffset);
    bool initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);

    std::string getDescription() const override { return "Label"; }
    LabelType getLabelType() const { return _type; }

    // --- text ---
    const std::string& getString() const { return _text; }
    void setString(const std::string& text);
    // Code points of the text.
    size_t getStringLength() const { return _utf32.size(); }
    int getStringNumLines() const { return static_cast<int>(_lines.size()); }
    const std::vector<LabelLine>& getLines() const { return _lines; }

    // --- font ---
    // TTF only; false (label unchanged) for other kinds or a size not above 0.
    bool setTTFConfig(const TTFConfig& config);
    // The outline size reflects the current outline.
    TTFConfig getTTFConfig() const;
    const std::string& getSystemFontName() const { return _systemFontName; }
    void setSystemFontName(const std::string& fontName);
    float getSystemFontSize() const { return _systemFontSize; }
    void setSystemFontSize(float fontSize);
    // The size of a TTF or system-font label; 0 for other kinds.
    float getFontSize() const;
    // The bitmap font's description file; "" for other kinds.
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    // The image offset only moves the page picture, which is never read here.
    bool setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getCharMapFile() const { return _charMapFile; }
    char32_t getStartCharMap() const { return _startChar; }
    // The real font file a TTF or system-font label is measured with.
    const std::string& getMeasuredFontFile() const { return _font.getFilePath(); }
    // That font at the label's size (its ascender places the lines' baselines); invalid for
    // bitmap-font and character-map labels.
    const ScaledFont& getMeasuredFont() const { return _font; }

    // --- colour ---
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    // --- box and wrapping ---
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    float getWidth() const { return _dimensions.width; }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    float getHeight() const { return _dimensions.height; }
    // Wraps at this width when the dimensions have none; the width is still measured.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }

    void setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(_hAlign, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

    // 0 or less restores the font's own line height.
    void setLineHeight(float height);
    float getLineHeight() const;
    // Extra space between letters.
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return _additionalKerning; }

    // --- effects (TTF and system-font labels) ---
    void enableOutline(const Color4B& color, int outlineSize = -1);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void disableEffect();
    void disableEffect(LabelEffect effect);
    // The effect enabled last that is still on.
    LabelEffect getLabelEffectType() const { return _effect; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    float getOutlineSize() const { return _outlineEnabled ? _outlineSize : 0; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    int getShadowBlurRadius() const { return _shadowBlur; }

protected:
    // Labels are anchored at their middle, like sprites.
    Label() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

private:
    const GlyphMetrics* metrics() const;
    float fontLineHeight() const;
    void updateContent();

    LabelType _type = LabelType::SYSTEM;
    std::string _text;
    std::u32string _utf32;
    std::vector<LabelLine> _lines;

    TTFConfig _ttfConfig;
    std::string _systemFontName;
    float _systemFontSize = 12;
    ScaledFont _font;
    std::string _bmFontPath;
    const BMFont* _bmFont = nullptr;
    std::string _charMapFile;
    CellMetrics _cells;
    char32_t _startChar = 0;

    Color4B _textColor = Color4B::WHITE;
    Size _dimensions;
    float _maxLineWidth = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    float _lineHeight = 0;
    float _additionalKerning = 0;

    LabelEffect _effect = LabelEffect::NORMAL;
    bool _outlineEnabled = false;
    Color4B _outlineColor = Color4B::BLACK;
    float _outlineSize = 0;
    bool _shadowEnabled = false;
    Color4B _shadowColor = Color4B::BLACK;
    Size _shadowOffset{2, -2};
    int _shadowBlur = 0;
};

}  // namespace engine
