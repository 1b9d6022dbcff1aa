/*
 * Shows a downloaded picture cut to a circle by putting its sprite into a clipping node whose
 * stencil is a solid disc. Each request carries its own URL text, and the answer changes the node
 * only while that text still equals `_url`. Picture, placeholder and border are separate children:
 * the placeholder gives way once a picture is in place, and the border is drawn above both. The
 * node also holds the picture's texture itself, so that it can judge at the end whether the cache
 * entry is still wanted.
 */
#include "framework/cache/RoundUrlSprite.h"

#include <algorithm>

#include "engine/media/TextureCache.h"
#include "engine/sprite/DrawNode.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/cache/UrlImageLoader.h"

namespace kavren {

namespace {

// The target is grown by 2 on every side so no seam of the picture shows at the circle's edge.
constexpr float kBleed = 2;

// Takes the member by reference and nulls it with the removal, since removing a child may destroy
// it and leave the pointer dangling.
template <class T>
void removeKept(engine::Node* parent, T*& kept) {
    if (!kept) return;
    parent->removeChild(kept);
    kept = nullptr;
}

}  // namespace

RoundUrlSprite* RoundUrlSprite::create(const engine::Size& size, const std::string& url) {
    return kavren::create<RoundUrlSprite>(size, url);
}

// The base part still exists here, so the picture's sprite still counts as a holder of the
// texture.
RoundUrlSprite::~RoundUrlSprite() { clearTextureCache(); }

bool RoundUrlSprite::init(const engine::Size& size, const std::string& url) {
    if (!Node::init()) return false;
    // The size must be set before loading: an answer can come inside `load`, and the round clip is
    // measured from it.
    setContentSize(size);
    _url = url;
    if (!url.empty()) load(url);
    setCascadeOpacityEnabled(true);
    return true;
}

// The old picture stays until a new one arrives. An empty `url` loads nothing but makes pending
// answers stale.
void RoundUrlSprite::displayUrl(const std::string& url) {
    _url = url;
    if (!url.empty()) load(url);
}

void RoundUrlSprite::load(const std::string& url) {
    retain();  // kept alive until the answer; every answer releases it
    UrlImageLoader::getInstance()->loadUrl(
        url, [this, url](bool ok, const std::string& path) { onImageAnswer(url, ok, path); });
}

void RoundUrlSprite::onImageAnswer(const std::string& url, bool ok, const std::string& path) {
    if (ok && url == _url) {
        // A file that yields no sprite leaves the former picture and placeholder as they were.
        if (engine::Sprite* sprite = engine::Sprite::create(path)) {
            removeKept(this, _imageClip);
            _texture = sprite->getTexture();
            _imageClip = createRoundSprite(sprite);
            addChild(_imageClip);
            removeKept(this, _placeholderClip);
        }
    }
    release();  // last: it may destroy this node
}

// Ignored once a picture is shown. The former placeholder goes even if no sprite can be made of
// `name`.
void RoundUrlSprite::setPlaceHolder(const std::string& name) {
    if (_imageClip) return;
    removeKept(this, _placeholderClip);
    if (engine::Sprite* sprite = makeSprite(nullptr, name)) {
        _placeholderClip = createRoundSprite(sprite);
        addChild(_placeholderClip);
    }
}

engine::ClippingNode* RoundUrlSprite::createRoundSprite(engine::Sprite* sprite) {
    const engine::Size& size = getContentSize();
    engine::Size target(size.width + 2 * kBleed, size.height + 2 * kBleed);
    const engine::Size& own = sprite->getContentSize();
    if (own.width > 0 && own.height > 0) sprite->setScale(std::min(target.width / own.width, target.height / own.height));
    sprite->setPosition(engine::Vec2(target.width / 2, target.height / 2));

    // For a size of 100 x 100 the target is 104 wide and the radius 52; the shift by -2 below puts
    // the disc's centre at (50, 50) of the node.
    float radius = target.width / 2;
    auto* stencil = engine::DrawNode::create();
    stencil->drawSolidCircle(engine::Vec2(radius, radius), radius, 0, static_cast<unsigned>(radius * 2),
                             engine::Color4F(1, 1, 1, 1));
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setCascadeOpacityEnabled(isCascadeOpacityEnabled());
    clip->addChild(sprite);
    clip->setPosition(engine::Vec2(-kBleed, -kBleed));
    return clip;
}

// With no width yet the name is only stored, and `setBorderWidth` makes the sprite later, so the
// two setters work in either order.
void RoundUrlSprite::setBorderRes(const std::string& name) {
    _borderImage = name;
    if (_borderWidth > 0) createBorder();
}

void RoundUrlSprite::setBorderWidth(float width) {
    _borderWidth = width;
    if (!_borderSprite)
        createBorder();
    else
        scaleBorder();
}

void RoundUrlSprite::createBorder() {
    // Leaves before the removal, so an empty name keeps a border that is already there.
    if (_borderImage.empty()) return;
    removeKept(this, _borderSprite);
    _borderSprite = makeSprite(nullptr, _borderImage);
    if (!_borderSprite) return;
    scaleBorder();
    const engine::Size& size = getContentSize();
    _borderSprite->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(_borderSprite, kBorderZOrder);
}

// One factor serves both axes. A node 100 wide with border 5 and an image 220 wide gives 110 / 220
// = 0.5.
void RoundUrlSprite::scaleBorder() {
    float own = _borderSprite->getContentSize().width;
    if (own > 0) _borderSprite->setScale((getContentSize().width + 2 * _borderWidth) / own);
}

void RoundUrlSprite::setCascadeOpacityEnabled(bool enabled) {
    Node::setCascadeOpacityEnabled(enabled);
    for (engine::Node* child : getChildren()) child->setCascadeOpacityEnabled(enabled);
}

void RoundUrlSprite::clearTextureCache() {
    // Our own hold does not count: only the picture's sprite and the cache may hold it besides.
    if (!_texture || _texture->getReferenceCount() > 3) return;
    // The cache is told while this node still holds the texture, so the pointer passed is live.
    engine::TextureCache::getInstance()->removeTexture(_texture.get());
    _texture = nullptr;
}

}  // namespace kavren
