#include "framework/widget/RepeatSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/layout/ValueReaders.h"

namespace kavren {

bool RepeatSprite::init(const std::string& frameName, const engine::Size& size) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        engine::logf(engine::LogLevel::Warn, "RepeatSprite: no sprite frame '%s'", frameName.c_str());
        return false;
    }
    const float w = frame->getOriginalSize().width, h = frame->getOriginalSize().height;
    if (!(w > 0 && h > 0)) return false;
    auto cover = [](float asked, float frameSide) { return std::isfinite(asked) ? std::max(asked, frameSide) : frameSide; };
    const float areaW = cover(size.width, w), areaH = cover(size.height, h);
    const double columnCount = std::ceil(areaW / w), rowCount = std::ceil(areaH / h);
    if (columnCount * rowCount > kMaxTiles) {
        engine::logf(engine::LogLevel::Warn, "RepeatSprite: %.0f x %.0f tiles of '%s' refused", columnCount, rowCount,
                     frameName.c_str());
        return false;
    }
    const int columns = static_cast<int>(columnCount), rows = static_cast<int>(rowCount);
    if (!initWithTexture(frame->getTexture(), static_cast<size_t>(columns) * static_cast<size_t>(rows)))
        return false;
    setContentSize({areaW, areaH});
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            engine::Sprite* tile = engine::Sprite::createWithSpriteFrame(frame);
            if (!tile) return false;
            tile->setPosition((c + 0.5f) * w, areaH - (r + 0.5f) * h);
            addChild(tile);
        }
    }
    return true;
}

engine::Node* RepeatSprite::buildElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return kavren::create<RepeatSprite>(getString(element, "src"), getSize(element, "size"));
}

}  // namespace kavren
