/*
 * Records an image's size and format in a texture and reads its encoded bytes back on demand.
 */
#include "engine/media/Texture2D.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
std::atomic<unsigned> gNextName{1};
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->isEmpty()) {
        log(LogLevel::Warn, "Texture2D: no image to make a texture from");
        return false;
    }
    _pixelsWide = image->getWidth();
    _pixelsHigh = image->getHeight();
    _pixelFormat = image->getPixelFormat();
    _hasAlpha = image->hasAlpha();
    _compressed = image->isCompressed();
    // A name is drawn once and kept when the texture is initialised again; 0 stands for not named
    // yet, which is why the counter starts at 1.
    if (_name == 0) _name = gNextName.fetch_add(1);
    ++_initCount;
    return true;
}

Data Texture2D::readEncoded() const {
    if (_byteSource) return _byteSource();
    return _path.empty() ? Data() : FileUtils::getInstance()->getDataFromFile(_path);
}

}  // namespace engine
