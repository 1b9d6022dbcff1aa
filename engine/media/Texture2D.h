#pragma once
// A picture as the renderer would hold it. Nothing is uploaded here: a texture keeps the image's
// size and format, not its pixels. `initWithImage` may be called again on a live texture (the
// renderer was recreated), so sprites that hold it stay valid. An empty image does not make a
// texture.
#include <functional>
#include <string>

#include "engine/base/Data.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/media/Image.h"

namespace engine {

class Texture2D : public Ref {
public:
    Texture2D() = default;

    bool initWithImage(Image* image);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    // In points; one point is one pixel in this engine.
    Size getContentSize() const { return {static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh)}; }
    Size getContentSizeInPixels() const { return getContentSize(); }
    PixelFormat getPixelFormat() const { return _pixelFormat; }
    bool hasAlpha() const { return _hasAlpha; }
    bool isCompressed() const { return _compressed; }

    // The GL name a real renderer would have given it; unique per texture.
    unsigned getName() const { return _name; }
    // The texture cache's key (the full path of the file), or the entry a package loader was asked
    // for; empty when made in memory.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }
    // Reads the encoded picture again where it is no file at the path (a package entry); gives
    // null Data once its package is gone.
    using ByteSource = std::function<Data()>;
    void setByteSource(ByteSource source) { _byteSource = std::move(source); }
    // The encoded picture, for tools that show it: through the byte source when there is one,
    // else the file at the path; null when neither reads.
    Data readEncoded() const;

    // Gives up the GPU copy before the renderer is recreated; nothing to give up here.
    void releaseGLTexture() {}
    // How many times an image was made into this texture (a rebuild after a renderer loss counts).
    unsigned getInitCount() const { return _initCount; }

private:
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    PixelFormat _pixelFormat = PixelFormat::NONE;
    bool _hasAlpha = false;
    bool _compressed = false;
    unsigned _name = 0;
    unsigned _initCount = 0;
    std::string _path;
    ByteSource _byteSource;
};

}  // namespace engine
