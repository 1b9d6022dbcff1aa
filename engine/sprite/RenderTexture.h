#pragma once
// An off-screen picture of a fixed size that nodes are drawn into. Between begin() and end(),
// every drawable node (sprite, draw node, progress timer, particle system, ...) whose draw runs,
// for example because the caller visits it, is recorded in drawnNodes(); what was drawn stays
// until a clear. Nothing is rasterised. getSprite() is a sprite showing the picture's own texture
// (w x h, not in the texture cache); the render texture visits it as its own content.
// The picture is kept upside down, as on the GPU: a sprite of its texture flipped vertically shows
// the drawing upright. Hit tests of clipping stencils and the host's snapshot read what such a
// sprite shows from the recorded nodes, at their world transforms (the picture's own space).
#include "engine/base/Types.h"
#include "engine/media/Image.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // Null for a size below 1 or above Image::kMaxSide.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);

    RenderTexture() = default;
    ~RenderTexture() override;
    virtual bool initWithWidthAndHeight(int width, int height, PixelFormat format);

    std::string getDescription() const override { return "RenderTexture"; }

    void begin();
    void beginWithClear(float r, float g, float b, float a) { clear(r, g, b, a); begin(); }
    void beginWithClear(float r, float g, float b, float a, float /*depth*/) { beginWithClear(r, g, b, a); }
    void beginWithClear(float r, float g, float b, float a, float /*depth*/, int /*stencil*/) {
        beginWithClear(r, g, b, a);
    }
    void end();
    bool isDrawing() const { return _drawing; }
    // Forgets what was drawn; the picture is then all of that colour.
    void clear(float r, float g, float b, float a);
    const Color4F& getClearColor() const { return _clearColor; }
    const Vector<Node*>& drawnNodes() const { return _drawn; }

    Sprite* getSprite() const { return _sprite.get(); }
    void setSprite(Sprite* sprite);
    Texture2D* getTexture() const;

    void visit() override;

    // Drawable nodes call this from draw(): the innermost render texture begun records it.
    static void noteDrawn(Node* node);

    // The live render texture whose picture `texture` is, or null.
    static RenderTexture* forTexture(const Texture2D* texture);
    // From the picture's space (y up, as drawn) to the node space of a sprite that shows the
    // whole texture: turned over unless the sprite is flipped vertically, scaled to its size.
    static AffineTransform pictureToSprite(const Sprite& sprite);
    // Whether a recorded node covers a point of the picture's space: a draw node's filled
    // shapes, any other node's content box.
    bool coversPicturePoint(const Vec2& point) const;

private:
    RefPtr<Sprite> _sprite;
    Vector<Node*> _drawn;
    Color4F _clearColor{0, 0, 0, 0};
    bool _drawing = false;
};

}  // namespace engine
