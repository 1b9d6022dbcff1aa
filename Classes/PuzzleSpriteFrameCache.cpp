/*
 * Defines the destructor out of line, adding no cleanup of its own.
 */
#include "Classes/PuzzleSpriteFrameCache.h"

PuzzleSpriteFrameCache::~PuzzleSpriteFrameCache() = default;
