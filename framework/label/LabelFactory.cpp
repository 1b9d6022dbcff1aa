/*
 * Creates labels and changes the font or size of existing ones. The public factories only choose a
 * font name and pass it on: system fonts go to systemLabel, TrueType files to the makeTTF overload
 * that takes a font, and hookLabel decides between the two. Both paths end in attach, which gives
 * the label its parent. Changes to existing labels go through changeByKind, which looks at the
 * label's own kind. Nothing is stored between calls, so a label made earlier keeps its font until
 * one of the setters is called on it.
 */
#include "framework/label/LabelFactory.h"

#include <string_view>

#include "framework/base/GameLinks.h"

namespace kavren {

namespace {

constexpr std::string_view kTrueTypeSuffix = ".ttf";

bool endsWithTrueTypeSuffix(const std::string& name) { return name.ends_with(kTrueTypeSuffix); }

// A label that could not be created arrives here as null and is returned as null, with the parent
// left alone. Callers of the factories therefore have to check the result.
engine::Label* attach(engine::Node* parent, engine::Label* label) {
    if (label && parent) parent->addChild(label);
    return label;
}

// The colour is set here for each system-font label, including those hookLabel falls back to, so
// both routes follow the same rule.
engine::Label* systemLabel(engine::Node* parent, const std::string& text, const std::string& font, float size,
                           const engine::Color4B& color) {
    engine::Label* label = engine::Label::createWithSystemFont(text, font, size, engine::Size::ZERO,
                                                               engine::TextHAlignment::LEFT,
                                                               engine::TextVAlignment::TOP);
    if (label) label->setTextColor(color);
    return attach(parent, label);
}

// The hook's name is used only if it is drawn as TrueType. With hookFont "main.ttf" and
// shouldUseTTF() true the label opens that file; with shouldUseTTF() false, or a name without the
// suffix, it is drawn in systemFont and hookFont is ignored.
engine::Label* hookLabel(engine::Node* parent, const std::string& text, const std::string& hookFont,
                         const std::string& systemFont, float size, const engine::Color4B& color) {
    if (useTrueType(hookFont, shouldUseTTF())) return makeTTF(parent, text, hookFont, size, color);
    return systemLabel(parent, text, systemFont, size, color);
}

// Changes a TrueType label through a copy of its font configuration (so the file, size and
// outline it does not touch are kept), or a system-font label directly; other kinds stay.
template <class OnTrueType, class OnSystemFont>
void changeByKind(engine::Label* label, OnTrueType&& onTrueType, OnSystemFont&& onSystemFont) {
    // This one check covers setBold, setLight and setFontSize, which pass their label on untested.
    if (!label) return;
    switch (label->getLabelType()) {
        case engine::LabelType::TTF: {
            // Edits to the configuration take effect only when setTTFConfig hands it back, so
            // onTrueType must change the copy and not the label.
            engine::TTFConfig config = label->getTTFConfig();
            onTrueType(config);
            label->setTTFConfig(config);
            break;
        }
        case engine::LabelType::SYSTEM: onSystemFont(label); break;
        default: break;
    }
}

// Both names are passed because the label's kind picks one of them. The kind itself never changes
// here: a system-font label stays one even when the hook now names a TrueType file.
void switchFont(engine::Label* label, const std::string& ttfFont, const std::string& systemFont) {
    changeByKind(
        label, [&](engine::TTFConfig& config) { config.fontFilePath = ttfFont; },
        [&](engine::Label* system) { system->setSystemFontName(systemFont); });
}

}  // namespace

bool useTrueType(const std::string& hookFontName, bool ttfAllowed) {
    return endsWithTrueTypeSuffix(hookFontName) && ttfAllowed;
}

// For example, "round" becomes "fonts/round.ttf", while "fonts/round.ttf" comes back unchanged, so
// applying this twice does no harm.
std::string trueTypeFontFile(const std::string& font) {
    return endsWithTrueTypeSuffix(font) ? font : "fonts/" + font + std::string(kTrueTypeSuffix);
}

engine::Label* makeSystemLabel(engine::Node* parent, const std::string& text, float size,
                               const engine::Color4B& color) {
    return systemLabel(parent, text, std::string(kSystemFontName), size, color);
}

engine::Label* makeBoldSystemLabel(engine::Node* parent, const std::string& text, float size,
                                   const engine::Color4B& color) {
    return systemLabel(parent, text, std::string(kSystemBoldFontName), size, color);
}

// Asks for the font name at the moment of the call, so labels made after a language change can
// differ in kind from those made before.
engine::Label* makeLabel(engine::Node* parent, const std::string& text, float size, const engine::Color4B& color) {
    return hookLabel(parent, text, defaultFontName(), std::string(kSystemFontName), size, color);
}

engine::Label* makeBoldLabel(engine::Node* parent, const std::string& text, float size,
                             const engine::Color4B& color) {
    return hookLabel(parent, text, defaultBoldFontName(), std::string(kSystemBoldFontName), size, color);
}

engine::Label* makeLightLabel(engine::Node* parent, const std::string& text, float size,
                              const engine::Color4B& color) {
    return hookLabel(parent, text, defaultFontName(), std::string(kSystemFontName), size, color);
}

// Each TrueType label of these factories is created here; the other overloads and hookLabel only
// supply the font. The name passes through trueTypeFontFile, so both a bare name and a full path
// work.
engine::Label* makeTTF(engine::Node* parent, const std::string& text, const std::string& font, float size,
                       const engine::Color4B& color) {
    engine::Label* label = engine::Label::createWithTTF(text, trueTypeFontFile(font), size, engine::Size::ZERO,
                                                        engine::TextHAlignment::LEFT,
                                                        engine::TextVAlignment::TOP);
    if (label && color != engine::Color4B::WHITE) label->setTextColor(color);
    return attach(parent, label);
}

// Takes the default TrueType font without asking shouldUseTTF(), unlike makeLabel, so the text has
// to be one that this font can draw.
engine::Label* makeTTF(engine::Node* parent, const std::string& text, float size, const engine::Color4B& color) {
    return makeTTF(parent, text, defaultTTFFontName(), size, color);
}

engine::Label* makeBoldTTF(engine::Node* parent, const std::string& text, float size,
                           const engine::Color4B& color) {
    return makeTTF(parent, text, defaultBoldTTFFontName(), size, color);
}

// The only factory without size and colour parameters: the look comes from the font description.
engine::Label* makeBMFontLabel(engine::Node* parent, const std::string& text, const std::string& fntFile) {
    return attach(parent, engine::Label::createWithBMFont(fntFile, text, engine::TextHAlignment::LEFT, 0,
                                                          engine::Vec2::ZERO));
}

// Passing false does not bring back an earlier font: it sets the regular default one, even on a
// label that was created with some other font.
void setBold(engine::Label* label, bool bold) {
    if (bold) switchFont(label, defaultBoldFontName(), std::string(kSystemBoldFontName));
    else switchFont(label, defaultFontName(), std::string(kSystemFontName));
}

void setLight(engine::Label* label, bool light) {
    if (light) switchFont(label, defaultFontName(), std::string(kSystemFontName));
    else switchFont(label, defaultFontName(), std::string(kSystemFontName));
}

// The size is captured by value and written to whichever setting the label's kind reads; a
// bitmap-font label is left as it is.
void setFontSize(engine::Label* label, float size) {
    changeByKind(
        label, [size](engine::TTFConfig& config) { config.fontSize = size; },
        [size](engine::Label* system) { system->setSystemFontSize(size); });
}

// A result of 0 means that there is no size to read, so a caller that divides by it or scales from
// it must test for 0 first.
float getFontSize(const engine::Label* label) {
    if (!label) return 0;
    switch (label->getLabelType()) {
        case engine::LabelType::TTF: return label->getTTFConfig().fontSize;
        case engine::LabelType::SYSTEM: return label->getSystemFontSize();
        default: return 0;
    }
}

}  // namespace kavren
