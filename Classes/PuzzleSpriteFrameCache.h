#pragma once
// The sprite frames of one level package load, apart from the engine's shared frame cache and from
// every other load's; frames are named by the decimal item id.
#include "engine/media/SpriteFrameCache.h"

class PuzzleSpriteFrameCache : public engine::SpriteFrameCache {
public:
    PuzzleSpriteFrameCache() = default;
    ~PuzzleSpriteFrameCache() override;
};
