#pragma once
// A picture in memory, decoded from a file or from bytes; the format is told by the bytes, not
// the name. PNG and WebP decode to pixels (RGBA8888, RGB888, I8 or AI88 rows, top row first).
// JPEG gives only its size (from the frame header) and ASTC its size from the file header; both
// keep the file's bytes whole as data and report isCompressed(). A failed init leaves the image
// empty (width 0, no data) and logs why. Subclasses may rewrite width, height, data and pixel
// format in place (a background cropped to the screen); the data length is the data's size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Numbered as the game's code expects: 1 to 9 are the uncompressed layouts.
enum class PixelFormat : int {
    NONE = 0,
    AUTO = NONE,
    BGRA8888 = 1,
    RGBA8888 = 2,
    RGB888 = 3,
    RGB565 = 4,
    A8 = 5,
    I8 = 6,
    AI88 = 7,
    RGBA4444 = 8,
    RGB5A1 = 9,
    ASTC = 10,
};

// Bytes per pixel of formats 1 to 9; 0 for NONE and compressed formats.
int bytesPerPixel(PixelFormat format);
bool isCompressedFormat(PixelFormat format);

class Image : public Ref {
public:
    enum class Format { UNKNOWN, PNG, WEBP, JPEG, ASTC };

    // Larger pictures count as undecodable, so a hostile file cannot exhaust memory.
    static constexpr int kMaxSide = 16384;
    static constexpr long kMaxPixels = 1L << 26;

    static Format detectFormat(const uint8_t* data, size_t length);

    Image() = default;

    // Through FileUtils, so "assets/" paths work.
    virtual bool initWithImageFile(const std::string& path);
    bool initWithImageData(const uint8_t* data, size_t length);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const uint8_t* getData() const { return _data.data(); }
    size_t getDataLen() const { return _data.size(); }
    const std::vector<uint8_t>& data() const { return _data; }
    PixelFormat getPixelFormat() const { return _pixelFormat; }
    Format getFileType() const { return _fileType; }
    const std::string& getFilePath() const { return _filePath; }
    // The data is an encoded stream (ASTC blocks, a JPEG file), not rows of pixels.
    bool isCompressed() const { return _compressed; }
    bool hasAlpha() const;
    bool isEmpty() const { return _width <= 0 || _height <= 0; }

protected:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _data;
    PixelFormat _pixelFormat = PixelFormat::NONE;
    Format _fileType = Format::UNKNOWN;
    bool _compressed = false;
    std::string _filePath;

private:
    void clear();
    bool decodePng(const uint8_t* data, size_t length);
    bool decodeWebp(const uint8_t* data, size_t length);
    bool readJpegSize(const uint8_t* data, size_t length);
    bool readAstcHeader(const uint8_t* data, size_t length);
};

}  // namespace engine
