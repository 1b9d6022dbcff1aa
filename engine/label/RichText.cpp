/*
 * Turns markup or pushed elements into positioned child nodes. Markup is first made digestible for
 * the parser, whose callbacks then append a flat list of elements, nested tags being resolved by a
 * stack of styles. The layout joins all elements into one stream of items, breaks it into lines,
 * cuts each line back into runs by owning element and makes nodes from the runs. Changes to
 * elements or defaults only set a dirty flag, so the line count and link areas describe the last
 * layout until visit() or formatText() runs again.
 */
#include "engine/label/RichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/label/FontMeasure.h"
#include "engine/label/Utf8.h"
#include "engine/media/Image.h"
#include "engine/media/SAXParser.h"

namespace engine {

namespace {

template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool isFontFile(std::string_view face) { return endsWith(face, ".ttf") || endsWith(face, ".otf"); }

// The whole text must be a finite number: "12" is taken, while "12px", "" and "inf" return false
// and leave `out` alone. The copy is there because strtof needs a terminated string, which a view
// does not promise.
bool parseFloat(std::string_view text, float& out) {
    std::string copy(text);
    char* end = nullptr;
    float value = std::strtof(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Other JSON types, booleans included, return false and leave `out` alone.
bool numberOf(const nlohmann::json& value, float& out) {
    if (value.is_number()) {
        out = value.get<float>();
        return true;
    }
    return value.is_string() && parseFloat(value.get<std::string>(), out);
}

// --- markup preparation ---

// The parser drops text that is only white space, yet a space between two tags is part of the
// sentence; such runs travel as private-use characters and are turned back on arrival.
constexpr char32_t kSpaceStandIn = 0xE000;
// A character's position here is its offset from kSpaceStandIn: space travels as U+E000, tab as
// U+E001, line feed as U+E002, carriage return as U+E003. Both directions index this one string.
const std::u32string_view kWhiteSpace = U" \t\n\r";

// True when the "&" at `amp` starts a reference the parser can resolve: one of the listed names,
// or "#" with decimal or "#x" with hex digits, its ";" at most 12 characters on. In "a & b; c" the
// body would be " b", so that "&" counts as plain text.
bool isEntityAt(std::string_view xml, size_t amp) {
    size_t semi = xml.find(';', amp + 1);
    if (semi == std::string_view::npos || semi - amp > 12) return false;
    std::string_view body = xml.substr(amp + 1, semi - amp - 1);
    if (body.size() > 1 && body[0] == '#') {
        bool hex = body[1] == 'x' || body[1] == 'X';
        std::string_view digits = body.substr(hex ? 2 : 1);
        return !digits.empty() && std::all_of(digits.begin(), digits.end(), [&](char c) {
            return hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c));
        });
    }
    return body == "amp" || body == "lt" || body == "gt" || body == "quot" || body == "apos" || body == "nbsp";
}

// Existing references pass through, so "&lt;" does not become "&amp;lt;". The lookup may read
// beyond `end`, but an accepted body holds only letters, digits and "#", so a reference never
// reaches across a tag.
void appendEscapingAmpersands(std::string_view xml, size_t begin, size_t end, std::string& out) {
    for (size_t i = begin; i < end; ++i) {
        if (xml[i] == '&' && !isEntityAt(xml, i)) out += "&amp;";
        else out += xml[i];
    }
}

std::string prepareMarkup(std::string_view xml) {
    // XML itself does not define "nbsp", hence the declaration; the root is needed because a
    // document has a single top element while the markup may have several side by side.
    std::string out = "<!DOCTYPE root [<!ENTITY nbsp \"&#160;\">]><root>";
    size_t i = 0;
    while (i < xml.size()) {
        if (xml[i] == '<') {
            // A tag runs to the first ">" outside quotes.
            size_t j = i + 1;
            char quote = 0;
            for (; j < xml.size(); ++j) {
                char c = xml[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '\'' || c == '"') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            // Steps past the ">"; for a tag that is never closed j is already the size, and the
            // clamp keeps the range inside the text.
            j = std::min(j + 1, xml.size());
            appendEscapingAmpersands(xml, i, j, out);
            i = j;
            continue;
        }
        size_t j = xml.find('<', i);
        if (j == std::string_view::npos) j = xml.size();
        std::string_view run = xml.substr(i, j - i);
        bool blank = std::all_of(run.begin(), run.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        if (blank) {
            std::u32string standIns;
            for (char c : run) standIns += static_cast<char32_t>(kSpaceStandIn + kWhiteSpace.find(static_cast<char32_t>(c)));
            std::string encoded;
            utf32ToUtf8(standIns, encoded);
            out += encoded;
        } else {
            appendEscapingAmpersands(xml, i, j, out);
        }
        i = j;
    }
    out += "</root>";
    return out;
}

std::string restoreSpaces(std::string_view text) {
    std::u32string chars = utf8ToUtf32Lenient(text);
    for (char32_t& c : chars)
        if (c >= kSpaceStandIn && c < kSpaceStandIn + kWhiteSpace.size()) c = kWhiteSpace[c - kSpaceStandIn];
    std::string out;
    utf32ToUtf8(chars, out);
    return out;
}

// --- markup reading ---

struct MarkupStyle {
    // The alpha of this colour becomes the element's opacity, since elements take a Color3B and an
    // opacity apart.
    Color4B color;
    RichTextLook look;
};

// Holds a stack with one style per open tag above a base entry. A start tag copies the top,
// changes the copy and pushes it; the end tag pops it, which brings back the enclosing look. In
// "<b>x<i>y</i>z</b>" the "y" is bold and italic and the "z" only bold. The target is held by
// reference and receives elements while parsing runs.
class MarkupReader : public SAXDelegator {
public:
    MarkupReader(RichText& target, const Color4B& textColor, const Color4B& linkColor)
        : _target(target), _linkColor(linkColor) {
        MarkupStyle base;
        base.color = textColor;
        _styles.push_back(base);
    }

    void startElement(const char* name, const char** atts) override {
        MarkupStyle style = _styles.back();
        RichTextLook& look = style.look;
        // The attributes come as alternating names and values ended by a null; a null list simply
        // has none.
        auto attribute = [&](std::string_view key) -> const char* {
            for (const char** a = atts; a && a[0] && a[1]; a += 2)
                if (key == a[0]) return a[1];
            return nullptr;
        };
        // A missing or unreadable value leaves `out` as it was, which for a nested tag means the
        // value inherited from the enclosing one.
        auto number = [&](std::string_view key, float& out) {
            if (const char* v = attribute(key)) parseFloat(v, out);
        };
        auto colour = [&](std::string_view key, Color4B& out) {
            if (const char* v = attribute(key)) RichText::parseColor(v, out);
        };
        std::string_view tag = name;
        if (tag == "font") {
            if (const char* face = attribute("face")) look.fontName = face;
            number("size", look.fontSize);
            colour("color", style.color);
        } else if (tag == "b") {
            look.flags |= RichElementText::BOLD_FLAG;
        } else if (tag == "i") {
            look.flags |= RichElementText::ITALICS_FLAG;
        } else if (tag == "u") {
            look.flags |= RichElementText::UNDERLINE_FLAG;
        } else if (tag == "del") {
            look.flags |= RichElementText::STRIKETHROUGH_FLAG;
        } else if (tag == "outline") {
            look.flags |= RichElementText::OUTLINE_FLAG;
            // Set before the attribute is read, so an outline without a size gets 1 and not the
            // width of an enclosing outline.
            look.outlineSize = 1;
            colour("color", look.outlineColor);
            number("size", look.outlineSize);
        } else if (tag == "shadow") {
            look.flags |= RichElementText::SHADOW_FLAG;
            colour("color", look.shadowColor);
            number("offsetWidth", look.shadowOffset.width);
            number("offsetHeight", look.shadowOffset.height);
            // Starts at 0 for each shadow tag, unlike the colour and offsets, which are inherited.
            // The cast drops the fraction, so 2.9 gives 2.
            float blur = 0;
            number("blurRadius", blur);
            look.shadowBlurRadius = static_cast<int>(blur);
        } else if (tag == "a") {
            look.flags |= RichElementText::URL_FLAG;
            const char* href = attribute("href");
            look.url = href ? href : "";
            // Replaces the colour of an enclosing font tag; a font tag inside the link works on a
            // later copy and so wins.
            style.color = _linkColor;
        } else if (tag == "br") {
            _target.pushBackElement(RichElementNewLine::create(0, rgb(style.color), style.color.a));
        } else if (tag == "img") {
            const char* src = attribute("src");
            // The URL comes from the current style, which makes a picture inside a link part of
            // that link.
            auto* image = RichElementImage::create(0, rgb(style.color), style.color.a, src ? src : "", look.url);
            float side = 0;
            if (const char* w = attribute("width"); w && parseFloat(w, side)) image->setWidth(side);
            if (const char* h = attribute("height"); h && parseFloat(h, side)) image->setHeight(side);
            _target.pushBackElement(image);
        }
        // Done for "br", "img" and unknown tags as well, because every end tag pops one entry;
        // without it "</img>" would end the enclosing style too early.
        _styles.push_back(style);
    }

    void endElement(const char*) override {
        // The base entry stays, so back() has a style to return.
        if (_styles.size() > 1) _styles.pop_back();
    }

    // Each call makes its own element. Should the parser deliver a sentence in pieces, the layout
    // still joins them, since words may run across elements. The length is passed on, so the text
    // need not be terminated.
    void textHandler(const char* s, int len) override {
        const MarkupStyle& style = _styles.back();
        _target.pushBackElement(RichElementText::create(
            0, rgb(style.color), style.color.a, restoreSpaces(std::string_view(s, static_cast<size_t>(len))), style.look));
    }

private:
    static Color3B rgb(const Color4B& c) { return {c.r, c.g, c.b}; }

    RichText& _target;
    Color4B _linkColor;
    std::vector<MarkupStyle> _styles;
};

// A picture of the layout; the host's snapshot shows it by its name.
class RichTextImage : public Node {
public:
    static RichTextImage* create(const std::string& file, const Size& size) {
        auto* node = autoreleased(new RichTextImage());
        node->setName(file);
        node->setContentSize(size);
        return node;
    }
    std::string getDescription() const override { return "Image"; }
};

// The font a text element is measured and drawn with.
struct RunFont {
    // Filled while measuring and read again when the labels are made, so both work from the same
    // face, size and weight. Entries of elements that are not text keep these defaults.
    std::string face;
    float size = 0;
    bool bold = false;
    bool ttf = false;
    ScaledFont font;
};

}  // namespace

// --- elements ---

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                         const RichTextLook& look) {
    auto* element = autoreleased(new RichElementText(tag, color, opacity));
    element->_text = text;
    element->_look = look;
    return element;
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, uint8_t opacity,
                                           const std::string& filePath, const std::string& url) {
    auto* element = autoreleased(new RichElementImage(tag, color, opacity));
    element->_filePath = filePath;
    element->_url = url;
    return element;
}

// The file is tried once and the outcome kept, a failure included, as the flag is set before the
// attempt. A 200 x 100 picture given only a width of 50 takes 50 x 25. If it could not be read,
// the missing side is 0 and formatText() leaves the picture out.
Size RichElementImage::getLayoutSize() const {
    if (!_pictureRead) {
        _pictureRead = true;
        RefPtr<Image> image(autoreleased(new Image()));
        if (!_filePath.empty() && image->initWithImageFile(_filePath))
            _pictureSize = Size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()));
    }
    Size size = _pictureSize;
    if (_width > 0 && _height > 0) return {_width, _height};
    if (_width > 0) return {_width, size.width > 0 ? size.height * _width / size.width : 0};
    if (_height > 0) return {size.height > 0 ? size.width * _height / size.height : 0, _height};
    return size;
}

RichElementNewLine* RichElementNewLine::create(int tag, const Color3B& color, uint8_t opacity) {
    return autoreleased(new RichElementNewLine(tag, color, opacity));
}

// --- rich text ---

RichText* RichText::create() { return autoreleased(new RichText()); }

RichText* RichText::createWithXML(const std::string& xml, const Defaults& defaults,
                                  const OpenUrlHandler& handleOpenUrl) {
    auto* text = new RichText();
    if (text->initWithXML(xml, defaults, handleOpenUrl)) return autoreleased(text);
    // Not yet in the autorelease pool, so a plain delete is right here.
    delete text;
    return nullptr;
}

bool RichText::initWithXML(const std::string& xml, const Defaults& defaults, const OpenUrlHandler& handleOpenUrl) {
    // The defaults go first because the two colours parsed below come from them. Those colours are
    // fixed in the elements here, so a later setFontColor() does not reach them, whereas an empty
    // face or a size of 0 is looked up at each layout.
    setDefaults(defaults);
    onOpenUrl = handleOpenUrl;
    Color4B textColor, linkColor(0, 0, 255, 255);
    parseColor(_fontColor, textColor);
    parseColor(_anchorFontColor, linkColor);
    MarkupReader reader(*this, textColor, linkColor);
    SAXParser parser;
    parser.setDelegator(&reader);
    std::string document = prepareMarkup(xml);
    if (!parser.parse(document.data(), document.size())) {
        logf(LogLevel::Warn, "rich text: malformed markup: %s", xml.c_str());
        // Drops what was read before the error, along with any elements that were there before the
        // call; success appends to those instead.
        _elements.clear();
        return false;
    }
    return true;
}

void RichText::pushBackElement(RichElement* element) {
    _elements.pushBack(element);
    markDirty();
}

// A negative index inserts at the front, whereas removeElement() ignores one.
void RichText::insertElement(RichElement* element, int index) {
    _elements.insert(static_cast<size_t>(std::max(0, index)), element);
    markDirty();
}

void RichText::removeElement(int index) {
    if (index < 0) return;
    _elements.erase(static_cast<size_t>(index));
    markDirty();
}

void RichText::removeElement(RichElement* element) {
    _elements.eraseObject(element);
    markDirty();
}

// Only keys that are present with a usable type change anything, and a value that is not an object
// is ignored as a whole.
void RichText::setDefaults(const Defaults& defaults) {
    if (!defaults.is_object()) return;
    // Scratch value: numeric() fills it and the same `if` uses it at once.
    float number = 0;
    auto text = [&](const char* key, std::string& out) {
        auto it = defaults.find(key);
        if (it != defaults.end() && it->is_string()) out = it->get<std::string>();
    };
    auto numeric = [&](const char* key) {
        auto it = defaults.find(key);
        return it != defaults.end() && numberOf(*it, number);
    };
    if (numeric(KEY_FONT_SIZE)) _fontSize = number;
    if (numeric(KEY_VERTICAL_SPACE)) _verticalSpace = number;
    // Numbers are compared by threshold, so 1 and above mean character mode; for the alignment
    // below, "2" gives right and 1.5 centre.
    if (numeric(KEY_WRAP_MODE)) _wrapMode = number >= 1 ? WrapMode::CHARACTER : WrapMode::WORD;
    if (numeric(KEY_HORIZONTAL_ALIGNMENT))
        _hAlign = number >= 2 ? TextHAlignment::RIGHT : number >= 1 ? TextHAlignment::CENTER : TextHAlignment::LEFT;
    text(KEY_FONT_FACE, _fontFace);
    text(KEY_FONT_COLOR_STRING, _fontColor);
    text(KEY_ANCHOR_FONT_COLOR_STRING, _anchorFontColor);
    markDirty();
}

// The enums go out as plain integers and setDefaults() reads them back by threshold, so reordering
// WrapMode would break the round trip.
RichText::Defaults RichText::getDefaults() const {
    return {
        {KEY_FONT_SIZE, _fontSize},
        {KEY_FONT_FACE, _fontFace},
        {KEY_FONT_COLOR_STRING, _fontColor},
        {KEY_ANCHOR_FONT_COLOR_STRING, _anchorFontColor},
        {KEY_VERTICAL_SPACE, _verticalSpace},
        {KEY_WRAP_MODE, static_cast<int>(_wrapMode)},
        {KEY_HORIZONTAL_ALIGNMENT, static_cast<int>(_hAlign)},
    };
}

bool RichText::parseColor(std::string_view text, Color4B& out) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Checked up front because strtoul would stop quietly at a bad digit or accept a sign.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    auto byteAt = [&](size_t i) { return static_cast<uint8_t>(std::strtoul(std::string(text.substr(i, 2)).c_str(), nullptr, 16)); };
    // With eight digits the alpha comes first and red starts at index 2: "#80FF0000" gives red
    // 255, green 0, blue 0, alpha 128. Six digits give alpha 255.
    size_t rgb = text.size() == 8 ? 2 : 0;
    out = Color4B(byteAt(rgb), byteAt(rgb + 2), byteAt(rgb + 4), rgb ? byteAt(0) : 255);
    return true;
}

void RichText::setContentSize(const Size& size) {
    // Kept apart from the node's own size, which each layout overwrites with its result; wrapping
    // needs the width that was asked for.
    _customSize = size;
    Node::setContentSize(size);
    markDirty();
}

void RichText::visit() {
    // Must come before the base visit, so that the children visited are those of the current text.
    if (_dirty) formatText();
    Node::visit();
}

// The first area containing the point wins, and the result is true even when no handler is set.
// The areas come from the last layout, so after a change it has to run before they match the text.
bool RichText::openLinkAt(const Vec2& nodePoint) {
    for (const auto& link : _links) {
        if (!link.rect.containsPoint(nodePoint)) continue;
        if (onOpenUrl) onOpenUrl(link.url);
        return true;
    }
    return false;
}

void RichText::formatText() {
    _dirty = false;
    // Removes just the nodes made by the last layout; children added by others stay.
    for (auto* node : _renderNodes) removeChild(node);
    _renderNodes.clear();
    _links.clear();

    // Every element becomes items of one stream, so a word may run across elements.
    std::vector<BreakItem> items;
    // Parallel to `items`: owners[k] is the index of the element that item k came from.
    std::vector<size_t> owners;
    std::vector<RunFont> fonts(_elements.size());
    std::vector<Size> pictures(_elements.size());
    auto* measure = FontMeasure::getInstance();
    for (size_t e = 0; e < _elements.size(); ++e) {
        RichElement* element = _elements[e];
        if (element->getType() == RichElement::Type::TEXT) {
            auto* text = static_cast<RichElementText*>(element);
            RunFont& run = fonts[e];
            run.face = text->getFontName().empty() ? _fontFace : text->getFontName();
            run.size = text->getFontSize() > 0 ? text->getFontSize() : _fontSize;
            run.bold = text->hasFlag(RichElementText::BOLD_FLAG);
            run.ttf = isFontFile(run.face);
            // The system font label below is given a face and a size but no weight, so bold text
            // without a face has to carry its weight in the name.
            if (!run.ttf && run.bold && run.face.empty()) run.face = FontMeasure::kSystemBoldName;
            run.font = run.ttf ? measure->fontForFile(run.face, run.size, run.bold)
                               : measure->systemFont(run.face, run.size, run.bold);
            appendGlyphs(run.font, utf8ToUtf32Lenient(text->getText()), 0, items);
        } else if (element->getType() == RichElement::Type::IMAGE) {
            pictures[e] = static_cast<RichElementImage*>(element)->getLayoutSize();
            // A picture with an empty side adds no item, so it takes no room and gets no node.
            if (pictures[e].width > 0 && pictures[e].height > 0) items.push_back({pictures[e].width, 0, 0});
        } else {
            items.push_back({0, 0, U'\n'});
        }
        // Gives the items just added to element e. "ab" followed by a picture yields owners 0, 0,
        // 1; an element that added nothing owns nothing.
        owners.resize(items.size(), e);
    }

    // 0 turns wrapping off, and the width of the content is then the measured one.
    const float wrapWidth = _ignoreSize ? 0 : _customSize.width;
    const std::vector<LineRange> lines = breakLines(items, wrapWidth, _wrapMode);
    const float emptyLineHeight = isFontFile(_fontFace) ? measure->fontForFile(_fontFace, _fontSize).lineHeight()
                                                        : measure->systemFont(_fontFace, _fontSize).lineHeight();

    struct Run {
        // `begin` and `end` index the item stream; `x` counts from the line's start, before
        // alignment.
        size_t element, begin, end;
        float x, width;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0, height = 0;
    };
    std::vector<Line> laid;
    float widest = 0, totalHeight = 0;
    for (const LineRange& range : lines) {
        Line line;
        line.width = range.width;
        // The line's width already leaves out trailing spaces, so the runs must as well. A line of
        // spaces alone ends up without runs and takes the height of an empty line.
        size_t end = range.end;
        while (end > range.begin && isBreakingSpace(items[end - 1].codePoint)) --end;
        for (size_t k = range.begin; k < end;) {
            size_t stop = k;
            while (stop < end && owners[stop] == owners[k]) ++stop;
            size_t e = owners[k];
            // Measured from the line's first item, so kerning inside the line counts. After a run
            // with advances 10 and 10, the next starts at x = 20.
            Run run{e, k, stop, measureItems(items, range.begin, k, false), measureItems(items, k, stop, false)};
            float height = pictures[e].height;
            if (_elements[e]->getType() == RichElement::Type::TEXT)
                height = fonts[e].font.lineHeight() + 2 * static_cast<RichElementText*>(_elements[e])->getOutlineSize();
            line.height = std::max(line.height, height);
            line.runs.push_back(run);
            k = stop;
        }
        // The height comes from the rich text's own font, whatever the elements around the blank
        // line use.
        if (line.runs.empty()) line.height = emptyLineHeight;
        widest = std::max(widest, line.width);
        totalHeight += line.height;
        laid.push_back(std::move(line));
    }
    // Space goes between lines, not after the last: three lines of 20 with a space of 5 make 70.
    if (laid.size() > 1) totalHeight += _verticalSpace * static_cast<float>(laid.size() - 1);
    _lineCount = static_cast<int>(laid.size());

    const Size size(wrapWidth > 0 ? wrapWidth : std::ceil(widest), std::ceil(totalHeight));
    // Calls the base method on purpose: the override would take the measured size as the box to
    // wrap in and mark the text dirty again, so every visit would lay it out anew.
    Node::setContentSize(size);

    // y grows upwards, so lines are placed from the top down. With a height of 45, two lines of 20
    // and a space of 5, the bottoms are 25 and 0.
    float top = size.height;
    for (const Line& line : laid) {
        const float bottom = top - line.height;
        float x0 = 0;
        // Aligns within the wrap width, or within the widest line when there is no wrapping. A
        // line of 60 in 100 starts at 20 when centred.
        if (_hAlign == TextHAlignment::CENTER) x0 = (size.width - line.width) / 2;
        else if (_hAlign == TextHAlignment::RIGHT) x0 = size.width - line.width;
        for (const Run& run : line.runs) {
            RichElement* element = _elements[run.element];
            Node* node = nullptr;
            std::string url;
            if (element->getType() == RichElement::Type::TEXT) {
                auto* text = static_cast<RichElementText*>(element);
                const RunFont& font = fonts[run.element];
                std::u32string chars;
                // The text is rebuilt from the items because a wrap may have split the element or
                // dropped spaces from it.
                for (size_t k = run.begin; k < run.end; ++k) chars += items[k].codePoint;
                std::string piece;
                utf32ToUtf8(chars, piece);
                Label* label = font.ttf ? Label::createWithTTF(TTFConfig(font.face, font.size, 0, font.bold), piece)
                                        : Label::createWithSystemFont(piece, font.face, font.size);
                // Without a label the run gets neither node nor link area; its neighbours keep
                // their places, as each x is already measured.
                if (!label) continue;
                // Opaque here, because the element's opacity is set on the node further down.
                label->setTextColor(Color4B(text->getColor(), 255));
                const RichTextLook& look = text->getLook();
                if (text->hasFlag(RichElementText::OUTLINE_FLAG))
                    label->enableOutline(look.outlineColor, static_cast<int>(look.outlineSize));
                if (text->hasFlag(RichElementText::SHADOW_FLAG))
                    label->enableShadow(look.shadowColor, look.shadowOffset, look.shadowBlurRadius);
                // The outline grows the label on every side; its text stays where it was measured.
                label->setPosition(x0 + run.x - text->getOutlineSize(), bottom);
                node = label;
                if (text->hasFlag(RichElementText::URL_FLAG)) url = text->getUrl();
            } else {
                auto* image = static_cast<RichElementImage*>(element);
                node = RichTextImage::create(image->getFilePath(), pictures[run.element]);
                node->setColor(image->getColor());
                node->setPosition(x0 + run.x, bottom);
                url = image->getUrl();
            }
            // The positions set above are bottom-left corners, so the anchor has to be there too.
            node->setAnchorPoint(Vec2::ZERO);
            node->setOpacity(element->getOpacity());
            addChild(node);
            _renderNodes.pushBack(node);
            // One area per run, as tall as the whole line, so a link that wraps or spans several
            // elements has several areas with the same URL.
            if (!url.empty()) _links.push_back({url, Rect(x0 + run.x, bottom, run.width, line.height)});
        }
        top = bottom - _verticalSpace;
    }
}

}  // namespace engine
