#pragma once
// Text of mixed looks, from a small XML markup or from elements pushed one by one, laid out in
// lines with the label's line breaking (LineBreaker.h); a word may span elements.
//
// Markup (wrapped in a root element before parsing; a bare "&" is taken literally, "&nbsp;" is
// known; text between tags is kept even when it is only spaces):
//   <font face='' size='' color=''>  face: a ".ttf" file, else a system font name
//   <b> <i> <u> <del>                 bold (a missing font file falls back to the bold face), italic,
//                                     underline, struck through
//   <outline color='' size=''>        <shadow color='' offsetWidth='' offsetHeight='' blurRadius=''>
//   <a href=''>                       a link, drawn in the link colour unless a font tag inside says
//   <br/>                             a line break, as "\n" in text is
//   <img src='' width='' height=''/>  a picture; a missing side keeps the picture's proportions
// Other tags only pass their text through. Colours are "#RRGGBB" or "#AARRGGBB".
//
// Layout runs in formatText(), and in visit() after a change. With ignoreContentAdaptWithSize
// (the default) lines break only at forced breaks and the content size is the measured size;
// without it lines wrap at the width last given to setContentSize and the content size becomes
// (that width, the measured height). Lines are as tall as their tallest run (a text run: the font's
// line height plus twice its outline) and stand `verticalSpace` apart. Each text run becomes a
// Label child and each picture a child node named by its file, so the host's snapshot shows them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/label/Label.h"
#include "engine/label/LineBreaker.h"
#include "engine/scene/Node.h"

namespace engine {

class RichElement : public Ref {
public:
    enum class Type { TEXT, IMAGE, NEWLINE };

    Type getType() const { return _type; }
    int getTag() const { return _tag; }
    const Color3B& getColor() const { return _color; }
    uint8_t getOpacity() const { return _opacity; }

protected:
    RichElement(Type type, int tag, const Color3B& color, uint8_t opacity)
        : _type(type), _tag(tag), _color(color), _opacity(opacity) {}

    Type _type;
    int _tag = 0;
    Color3B _color;
    uint8_t _opacity = 255;
};

// How a text element looks beyond its colour; the markup's tags build one per run.
struct RichTextLook {
    std::string fontName;  // "" uses the rich text's face
    float fontSize = 0;    // 0 or less uses the rich text's size
    uint32_t flags = 0;    // RichElementText::Flags
    std::string url;
    Color4B outlineColor = Color4B::BLACK;
    float outlineSize = 0;
    Color4B shadowColor = Color4B::BLACK;
    Size shadowOffset{2, -2};
    int shadowBlurRadius = 0;
};

class RichElementText : public RichElement {
public:
    enum Flags : uint32_t {
        ITALICS_FLAG = 1 << 0,
        BOLD_FLAG = 1 << 1,
        UNDERLINE_FLAG = 1 << 2,
        STRIKETHROUGH_FLAG = 1 << 3,
        URL_FLAG = 1 << 4,
        OUTLINE_FLAG = 1 << 5,
        SHADOW_FLAG = 1 << 6,
    };

    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const RichTextLook& look);
    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize, uint32_t flags = 0,
                                   const std::string& url = "") {
        RichTextLook look;
        look.fontName = fontName;
        look.fontSize = fontSize;
        look.flags = flags;
        look.url = url;
        return create(tag, color, opacity, text, look);
    }

    const std::string& getText() const { return _text; }
    const RichTextLook& getLook() const { return _look; }
    const std::string& getFontName() const { return _look.fontName; }
    float getFontSize() const { return _look.fontSize; }
    uint32_t getFlags() const { return _look.flags; }
    bool hasFlag(Flags flag) const { return (_look.flags & flag) != 0; }
    const std::string& getUrl() const { return _look.url; }
    float getOutlineSize() const { return hasFlag(OUTLINE_FLAG) ? _look.outlineSize : 0; }

private:
    RichElementText(int tag, const Color3B& color, uint8_t opacity) : RichElement(Type::TEXT, tag, color, opacity) {}

    std::string _text;
    RichTextLook _look;
};

class RichElementImage : public RichElement {
public:
    static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath,
                                    const std::string& url = "");

    const std::string& getFilePath() const { return _filePath; }
    const std::string& getUrl() const { return _url; }
    void setUrl(const std::string& url) { _url = url; }
    // Above 0 replaces that side of the picture's own size.
    void setWidth(float width) { _width = width; }
    void setHeight(float height) { _height = height; }
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }
    // The size it takes in a line; (0, 0) when the picture cannot be read and no size was given.
    Size getLayoutSize() const;

private:
    RichElementImage(int tag, const Color3B& color, uint8_t opacity) : RichElement(Type::IMAGE, tag, color, opacity) {}

    std::string _filePath;
    std::string _url;
    float _width = 0, _height = 0;
    mutable bool _pictureRead = false;
    mutable Size _pictureSize;
};

class RichElementNewLine : public RichElement {
public:
    static RichElementNewLine* create(int tag, const Color3B& color, uint8_t opacity);

private:
    RichElementNewLine(int tag, const Color3B& color, uint8_t opacity)
        : RichElement(Type::NEWLINE, tag, color, opacity) {}
};

class RichText : public Node {
public:
    // Keys of the defaults object; numbers may also come as numeric strings.
    static constexpr const char* KEY_VERTICAL_SPACE = "KEY_VERTICAL_SPACE";
    static constexpr const char* KEY_WRAP_MODE = "KEY_WRAP_MODE";                // 0 word, 1 character
    static constexpr const char* KEY_HORIZONTAL_ALIGNMENT = "KEY_HORIZONTAL_ALIGNMENT";  // 0 left, 1 centre, 2 right
    static constexpr const char* KEY_FONT_SIZE = "KEY_FONT_SIZE";
    static constexpr const char* KEY_FONT_FACE = "KEY_FONT_FACE";
    static constexpr const char* KEY_FONT_COLOR_STRING = "KEY_FONT_COLOR_STRING";
    static constexpr const char* KEY_ANCHOR_FONT_COLOR_STRING = "KEY_ANCHOR_FONT_COLOR_STRING";
    using Defaults = nlohmann::json;
    using OpenUrlHandler = std::function<void(const std::string& url)>;

    // A link's place after the last layout, in node space.
    struct LinkArea {
        std::string url;
        Rect rect;
    };

    static RichText* create();
    // Null when the markup is malformed.
    static RichText* createWithXML(const std::string& xml, const Defaults& defaults = Defaults::object(),
                                   const OpenUrlHandler& handleOpenUrl = nullptr);
    bool initWithXML(const std::string& xml, const Defaults& defaults, const OpenUrlHandler& handleOpenUrl);

    std::string getDescription() const override { return "RichText"; }

    // --- elements ---
    void pushBackElement(RichElement* element);
    void insertElement(RichElement* element, int index);
    void removeElement(int index);
    void removeElement(RichElement* element);
    const Vector<RichElement*>& getElements() const { return _elements; }

    // --- defaults, used by markup and by elements without a font or size ---
    void setDefaults(const Defaults& defaults);
    Defaults getDefaults() const;
    void setFontSize(float size) { _fontSize = size; _dirty = true; }
    float getFontSize() const { return _fontSize; }
    void setFontFace(const std::string& face) { _fontFace = face; _dirty = true; }
    const std::string& getFontFace() const { return _fontFace; }
    void setFontColor(const std::string& color) { _fontColor = color; _dirty = true; }
    const std::string& getFontColor() const { return _fontColor; }
    void setAnchorFontColor(const std::string& color) { _anchorFontColor = color; _dirty = true; }
    const std::string& getAnchorFontColor() const { return _anchorFontColor; }
    void setVerticalSpace(float space) { _verticalSpace = space; _dirty = true; }
    float getVerticalSpace() const { return _verticalSpace; }
    void setWrapMode(WrapMode mode) { _wrapMode = mode; _dirty = true; }
    WrapMode getWrapMode() const { return _wrapMode; }
    void setHorizontalAlignment(TextHAlignment align) { _hAlign = align; _dirty = true; }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }

    // --- layout ---
    void ignoreContentAdaptWithSize(bool ignore) { _ignoreSize = ignore; _dirty = true; }
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    // The box to wrap in; the next layout replaces the height.
    void setContentSize(const Size& size) override;
    void formatText();
    void visit() override;
    int getNumberOfLines() const { return _lineCount; }

    // --- links ---
    const std::vector<LinkArea>& getLinks() const { return _links; }
    // Hands the URL of the link under a point (node space) to onOpenUrl; false when none is there.
    bool openLinkAt(const Vec2& nodePoint);
    OpenUrlHandler onOpenUrl;

    // "#RRGGBB" or "#AARRGGBB" (the "#" may be left out); false leaves `out` unchanged.
    static bool parseColor(std::string_view text, Color4B& out);

protected:
    RichText() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

private:
    void markDirty() { _dirty = true; }

    Size _customSize;
    Vector<RichElement*> _elements;
    Vector<Node*> _renderNodes;  // children made by the last layout
    std::vector<LinkArea> _links;
    int _lineCount = 0;
    bool _dirty = true;

    float _fontSize = 12;
    std::string _fontFace;
    std::string _fontColor = "#ffffff";
    std::string _anchorFontColor = "#0000ff";
    float _verticalSpace = 0;
    WrapMode _wrapMode = WrapMode::WORD;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    bool _ignoreSize = true;
};

}  // namespace engine
