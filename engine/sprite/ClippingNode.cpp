/*
 * Holds a stencil node and answers whether a world point lies in the area it covers. The stencil
 * gets this node as parent but is not added to the children, so lifecycle calls, cleanup and visit
 * are passed on to it by hand. setStencil keeps a swap in step with the running state, and
 * containsWorldPoint walks the stencil's tree through covers.
 */
#include "engine/sprite/ClippingNode.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"

namespace engine {

namespace {
// A sprite that shows a render texture's picture covers only what was drawn into it.
const RenderTexture* pictureShownBy(const Node* node) {
    auto* sprite = dynamic_cast<const Sprite*>(node);
    return sprite ? RenderTexture::forTexture(sprite->getTexture()) : nullptr;
}

// A hidden node hides its whole subtree; otherwise the point counts if the node or a descendant
// covers it. A node that is neither a DrawNode nor a render texture's sprite covers its content
// rectangle, so with zero size it counts only through its children.
bool covers(const Node* node, const Vec2& worldPoint) {
    if (!node->isVisible()) return false;
    Vec2 local = node->convertToNodeSpace(worldPoint);
    if (auto* draw = dynamic_cast<const DrawNode*>(node)) {
        if (draw->containsPoint(local)) return true;
    } else if (const RenderTexture* picture = pictureShownBy(node)) {
        const auto* sprite = static_cast<const Sprite*>(node);
        // pictureToSprite leads from picture to sprite space, so its inverse takes the local point
        // back to the picture.
        if (picture->coversPicturePoint(RenderTexture::pictureToSprite(*sprite).invert().apply(local))) return true;
    } else {
        const Size& size = node->getContentSize();
        if (size.width > 0 && size.height > 0 && Rect(Vec2::ZERO, size).containsPoint(local)) return true;
    }
    for (const Node* child : node->getChildren())
        if (covers(child, worldPoint)) return true;
    return false;
}
}  // namespace

ClippingNode* ClippingNode::create() {
    auto* c = new ClippingNode();
    return autoreleasedIf(c, c->init());
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    return autoreleasedIf(c, c->init(stencil));
}

ClippingNode::~ClippingNode() {
    if (_stencil) _stencil->setParent(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    // Must come before the parent test: the current stencil has this node as parent and would be
    // refused.
    if (stencil == _stencil.get()) return;
    if (stencil && stencil->getParent()) {
        log(LogLevel::Error, "ClippingNode: the stencil already has a parent");
        return;
    }
    // Keeps the old stencil alive through its exit calls once _stencil has let go of it.
    RefPtr<Node> old = _stencil;
    _stencil = stencil;
    if (old) {
        if (_running) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->setParent(nullptr);
    }
    if (stencil) {
        stencil->setParent(this);
        if (_running) {
            stencil->onEnter();
            stencil->onEnterTransitionDidFinish();
        }
    }
}

bool ClippingNode::containsWorldPoint(const Vec2& worldPoint) const {
    bool inside = _stencil && covers(_stencil.get(), worldPoint);
    // Without a stencil `inside` is false, so no point passes, or every point when inverted.
    return _inverted ? !inside : inside;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit() {
    // Tested before the stencil is visited, so a hidden node does not visit its stencil either.
    if (!isVisible()) return;
    if (_stencil) _stencil->visit();
    Node::visit();
}

}  // namespace engine
