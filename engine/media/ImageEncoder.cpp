/*
 * Turns packed RGBA pixels into file bytes, with one function per format that first runs validSize
 * and returns empty Data on refusal. The save functions build on these: they encode the whole
 * picture in memory and write only when the result is not empty, so a failed encoding never
 * reaches FileUtils.
 */
#include "engine/media/ImageEncoder.h"

#include <png.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>
#include <vector>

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
    // With a null buffer libpng only reports the size needed, so the picture is encoded twice:
    // once to measure and once to write.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba, 0, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, rgba, 0, nullptr)) {
        logf(LogLevel::Warn, "ImageEncoder: PNG: %s", png.message);
        return {};
    }
    // The second call stores the number of bytes actually written in size.
    out.resize(size);
    return Data(std::move(out));
}

Data encodeWebp(const uint8_t* rgba, int width, int height, float quality) {
    if (!validSize(rgba, width, height)) return {};
    uint8_t* out = nullptr;
    // libwebp allocates out itself and returns 0 on failure. The stride is in bytes, four per
    // pixel.
    size_t size = quality < 0 ? WebPEncodeLosslessRGBA(rgba, width, height, width * 4, &out)
                              : WebPEncodeRGBA(rgba, width, height, width * 4, quality, &out);
    Data result;
    if (size > 0 && out) result.copy(out, size);
    // Memory from libwebp must be released with its own function, and only after the bytes have
    // been taken. A null pointer is allowed, so the failure path needs no separate branch.
    WebPFree(out);
    return result;
}

Data encodeAstc(const uint8_t* rgba, int width, int height) {
    if (!validSize(rgba, width, height)) return {};
    constexpr int kBlock = 12;
    std::vector<uint8_t> out = {0x13, 0xAB, 0xA1, 0x5C, kBlock, kBlock, 1};
    // Width, height and depth as 24-bit little-endian numbers; with the seven bytes above they
    // complete the 16-byte header.
    for (int size : {width, height, 1})
        for (int shift : {0, 8, 16}) out.push_back(static_cast<uint8_t>((size >> shift) & 0xFF));
    // The void-extent marker with no extent; the colour follows as four 16-bit values.
    const uint8_t marker[8] = {0xFC, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int by = 0; by < height; by += kBlock) {
        for (int bx = 0; bx < width; bx += kBlock) {
            // The clamp matters for edge blocks that reach past the picture: at width 15 the
            // second block starts at 12, its centre would be 18, and pixel 14 is used.
            const int x = std::min(bx + kBlock / 2, width - 1), y = std::min(by + kBlock / 2, height - 1);
            const uint8_t* pixel = rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            out.insert(out.end(), marker, marker + 8);
            for (int c = 0; c < 4; ++c) {
                // Writing the byte twice widens 8 bits to 16 over the full range: 0x80 becomes
                // 0x8080 and 0xFF becomes 0xFFFF.
                out.push_back(pixel[c]);
                out.push_back(pixel[c]);
            }
        }
    }
    return Data(std::move(out));
}

bool saveImageFile(const std::string& path, const uint8_t* rgba, int width, int height) {
    auto* files = FileUtils::getInstance();
    std::string ext = files->getFileExtension(path);
    Data bytes;
    if (ext == ".png") bytes = encodePng(rgba, width, height);
    else if (ext == ".webp") bytes = encodeWebp(rgba, width, height);
    else if (ext == ".astc") bytes = encodeAstc(rgba, width, height);
    else logf(LogLevel::Warn, "ImageEncoder: '%s': only .png, .webp and .astc are written", path.c_str());
    // Covers both an unsupported extension, which leaves bytes empty, and a failed encoding.
    if (bytes.isNull()) return false;
    return files->writeDataToFile(bytes, path);
}

// Writes PNG whatever the path's extension, unlike saveImageFile.
bool savePngFile(const std::string& path, const uint8_t* rgba, int width, int height) {
    Data bytes = encodePng(rgba, width, height);
    return !bytes.isNull() && FileUtils::getInstance()->writeDataToFile(bytes, path);
}

}  // namespace engine
