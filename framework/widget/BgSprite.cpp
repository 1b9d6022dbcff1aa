#include "framework/widget/BgSprite.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/elements/ImageElements.h"
#include "framework/widget/BgImage.h"

namespace kavren {

std::string BgSprite::textureKey(const std::string& file) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::FileUtils::getInstance()->fullPathForFilename(file) + "#bg-crop:" +
           std::to_string(static_cast<int>(visible.width)) + "x" + std::to_string(static_cast<int>(visible.height));
}

BgSprite* BgSprite::create(const std::string& file) {
    auto* cache = engine::TextureCache::getInstance();
    const std::string key = textureKey(file);
    engine::Texture2D* texture = cache->getTextureForKey(key);
    if (!texture) {
        BgImage image;  // a texture keeps no pixels, so the image ends here
        if (!image.initWithImageFile(file)) return nullptr;
        texture = cache->addImage(&image, key);
        if (!texture) return nullptr;
    }

    auto* sprite = new BgSprite();
    if (!sprite->initWithTexture(texture)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = sprite->getContentSize();
    if (size.width > 0 && size.height > 0 && (size.width < visible.width || size.height < visible.height))
        sprite->setScale(std::max(visible.width / size.width, visible.height / size.height));
    return sprite;
}

engine::Node* BgSprite::buildElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    BgSprite* sprite = create(getString(element, "src"));
    if (sprite) applyFlipKeys(sprite, element);
    return sprite;
}

}  // namespace kavren
