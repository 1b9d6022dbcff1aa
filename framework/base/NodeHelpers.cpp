/*
 * Tries a name as a frame in the shared cache first and falls back to an image file, both for new
 * sprites and for existing ones. Colour cascading is switched over a whole subtree without
 * recursion.
 */
#include "framework/base/NodeHelpers.h"

#include <vector>

#include "engine/media/SpriteFrameCache.h"

namespace kavren {

engine::Sprite* makeSprite(engine::Node* parent, const std::string& name) {
    engine::Sprite* sprite = nullptr;
    if (auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        sprite = engine::Sprite::createWithSpriteFrame(frame);
    else
        sprite = engine::Sprite::create(name);
    if (sprite && parent) parent->addChild(sprite);
    return sprite;
}

void setCascadeColorRecursively(engine::Node* node, bool on) {
    if (!node) return;
    // Nodes still to visit wait here, so depth costs heap rather than call stack. The order does
    // not matter, as each node gets the same value.
    std::vector<engine::Node*> pending{node};
    while (!pending.empty()) {
        engine::Node* current = pending.back();
        pending.pop_back();
        current->setCascadeColorEnabled(on);
        for (engine::Node* child : current->getChildren()) pending.push_back(child);
    }
}

void setSpriteImage(engine::Sprite* sprite, const std::string& name) {
    if (!sprite) return;
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        sprite->setSpriteFrame(name);
    else
        sprite->setTexture(name);
}

}  // namespace kavren
