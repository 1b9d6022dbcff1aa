#pragma once
// Tints parts of a skeleton: the result dialogs colour their icons in a catalogue's colour.
#include <string>

#include "engine/base/Types.h"

namespace kavren {
class SpineAnimation;
}

// Every attachment of `slot` in the skeleton's default skin takes `colour` (each channel / 255).
// Attachments share their colour across the slots that show them. Null or an unknown slot does
// nothing.
void setAttachmentsColor(kavren::SpineAnimation* animation, const std::string& slot, const engine::Color4B& colour);

inline constexpr const char* kSpecialIconSlot1 = "special_icon_color1";
inline constexpr const char* kSpecialIconSlot2 = "special_icon_color2";

// The special icon of the result dialogs: slot "special_icon_color1" takes `colour`, slot
// "special_icon_color2" the blue "#4285f4", or "#Ef6a53" when `colour` is that blue itself.
void setSpecialIconColours(kavren::SpineAnimation* icon, const engine::Color4B& colour);
