#pragma once
// Pieces the transient overlays (toast, tooltip) share: a box of white, horizontally centred
// text on a nine-slice background, and their life as one action (fade in, stay, fade out, go).
// Main thread only.
#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/base/Types.h"
#include "engine/label/Label.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Scale9Sprite.h"

namespace kavren {

// A label factory of the framework (makeLabel, makeBoldLabel, ...).
using LabelMaker = engine::Label* (*)(engine::Node* parent, const std::string& text, float size,
                                      const engine::Color4B& color);

struct TextBox {
    engine::ui::Scale9Sprite* background = nullptr;  // null: the image exists neither as frame nor file
    engine::Label* label = nullptr;                   // child of the background; null when not made
    bool ok() const { return background && label; }
};

// The background of `image` added to `owner`, with the label of `text` inside it.
TextBox makeTextBox(engine::Node* owner, const std::string& image, const engine::Rect& capInsets,
                    LabelMaker makeText, const std::string& text, float fontSize);

// Fade in over `fadeSeconds`, stay `staySeconds`, fade out over `fadeSeconds`, remove the node.
engine::Sequence* makeShowThenLeave(float fadeSeconds, float staySeconds);

}  // namespace kavren
