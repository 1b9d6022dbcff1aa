/*
 * Groups sprites that share one texture under a node that holds that texture. Both factories end
 * in initWithTexture(), which refuses null; addChild() then admits a child only if it is a sprite
 * whose texture is the very same object. The capacity is a count that grows with the children.
 */
#include "engine/sprite/SpriteBatchNode.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/sprite/Sprite.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, size_t capacity) {
    auto* b = new SpriteBatchNode();
    return autoreleasedIf(b, b->initWithFile(file, capacity));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    auto* b = new SpriteBatchNode();
    return autoreleasedIf(b, b->initWithTexture(texture, capacity));
}

bool SpriteBatchNode::initWithFile(const std::string& file, size_t capacity) {
    Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    if (!texture) logf(LogLevel::Warn, "SpriteBatchNode: no image '%s'", file.c_str());
    return initWithTexture(texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!texture) return false;
    _texture = texture;
    _capacity = capacity;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // A null child or another node type fails the cast. Either refusal returns before
    // Node::addChild(), leaving children and capacity untouched.
    if (!sprite || sprite->getTexture() != _texture.get()) {
        log(LogLevel::Error, "SpriteBatchNode: only sprites of the batch's texture may join it");
        return;
    }
    Node::addChild(child, localZOrder, name);
    // With a capacity of 29, the thirtieth child raises it to 30.
    _capacity = std::max(_capacity, getChildrenCount());
}

}  // namespace engine
