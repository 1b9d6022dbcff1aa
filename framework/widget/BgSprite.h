#pragma once
// A full-screen background: the picture cropped to the visible size as it loads (BgImage), then
// scaled up, never down, to cover the screen: by max(visible width / width, visible height /
// height) when it is narrower or lower than the screen. The cropped texture is cached under a
// key of its own (the file's full path, a marker and the visible size), so it never stands in
// for the whole picture that a plain sprite of the same file needs, and a screen of another size
// crops afresh. Layout element "BgSprite": "src", with "flipX" and "flipY".
#include <string>

#include <nlohmann/json.hpp>

#include "engine/sprite/Sprite.h"

namespace kavren {

class NodeMaker;

class BgSprite : public engine::Sprite {
public:
    // Autoreleased; null when the picture cannot be loaded or cropped.
    static BgSprite* create(const std::string& file);
    // The texture cache's key of the cropped picture of `file` for the current visible size.
    static std::string textureKey(const std::string& file);

    BgSprite() = default;
    std::string getDescription() const override { return "BgSprite"; }

    // The "BgSprite" layout element: a new background added to no parent, or null.
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
};

}  // namespace kavren
