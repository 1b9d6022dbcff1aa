#pragma once
// A sprite frame tiled over an area, all tiles in one batch of the frame's texture. The area is
// the size asked for, grown to at least one frame (the frame's untrimmed size); tiles run from
// the top left corner in rows and columns, and the last row and column may reach past the area
// (nothing is clipped). Content size is the area, the anchor the middle.
// Made with kavren::make<RepeatSprite>(parent, frameName, size); the frame must be in the shared
// sprite-frame cache, else init fails (also for more than kMaxTiles tiles). Layout element "RepeatSprite": "src" and "size".
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/sprite/SpriteBatchNode.h"

namespace kavren {

class NodeMaker;

class RepeatSprite : public engine::SpriteBatchNode {
public:
    // More tiles than this are refused as a broken size, not allocated.
    static constexpr double kMaxTiles = 65536;

    RepeatSprite() = default;
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::SpriteBatchNode::init;

public:
    bool init(const std::string& frameName, const engine::Size& size);
    std::string getDescription() const override { return "RepeatSprite"; }

    // The "RepeatSprite" layout element: a new tiling added to no parent, or null.
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
};

}  // namespace kavren
