/*
 * Builds a clipping node and places its stencil. The order matters: the size is set first, then
 * the node is aligned, and the resulting position decides which rule places the stencil.
 */
#include "framework/layout/elements/ClipElement.h"

#include <string>

#include "engine/sprite/ClippingNode.h"
#include "framework/base/NodeHelpers.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/elements/ImageElements.h"

namespace kavren {

namespace {

constexpr float kStencilAlphaThreshold = 0.5f;

engine::Node* makeStencil(const nlohmann::json& element) {
    const std::string name = getString(element, "stencil");
    // The presence of "rect" alone picks the nine-slice sprite.
    if (isPresent(element, "rect")) return makeScale9Sprite(name, getRect(element, "rect"));
    return makeSprite(nullptr, name);
}

}  // namespace

engine::ClippingNode* NodeMaker::createClip(engine::Node*, const nlohmann::json& element) {
    engine::Node* stencil = makeStencil(element);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    if (!clip) return nullptr;
    clip->setAlphaThreshold(kStencilAlphaThreshold);
    clip->setInverted(getBool(element, "inverted", false));
    clip->setCascadeOpacityEnabled(true);
    if (isPresent(element, "size")) {
        const engine::Size size = getSize(element, "size");
        if (stencil) stencil->setContentSize(size);
        clip->setContentSize(size);
    }
    // Has to come before the position test below, which reads its result.
    alignNode(clip, element);
    if (!stencil) return clip;
    if (clip->getPosition() != engine::Vec2::ZERO) {
        engine::Size area = clip->getContentSize();
        if (area.width == 0 && area.height == 0) area = getVisibleSize();
        // For a node of 200 by 100 and an offset of (10, 0) the stencil goes to (110, 50). Only a
        // node with both sides 0 falls back to the visible size.
        stencil->setPosition(engine::Vec2(area.width / 2, area.height / 2) + getVec2(element, "offset"));
    } else {
        stencil->setPosition(getVec2(element, "pos"));
    }
    return clip;
}

engine::Node* buildClipElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element) {
    return maker.createClip(parent, element);
}

}  // namespace kavren
