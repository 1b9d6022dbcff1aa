#pragma once
// Builders of the layout's picture types (see ElementTypes.h for the contract). Images are
// frame first: a frame of that name in the sprite-frame cache, else the image file.
//   "Sprite"    a sprite of "src"; "flipX", "flipY" flip it; "flipRTL" flips it horizontally in
//               a right-to-left language (a flip once on stays on); null for a missing image;
//   "Scale9"    a nine-slice sprite of "src" with the cap insets "rect"; null for a missing image;
//   "Particle"  a particle system from the particle file "src"; null for a missing file.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"

namespace kavren {

class NodeMaker;

engine::Node* buildSpriteElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildScale9Element(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
engine::Node* buildParticleElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

// A nine-slice sprite of the frame `name`, else of the file; null when neither exists.
engine::Scale9Sprite* makeScale9Sprite(const std::string& name, const engine::Rect& capInsets);
// "flipX" and "flipY" (booleans, default false): each true turns that flip on.
void applyFlipKeys(engine::Sprite* sprite, const nlohmann::json& element);

}  // namespace kavren
