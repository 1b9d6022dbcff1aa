/*
 * Turns text with named style tags into the engine's rich text markup and builds the node from it.
 * tagsOf writes the opening and closing tags of one style, expandRichTextStyles puts them into the
 * text through replaceAll, and finish applies the common layout settings and the parent. The
 * overload taking a default style converts it with richTextDefaults and calls the one taking
 * defaults; the single-colour overload skips the expansion. Strings go in as they are, so the
 * caller's text must already be valid markup.
 */
#include "framework/label/RichTextFactory.h"

#include "framework/base/Strings.h"

namespace kavren {

namespace {

using engine::RichText;

// The leading space lets attributes be appended straight after the tag name or after each other.
// The value is not escaped, so it must not contain a single quote.
std::string quoted(const char* name, const std::string& value) { return std::string(" ") + name + "='" + value + "'"; }

std::string sizeAttribute(float size) { return " size='" + to_string("%f", static_cast<double>(size)) + "'"; }

struct StyleTags {
    std::string opening;
    std::string closing;
};

// The outline tag opens inside the font tag and so has to close before it; closing is therefore
// filled with the outline's end first. A style with only size 36 gives "<font size='36.000000'>"
// and "</font>". An outlineSize without an outlineColor has no effect.
StyleTags tagsOf(const RichTextStyle& style) {
    StyleTags tags;
    tags.opening = "<font";
    if (!style.font.empty()) tags.opening += quoted("face", style.font);
    if (style.size > 0) tags.opening += sizeAttribute(style.size);
    if (!style.color.empty()) tags.opening += quoted("color", style.color);
    tags.opening += ">";
    if (!style.outlineColor.empty()) {
        tags.opening += "<outline" + quoted("color", style.outlineColor);
        if (style.outlineSize > 0) tags.opening += sizeAttribute(style.outlineSize);
        tags.opening += ">";
        tags.closing = "</outline>";
    }
    tags.closing += "</font>";
    return tags;
}

// Refused markup comes in as null and goes out as null, with nothing added to the parent.
RichText* finish(engine::Node* parent, RichText* text) {
    if (!text) return nullptr;
    text->ignoreContentAdaptWithSize(false);
    text->setWrapMode(engine::WrapMode::WORD);
    text->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    if (parent) parent->addChild(text);
    return text;
}

}  // namespace

// Going on behind the inserted text is what makes this end when `to` contains `from`: replacing
// "a" by "aa" in "aa" gives "aaaa" after two steps, where a search from pos would run forever.
void replaceAll(std::string& str, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t pos = str.find(from); pos != std::string::npos; pos = str.find(from, pos + to.size()))
        str.replace(pos, from.size(), to);
}

// Tags match only in their exact form: "<R>" is expanded, but "<r>" or "<R >" is not. Opening and
// closing tags are replaced independently, so an unpaired tag in the text stays unpaired in the
// markup.
std::string expandRichTextStyles(const std::string& text, const RichTextStyles& styles) {
    std::string markup = text;
    for (const auto& [name, style] : styles) {
        const StyleTags tags = tagsOf(style);
        replaceAll(markup, "<" + name + ">", tags.opening);
        replaceAll(markup, "</" + name + ">", tags.closing);
    }
    return markup;
}

RichText::Defaults richTextDefaults(const RichTextStyle& defaultStyle) {
    RichText::Defaults defaults = RichText::Defaults::object();
    // An unset size would otherwise reach the engine as 0 and make the default runs invisible.
    if (defaultStyle.size > 0) defaults[RichText::KEY_FONT_SIZE] = defaultStyle.size;
    if (!defaultStyle.font.empty()) defaults[RichText::KEY_FONT_FACE] = defaultStyle.font;
    if (!defaultStyle.color.empty()) defaults[RichText::KEY_FONT_COLOR_STRING] = defaultStyle.color;
    defaults[RichText::KEY_ANCHOR_FONT_COLOR_STRING] = kRichTextLinkColor;
    return defaults;
}

// Takes no styles, so a tag such as "<R>" in the text is not expanded here.
RichText* makeRichText(engine::Node* parent, const std::string& text, const std::string& font, float size,
                       const std::string& color) {
    RichText::Defaults defaults = {
        {RichText::KEY_FONT_SIZE, size},
        {RichText::KEY_FONT_FACE, font},
        {RichText::KEY_ANCHOR_FONT_COLOR_STRING, kRichTextLinkColor},
    };
    return finish(parent, RichText::createWithXML("<font color='" + color + "'>" + text + "</font>", defaults));
}

RichText* makeRichText(engine::Node* parent, const std::string& text, const RichTextStyle& defaultStyle,
                       const RichTextStyles& styles) {
    return makeRichText(parent, text, richTextDefaults(defaultStyle), styles);
}

RichText* makeRichText(engine::Node* parent, const std::string& text, const RichText::Defaults& defaults,
                       const RichTextStyles& styles) {
    return finish(parent, RichText::createWithXML(expandRichTextStyles(text, styles), defaults));
}

}  // namespace kavren
