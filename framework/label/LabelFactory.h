#pragma once
// The label factories every text on screen goes through. They ask the app's font hooks
// (kavren::gameLinks().fonts, framework/base/GameLinks.h) on every call, so the font follows the current language: the app's
// TrueType files where they can draw it, the platform's font elsewhere.
// Every factory adds the new label to `parent` at the default z order when `parent` is not null,
// else returns it unparented (autoreleased: the caller keeps it). Labels come with no fixed
// dimensions and left/top alignment. A TrueType label gets the colour only when it is not opaque
// white (the label's default), a system-font label always. Weight and size switches work on
// TrueType and system-font labels and leave other kinds as they are. Main thread only.
#include <string>

#include "engine/base/Types.h"
#include "engine/label/Label.h"
#include "engine/scene/Node.h"

namespace kavren {

// --- font rules (pure) ---
// Whether a hook's font name is drawn as TrueType: a name ending ".ttf" (case-sensitive), and
// `ttfAllowed` (the app's shouldUseTTF()).
bool useTrueType(const std::string& hookFontName, bool ttfAllowed);
// The file a TrueType factory opens: the name itself when it ends ".ttf", else
// "fonts/<name>.ttf".
std::string trueTypeFontFile(const std::string& font);

// --- system font ---
engine::Label* makeSystemLabel(engine::Node* parent, const std::string& text, float size,
                               const engine::Color4B& color);
engine::Label* makeBoldSystemLabel(engine::Node* parent, const std::string& text, float size,
                                   const engine::Color4B& color);

// --- the hook's font: TrueType when useTrueType, else the matching system font ---
engine::Label* makeLabel(engine::Node* parent, const std::string& text, float size,
                         const engine::Color4B& color);
engine::Label* makeBoldLabel(engine::Node* parent, const std::string& text, float size,
                             const engine::Color4B& color);
engine::Label* makeLightLabel(engine::Node* parent, const std::string& text, float size,
                              const engine::Color4B& color);

// --- TrueType whatever the language ---
engine::Label* makeTTF(engine::Node* parent, const std::string& text, const std::string& font, float size,
                       const engine::Color4B& color);
engine::Label* makeTTF(engine::Node* parent, const std::string& text, float size, const engine::Color4B& color);
engine::Label* makeBoldTTF(engine::Node* parent, const std::string& text, float size,
                           const engine::Color4B& color);

// Bitmap font, left aligned, no maximum line width; null when the description is unusable.
engine::Label* makeBMFontLabel(engine::Node* parent, const std::string& text, const std::string& fntFile);

// --- existing labels (null does nothing) ---
// TrueType: the font file becomes the bold (or regular) hook font, other settings kept.
// System font: the bold (or regular) system font.
void setBold(engine::Label* label, bool bold);
// As setBold with the light hook font and the light system font.
void setLight(engine::Label* label, bool light);
// TrueType: through a copy of its font configuration; system font: its system font size.
void setFontSize(engine::Label* label, float size);
// The TrueType configuration's size or the system font size; 0 for other kinds and null.
float getFontSize(const engine::Label* label);

}  // namespace kavren
