/*
 * Builds sprites, nine-slice sprites and particle systems from the "src" key. makeScale9Sprite and
 * applyFlipKeys are shared helpers that other element builders can call.
 */
#include "framework/layout/elements/ImageElements.h"

#include "engine/media/SpriteFrameCache.h"
#include "engine/sprite/ParticleSystem.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"

namespace kavren {

engine::Scale9Sprite* makeScale9Sprite(const std::string& name, const engine::Rect& capInsets) {
    // The cache is asked first because a frame and a file need different factories; a frame hides
    // a file of the same name.
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        return engine::Scale9Sprite::createWithSpriteFrameName(name, capInsets);
    return engine::Scale9Sprite::create(name, capInsets);
}

void applyFlipKeys(engine::Sprite* sprite, const nlohmann::json& element) {
    if (getBool(element, "flipX", false)) sprite->setFlippedX(true);
    if (getBool(element, "flipY", false)) sprite->setFlippedY(true);
}

engine::Node* buildSpriteElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    engine::Sprite* sprite = makeSprite(nullptr, getString(element, "src"));
    // applyFlipKeys uses the sprite without a null check, so a missing image has to leave here.
    if (!sprite) return nullptr;
    applyFlipKeys(sprite, element);
    // Sets the flip rather than toggling it: "flipX" and "flipRTL" together still give one flip,
    // not two that cancel out.
    if (isRightToLeftLanguage() && getBool(element, "flipRTL", false)) sprite->setFlippedX(true);
    return sprite;
}

engine::Node* buildScale9Element(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return makeScale9Sprite(getString(element, "src"), getRect(element, "rect"));
}

engine::Node* buildParticleElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return engine::ParticleSystemQuad::create(getString(element, "src"));
}

}  // namespace kavren
