#include "framework/widget/BgImage.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace kavren {

bool BgImage::initWithImageFile(const std::string& path) {
    if (!Image::initWithImageFile(path)) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return cropToSize(static_cast<int>(visible.width), static_cast<int>(visible.height));
}

bool BgImage::cropToSize(int width, int height) {
    if (_compressed || width <= 0 || height <= 0) return true;
    const int dw = _width - width, dh = _height - height;
    if (dw < 0 || dh < 0 || (dw <= kCropTolerance && dh <= kCropTolerance)) return true;

    const int bpp = engine::bytesPerPixel(_pixelFormat);
    if (bpp <= 0) {
        engine::logf(engine::LogLevel::Warn, "BgImage: cannot crop pixel format %d of '%s'",
                     static_cast<int>(_pixelFormat), _filePath.c_str());
        return false;
    }
    const size_t sourceRow = static_cast<size_t>(_width) * bpp;
    // A decoder that gave fewer bytes than its rows need must not make us read past the buffer.
    if (_data.size() < sourceRow * static_cast<size_t>(_height)) {
        engine::logf(engine::LogLevel::Warn, "BgImage: '%s' holds %zu bytes, too few for %d x %d",
                     _filePath.c_str(), _data.size(), _width, _height);
        return false;
    }

    const size_t cropRow = static_cast<size_t>(width) * bpp;
    std::vector<uint8_t> crop;
    try {
        crop.resize(cropRow * static_cast<size_t>(height));
    } catch (const std::bad_alloc&) {
        engine::logf(engine::LogLevel::Error, "BgImage: no memory to crop '%s'", _filePath.c_str());
        return false;
    }
    const size_t top = static_cast<size_t>(dh / 2), left = static_cast<size_t>(dw / 2) * bpp;
    for (size_t row = 0; row < static_cast<size_t>(height); ++row)
        std::memcpy(crop.data() + row * cropRow, _data.data() + (top + row) * sourceRow + left, cropRow);

    _data = std::move(crop);
    _width = width;
    _height = height;
    return true;
}

}  // namespace kavren
