/*
 * Identifies a picture by its leading bytes and hands it to one reader per format, each of which
 * fills the size, data and pixel format fields. Both init methods start from clear(), and the
 * byte-based one clears again on failure, so readers may return false with fields half written.
 * PNG and WebP are decoded through libpng and libwebp, while JPEG and ASTC are only parsed far
 * enough to learn the size. Every reader passes its dimensions through sizeAcceptable before it
 * allocates or copies the picture data.
 */
#include "engine/media/Image.h"

#include <png.h>
#include <webp/decode.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint8_t kAstcMagic[4] = {0x13, 0xAB, 0xA1, 0x5C};
// An ASTC file is this header followed by blocks of 16 bytes each, whatever the block's width and
// height in pixels; those change only the number of blocks.
constexpr size_t kAstcHeaderSize = 16;
constexpr size_t kAstcBlockBytes = 16;

// The sides are checked before the product, which keeps it at 2^28 or less and so within even a
// 32-bit long. 8192 x 8192 is exactly kMaxPixels and passes; 16384 x 4097 passes the side checks
// but fails here.
bool sizeAcceptable(long width, long height) {
    return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide &&
           width * height <= Image::kMaxPixels;
}

// Little-endian, lowest byte first: 0x2C 0x01 0x00 reads as 300.
uint32_t read24(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

const char* formatName(Image::Format f) {
    switch (f) {
        case Image::Format::PNG: return "PNG";
        case Image::Format::WEBP: return "WebP";
        case Image::Format::JPEG: return "JPEG";
        case Image::Format::ASTC: return "ASTC";
        default: return "unknown";
    }
}

}  // namespace

int bytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::BGRA8888:
        case PixelFormat::RGBA8888: return 4;
        case PixelFormat::RGB888: return 3;
        case PixelFormat::RGB565:
        case PixelFormat::AI88:
        case PixelFormat::RGBA4444:
        case PixelFormat::RGB5A1: return 2;
        case PixelFormat::A8:
        case PixelFormat::I8: return 1;
        default: return 0;
    }
}

bool isCompressedFormat(PixelFormat format) { return format == PixelFormat::ASTC; }

// Each test checks the length before comparing, so short input falls through to UNKNOWN. A match
// covers the signature only; the readers still have to validate the rest.
Image::Format Image::detectFormat(const uint8_t* data, size_t length) {
    if (!data) return Format::UNKNOWN;
    if (length >= sizeof kPngSignature && !std::memcmp(data, kPngSignature, sizeof kPngSignature))
        return Format::PNG;
    // Bytes 4 to 7 hold the RIFF chunk size, which varies, so they are skipped.
    if (length >= 12 && !std::memcmp(data, "RIFF", 4) && !std::memcmp(data + 8, "WEBP", 4))
        return Format::WEBP;
    if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::JPEG;
    if (length >= sizeof kAstcMagic && !std::memcmp(data, kAstcMagic, sizeof kAstcMagic))
        return Format::ASTC;
    return Format::UNKNOWN;
}

// Tells what the format can carry, not whether a pixel is actually transparent. ASTC always
// counts, since its file header does not record whether alpha is used.
bool Image::hasAlpha() const {
    switch (_pixelFormat) {
        case PixelFormat::BGRA8888:
        case PixelFormat::RGBA8888:
        case PixelFormat::A8:
        case PixelFormat::AI88:
        case PixelFormat::RGBA4444:
        case PixelFormat::RGB5A1:
        case PixelFormat::ASTC: return true;
        default: return false;
    }
}

bool Image::initWithImageFile(const std::string& path) {
    clear();
    auto* files = FileUtils::getInstance();
    Data bytes = files->getDataFromFile(path);
    if (bytes.isNull()) {
        logf(LogLevel::Warn, "Image: cannot read '%s'", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes.getBytes(), bytes.getSize())) {
        logf(LogLevel::Warn, "Image: '%s' does not decode", path.c_str());
        return false;
    }
    // Set only now because initWithImageData clears the path along with everything else.
    _filePath = files->fullPathForFilename(path);
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t length) {
    clear();
    Format format = detectFormat(data, length);
    bool ok = false;
    switch (format) {
        case Format::PNG: ok = decodePng(data, length); break;
        case Format::WEBP: ok = decodeWebp(data, length); break;
        case Format::JPEG: ok = readJpegSize(data, length); break;
        case Format::ASTC: ok = readAstcHeader(data, length); break;
        case Format::UNKNOWN: log(LogLevel::Warn, "Image: unknown image format"); break;
    }
    if (!ok) {
        if (format != Format::UNKNOWN) logf(LogLevel::Warn, "Image: bad %s data", formatName(format));
        // A reader may already have set the pixel format or sized the buffer, as decodePng does
        // before its final read.
        clear();
        return false;
    }
    _fileType = format;
    return true;
}

void Image::clear() {
    _width = _height = 0;
    _data.clear();
    // clear() on a vector keeps its capacity; this asks for the pixel memory to be given back too.
    _data.shrink_to_fit();
    _pixelFormat = PixelFormat::NONE;
    _fileType = Format::UNKNOWN;
    _compressed = false;
    _filePath.clear();
}

bool Image::decodePng(const uint8_t* data, size_t length) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, length)) {
        logf(LogLevel::Warn, "Image: PNG: %s", png.message);
        return false;
    }
    if (!sizeAcceptable(png.width, png.height)) {
        png_image_free(&png);
        return false;
    }
    // Clearing the other format flags makes libpng convert palette and 16-bit pictures to plain
    // 8-bit channels in RGBA or GA order, so only four formats remain for the switch. The default
    // case is grey without alpha.
    png.format &= PNG_FORMAT_FLAG_ALPHA | PNG_FORMAT_FLAG_COLOR;  // 8-bit, no palette
    switch (png.format) {
        case PNG_FORMAT_RGBA: _pixelFormat = PixelFormat::RGBA8888; break;
        case PNG_FORMAT_RGB: _pixelFormat = PixelFormat::RGB888; break;
        case PNG_FORMAT_GA: _pixelFormat = PixelFormat::AI88; break;
        default: _pixelFormat = PixelFormat::I8; break;
    }
    // Must follow the format change, since the size depends on the channels: a 10 x 4 RGB picture
    // needs 120 bytes. The row stride of 0 passed below means tightly packed rows.
    _data.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, _data.data(), 0, nullptr)) {
        logf(LogLevel::Warn, "Image: PNG: %s", png.message);
        png_image_free(&png);
        return false;
    }
    _width = static_cast<int>(png.width);
    _height = static_cast<int>(png.height);
    return true;
}

bool Image::decodeWebp(const uint8_t* data, size_t length) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data, length, &features) != VP8_STATUS_OK) return false;
    if (features.has_animation || !sizeAcceptable(features.width, features.height)) return false;
    int channels = features.has_alpha ? 4 : 3;
    // Rows carry no padding: 5 pixels without alpha take 15 bytes.
    size_t stride = static_cast<size_t>(features.width) * static_cast<size_t>(channels);
    _data.resize(stride * static_cast<size_t>(features.height));
    uint8_t* out = features.has_alpha
                       ? WebPDecodeRGBAInto(data, length, _data.data(), _data.size(), static_cast<int>(stride))
                       : WebPDecodeRGBInto(data, length, _data.data(), _data.size(), static_cast<int>(stride));
    if (!out) return false;
    _width = features.width;
    _height = features.height;
    _pixelFormat = features.has_alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
    return true;
}

// Walks the marker segments up to the first start-of-frame header, which holds the size.
bool Image::readJpegSize(const uint8_t* data, size_t length) {
    // Skips the two-byte start-of-image marker that detectFormat has matched.
    size_t i = 2;
    while (i < length) {
        if (data[i] != 0xFF) return false;
        while (i < length && data[i] == 0xFF) ++i;  // fill bytes
        if (i >= length) return false;
        uint8_t marker = data[i++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length field
        if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame header
        if (i + 2 > length) return false;
        // Big-endian, and it counts its own two bytes but not the marker, so a value below 2 is
        // invalid and adding it to i lands on the next marker.
        size_t segment = (static_cast<size_t>(data[i]) << 8) | data[i + 1];
        if (segment < 2) return false;
        // 0xC4, 0xC8 and 0xCC lie within the frame header range but mark other kinds of segment.
        bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                           marker != 0xCC;
        if (frameHeader) {
            // From i come the length (2 bytes), sample precision (1), height (2), width (2) and
            // component count (1), eight bytes in all. Height comes before width; 0x02 0x58 reads
            // as 600.
            if (segment < 8 || i + 8 > length) return false;
            int height = (data[i + 3] << 8) | data[i + 4];
            int width = (data[i + 5] << 8) | data[i + 6];
            if (!sizeAcceptable(width, height)) return false;
            _width = width;
            _height = height;
            // One component means a grey picture; any other count is reported as RGB888.
            _pixelFormat = data[i + 7] == 1 ? PixelFormat::I8 : PixelFormat::RGB888;
            _compressed = true;
            _data.assign(data, data + length);
            return true;
        }
        i += segment;
    }
    return false;
}

bool Image::readAstcHeader(const uint8_t* data, size_t length) {
    if (length < kAstcHeaderSize) return false;
    unsigned bx = data[4], by = data[5], bz = data[6];
    if (bx < 4 || bx > 12 || by < 4 || by > 12 || bz != 1) return false;  // 2D blocks only
    uint32_t width = read24(data + 7), height = read24(data + 10), depth = read24(data + 13);
    if (!sizeAcceptable(width, height) || depth != 1) return false;
    // Rounds up, since partly covered edge blocks are stored whole. With 12 x 12 blocks, 100 x 50
    // pixels need 9 * 5 = 45 blocks, so the file must have at least 16 + 720 = 736 bytes.
    size_t blocks = ((width + bx - 1) / bx) * static_cast<size_t>((height + by - 1) / by);
    if (length < kAstcHeaderSize + blocks * kAstcBlockBytes) return false;  // truncated
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _pixelFormat = PixelFormat::ASTC;
    _compressed = true;
    // Keeps the header, so the blocks start at kAstcHeaderSize within the data.
    _data.assign(data, data + length);
    return true;
}

}  // namespace engine
