#pragma once
// Node helpers shared by screens and widgets: a sprite from a frame or a file, and the
// cascade-colour flag over a whole subtree.
#include <string>

#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace kavren {

// A sprite of the frame `name` when the shared sprite-frame cache holds one, else of the image
// file `name`; added to `parent` when both exist; null when neither source exists.
engine::Sprite* makeSprite(engine::Node* parent, const std::string& name);

// Shows on `sprite` the frame `name` when the shared sprite-frame cache holds one, else the
// image file `name`.
void setSpriteImage(engine::Sprite* sprite, const std::string& name);

// Sets the cascade-colour flag of `node` and of every descendant.
void setCascadeColorRecursively(engine::Node* node, bool on);

}  // namespace kavren
