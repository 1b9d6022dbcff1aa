/*
 * Keeps a picture as a list of the nodes drawn into it instead of pixels. Between begin() and
 * end() a texture sits on a stack, and noteDrawn(), called from the nodes' draw(), adds each node
 * to the innermost one. Hit tests go the other way: forTexture() finds the render texture behind a
 * texture, pictureToSprite() relates picture and sprite coordinates, and coversPicturePoint() asks
 * the recorded nodes.
 */
#include "engine/sprite/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/media/Texture2D.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/Sprite.h"

namespace engine {

namespace {
// Render textures between begin() and end(), innermost last.
std::vector<RenderTexture*> gActive;
// Every render texture with a picture.
std::vector<RenderTexture*> gLive;

// A picture of a size and format with no pixels: all a texture keeps.
class BlankImage : public Image {
public:
    BlankImage(int width, int height, PixelFormat format) {
        _width = width;
        _height = height;
        _pixelFormat = format;
    }
};
}  // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    auto* r = new RenderTexture();
    return autoreleasedIf(r, r->initWithWidthAndHeight(width, height, format));
}

// Both lists hold plain pointers, so the object must leave them here, even when it dies between
// begin() and end().
RenderTexture::~RenderTexture() {
    gActive.erase(std::remove(gActive.begin(), gActive.end(), this), gActive.end());
    gLive.erase(std::remove(gLive.begin(), gLive.end(), this), gLive.end());
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format) {
    if (width < 1 || height < 1 || width > Image::kMaxSide || height > Image::kMaxSide) {
        logf(LogLevel::Error, "RenderTexture: refused size %d x %d", width, height);
        return false;
    }
    RefPtr<Image> image;
    image.reset(new BlankImage(width, height, format == PixelFormat::NONE ? PixelFormat::RGBA8888 : format));
    image->release();  // the RefPtr keeps the only reference
    RefPtr<Texture2D> texture;
    texture.reset(new Texture2D());
    texture->release();
    if (!texture->initWithImage(image.get())) return false;
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    if (!sprite) return false;
    setSprite(sprite);
    setContentSize(texture->getContentSize());
    // A second init on the same object must not list it twice.
    if (std::find(gLive.begin(), gLive.end(), this) == gLive.end()) gLive.push_back(this);
    return true;
}

void RenderTexture::setSprite(Sprite* sprite) { _sprite = sprite; }

Texture2D* RenderTexture::getTexture() const { return _sprite ? _sprite->getTexture() : nullptr; }

void RenderTexture::begin() {
    // A repeated begin() is ignored, so a texture is on the stack at most once.
    if (_drawing) return;
    _drawing = true;
    gActive.push_back(this);
}

void RenderTexture::end() {
    if (!_drawing) return;
    _drawing = false;
    auto it = std::find(gActive.rbegin(), gActive.rend(), this);
    // Removes this entry wherever it is, so nested textures may end in any order. base() of a
    // reverse iterator points one past its element, hence the step with next() to erase the right
    // one.
    if (it != gActive.rend()) gActive.erase(std::next(it).base());
}

void RenderTexture::clear(float r, float g, float b, float a) {
    _clearColor = {r, g, b, a};
    _drawn.clear();
}

void RenderTexture::visit() {
    // The sprite is not a child, so without this check a hidden render texture would still show
    // it.
    if (!isVisible()) return;
    Node::visit();
    if (_sprite) _sprite->visit();
}

void RenderTexture::noteDrawn(Node* node) {
    if (gActive.empty() || !node) return;
    RenderTexture* target = gActive.back();
    // The texture's own sprite is left out, so a picture never lists itself as its content.
    if (node != target->_sprite.get()) target->_drawn.pushBack(node);
}

RenderTexture* RenderTexture::forTexture(const Texture2D* texture) {
    if (!texture) return nullptr;
    for (RenderTexture* r : gLive)
        if (r->getTexture() == texture) return r;
    return nullptr;
}

// Picture y runs against sprite y unless the sprite is flipped vertically. For a 100 x 50 picture
// on an unflipped 200 x 100 sprite, the point (10, 5) lands at (20, 90); with the vertical flip it
// lands at (20, 10). A missing or empty texture gives the all-zero transform, which avoids
// dividing by zero.
AffineTransform RenderTexture::pictureToSprite(const Sprite& sprite) {
    const Texture2D* texture = sprite.getTexture();
    const Size picture = texture ? texture->getContentSize() : Size();
    const Size& size = sprite.getContentSize();
    if (picture.width <= 0 || picture.height <= 0) return {0, 0, 0, 0, 0, 0};
    const float sx = size.width / picture.width, sy = size.height / picture.height;
    const bool fx = sprite.isFlippedX(), upright = sprite.isFlippedY();
    return {fx ? -sx : sx, 0, 0, upright ? sy : -sy, fx ? size.width : 0, upright ? 0 : size.height};
}

// The point is taken into each node's own space with the transform the node has at the time of
// this call.
bool RenderTexture::coversPicturePoint(const Vec2& point) const {
    for (const Node* node : _drawn.data()) {
        const Vec2 local = node->getNodeToWorldTransform().invert().apply(point);
        if (auto* draw = dynamic_cast<const DrawNode*>(node)) {
            if (draw->containsPoint(local)) return true;
            // A draw node counts by its filled shapes alone, never by its content rectangle.
            continue;
        }
        const Size& size = node->getContentSize();
        if (size.width > 0 && size.height > 0 && Rect(Vec2::ZERO, size).containsPoint(local)) return true;
    }
    return false;
}

}  // namespace engine
