#include "engine/media/ImageEncoder.h"

#include <png.h>
#include <webp/encode.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
bool validSize(const uint8_t* rgba, int width, int height) {
    return rgba && width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide;
}
}  // namespace

Data encodePng(const uint8_t* rgba, int width, int height) {
    if (!validSize(rgba, width, height)) return {};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba, 0, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgba, 0, nullptr)) {
        logf(LogLevel::Warn, "ImageEncoder: PNG: %s", png.message);
        return {};
    }
    out.resize(size);
    return Data(std::move(out));
}

Data encodeWebp(const uint8_t* rgba, int width, int height, float quality) {
    if (!validSize(rgba, width, height)) return {};
    uint8_t* out = nullptr;
    size_t size = quality < 0 ? WebPEncodeLosslessRGBA(rgba, width, height, width * 4, &out)
                              : WebPEncodeRGBA(rgba, width, height, width * 4, quality, &out);
    Data result;
    if (size > 0 && out) result.copy(out, size);
    WebPFree(out);
    return result;
}

bool saveImageFile(const std::string& path, const uint8_t* rgba, int width, int height) {
    auto* files = FileUtils::getInstance();
    std::string ext = files->getFileExtension(path);
    Data bytes;
    if (ext == ".png") bytes = encodePng(rgba, width, height);
    else if (ext == ".webp") bytes = encodeWebp(rgba, width, height);
    else logf(LogLevel::Warn, "ImageEncoder: '%s': only .png and .webp are written", path.c_str());
    if (bytes.isNull()) return false;
    return files->writeDataToFile(bytes, path);
}

bool savePngFile(const std::string& path, const uint8_t* rgba, int width, int height) {
    Data bytes = encodePng(rgba, width, height);
    return !bytes.isNull() && FileUtils::getInstance()->writeDataToFile(bytes, path);
}

}  // namespace engine
