#pragma once
// The layout's "Spine" type (see ElementTypes.h for the builder's contract): a
// kavren::SpineAnimation of the skeleton "src" (".json" appended unless it ends in ".json" or
// ".skel") and the atlas "atlas", else "src" + ".atlas" (so "spine/dog.skel" pairs with
// "spine/dog.skel.atlas"). Its "children" start playback in order: "Animation" sets a track
// ("index", "name", "repeat" default true), "Random" starts idle playback of its own children's
// "name"s with pauses of "minInterval" to "maxInterval" seconds; then "skin" is put on. The layout
// builder makes no node of either child type. Main thread only.
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "framework/spine/SpineAnimation.h"

namespace kavren {

class NodeMaker;

// A new animation added to no parent; null when the skeleton or its atlas does not load.
SpineAnimation* createSpine(const nlohmann::json& element);

engine::Node* buildSpineElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

}  // namespace kavren
