/*
 * Feeds encoded pictures to Image::initWithImageData and checks what the image then reports: file
 * format, size, pixel format and data length. PNG and WebP inputs come from the engine's own
 * encoders, while JPEG and ASTC inputs are put together byte by byte by the helpers at the top, so
 * a test can state any size or cut the bytes at a chosen point. Later tests go through files, the
 * ASTC encoder and a subclass that edits the protected fields, and some pass the image on to a
 * Texture2D.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "engine/media/ImageEncoder.h"
#include "engine/media/Texture2D.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Makes a w x h RGBA picture whose colours differ from pixel to pixel, so swapped channels or
// shifted rows show up in a comparison. `i` is the byte offset and the casts wrap at 256: pixel 1
// has i = 4 and gets 4, 12, 251. The alpha is the same throughout.
Bytes rgbaPixels(int w, int h, uint8_t alpha) {
    Bytes px(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(i);
        px[i + 1] = static_cast<uint8_t>(i * 3);
        px[i + 2] = static_cast<uint8_t>(255 - i);
        px[i + 3] = alpha;
    }
    return px;
}

// Frames a payload as a JPEG segment: 0xFF, the marker, then a big-endian length that counts its
// own two bytes but not the marker. The 14-byte APP0 payload below therefore gets the length 16,
// written as 0x00 0x10.
Bytes segment(uint8_t marker, const Bytes& payload) {
    Bytes s = {0xFF, marker, static_cast<uint8_t>((payload.size() + 2) >> 8),
               static_cast<uint8_t>(payload.size() + 2)};
    s.insert(s.end(), payload.begin(), payload.end());
    return s;
}

// A JPEG as cameras write it up to the scan: SOI, APP0, DQT, fill bytes, a frame header.
Bytes jpeg(uint8_t sofMarker, int width, int height, uint8_t components) {
    Bytes out = {0xFF, 0xD8};
    auto add = [&](const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); };
    add(segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}));
    Bytes table(65, 1);
    add(segment(0xDB, table));
    add(segment(0xC4, Bytes(17, 0)));  // a Huffman table before the frame: not a frame header
    out.push_back(0xFF);               // fill byte
    // A frame header stores the height before the width, both big-endian. A height of 1136 is
    // written as 0x04 0x70 and a width of 640 as 0x02 0x80.
    Bytes sof = {8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                 static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), components};
    // Three bytes per component follow: an id counting from 1, the sampling factors and a table
    // number. Their total has to agree with the component count just written.
    for (uint8_t c = 0; c < components; ++c) sof.insert(sof.end(), {static_cast<uint8_t>(c + 1), 0x11, 0});
    add(segment(sofMarker, sof));
    // The scan is a stub of two bytes before the end marker. That is enough here because a JPEG
    // stays compressed in the Image and just its headers are read for the size.
    add(segment(0xDA, {1, 1, 0, 0, 0x3F, 0}));
    add({0x12, 0x34, 0xFF, 0xD9});
    return out;
}

// Builds a 16-byte ASTC header, with width, height and depth as 24-bit little-endian numbers, and
// then `blocks` blocks of 16 filler bytes. The caller picks the block count, so it can disagree
// with the size: 20 x 12 in 8 x 8 blocks needs 3 x 2 = 6.
Bytes astc(uint8_t bx, uint8_t by, int width, int height, size_t blocks) {
    Bytes out = {0x13, 0xAB, 0xA1, 0x5C, bx, by, 1};
    for (int v : {width, height, 1})
        out.insert(out.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16)});
    out.resize(out.size() + blocks * 16, 0x5A);
    return out;
}

Bytes toBytes(const Data& d) { return d.bytes(); }

class ImageTest : public test::EngineTest {};

// Runs a table of valid inputs through detection and loading. The pixel format depends on the
// content: the opaque lossy WebP gives RGB888, and a JPEG with one component gives I8 instead of
// RGB888.
TEST_F(ImageTest, FormatAndSizeComeFromTheBytes) {
    struct Case {
        const char* name;
        Bytes bytes;
        Image::Format format;
        int width, height;
        PixelFormat pixelFormat;
        bool compressed;
    } cases[] = {
        {"png with alpha", toBytes(encodePng(rgbaPixels(5, 3, 128).data(), 5, 3)), Image::Format::PNG, 5, 3,
         PixelFormat::RGBA8888, false},
        {"lossless webp with alpha", toBytes(encodeWebp(rgbaPixels(7, 2, 10).data(), 7, 2)), Image::Format::WEBP,
         7, 2, PixelFormat::RGBA8888, false},
        {"lossy opaque webp", toBytes(encodeWebp(rgbaPixels(9, 4, 255).data(), 9, 4, 80)), Image::Format::WEBP, 9,
         4, PixelFormat::RGB888, false},
        {"baseline jpeg", jpeg(0xC0, 37, 23, 3), Image::Format::JPEG, 37, 23, PixelFormat::RGB888, true},
        {"progressive grey jpeg", jpeg(0xC2, 640, 1136, 1), Image::Format::JPEG, 640, 1136, PixelFormat::I8, true},
        {"astc 8x8", astc(8, 8, 20, 12, 6), Image::Format::ASTC, 20, 12, PixelFormat::ASTC, true},
        {"astc 4x4", astc(4, 4, 4, 4, 1), Image::Format::ASTC, 4, 4, PixelFormat::ASTC, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Image::detectFormat(c.bytes.data(), c.bytes.size()), c.format);
        Image image;
        ASSERT_TRUE(image.initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(image.getFileType(), c.format);
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.getPixelFormat(), c.pixelFormat);
        EXPECT_EQ(image.isCompressed(), c.compressed);
        // A compressed image keeps the whole file, header included, so its length is that of the
        // input. A decoded one holds bare pixels: the 5 x 3 PNG gives 4 * 5 * 3 = 60 bytes, the 9
        // x 4 RGB888 WebP 3 * 9 * 4 = 108.
        size_t expectedLength = c.compressed ? c.bytes.size()
                                             : static_cast<size_t>(bytesPerPixel(c.pixelFormat) * c.width * c.height);
        EXPECT_EQ(image.getDataLen(), expectedLength);
    }
}

// Refused input must leave no half-filled image behind: no data, no pixel format, and nothing a
// texture could be made from.
TEST_F(ImageTest, BadBytesLeaveTheImageEmpty) {
    Bytes png = toBytes(encodePng(rgbaPixels(4, 4, 255).data(), 4, 4));
    // An APP0 segment of length 4 leads straight to the end marker, so the search for a frame
    // header runs out of segments.
    Bytes jpegNoFrame = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xD9};
    Bytes jpegShortSegment = jpeg(0xC0, 10, 10, 3);
    // The start marker and APP0 take 20 bytes, so 30 bytes end inside the quantisation table,
    // whose stated length runs far past the end of the input.
    jpegShortSegment.resize(30);
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
        {"truncated png", Bytes(png.begin(), png.begin() + 40)},
        {"png without its last chunks", Bytes(png.begin(), png.end() - 20)},
        {"webp header only", Bytes{'R', 'I', 'F', 'F', 30, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'L'}},
        {"jpeg without frame header", jpegNoFrame},
        {"jpeg cut inside a segment", jpegShortSegment},
        {"jpeg of zero height", jpeg(0xC0, 10, 0, 3)},
        {"astc with missing blocks", astc(8, 8, 20, 12, 5)},
        {"astc with a bad block size", astc(2, 8, 20, 12, 6)},
        {"astc header cut", Bytes{0x13, 0xAB, 0xA1, 0x5C, 8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.getDataLen(), 0u);
        EXPECT_EQ(image.getPixelFormat(), PixelFormat::NONE);
        Texture2D texture;
        EXPECT_FALSE(texture.initWithImage(&image));
    }
}

// Loading must return the exact bytes that were encoded. With alpha 200, colours multiplied by
// alpha on the way in would no longer match: a red of 4 would become 3.
TEST_F(ImageTest, PngAndLosslessWebpKeepThePixels) {
    Bytes pixels = rgbaPixels(6, 5, 200);
    for (const Data& encoded : {encodePng(pixels.data(), 6, 5), encodeWebp(pixels.data(), 6, 5)}) {
        Image image;
        ASSERT_TRUE(image.initWithImageData(encoded.getBytes(), encoded.getSize()));
        EXPECT_EQ(image.data(), pixels);
    }
}

TEST_F(ImageTest, LoadsFilesByAssetNameAndMissingFilesFail) {
    Image image;
    ASSERT_TRUE(image.initWithImageFile("media/sheet.png"));
    EXPECT_EQ(image.getWidth(), 48);
    EXPECT_EQ(image.getHeight(), 40);
    EXPECT_EQ(image.getFilePath(), "assets/media/sheet.png");

    LogCapture capture;
    // The same Image object already holds the sheet, so this also shows that a failed load clears
    // the earlier picture.
    EXPECT_FALSE(image.initWithImageFile("media/missing.png"));
    EXPECT_TRUE(image.isEmpty());
    EXPECT_TRUE(capture.contains("media/missing.png"));
}

// The extension chooses the encoder, and the check looks at the written bytes, not at the name. An
// extension without an encoder and a picture of zero width are both refused.
TEST_F(ImageTest, SavedFilesAreEncodedByTheirExtension) {
    Bytes pixels = rgbaPixels(3, 3, 255);
    struct Case {
        const char* file;
        Image::Format format;
    } cases[] = {{"a.png", Image::Format::PNG}, {"b.webp", Image::Format::WEBP}, {"e.astc", Image::Format::ASTC}};
    for (const auto& c : cases) {
        std::string path = writablePath() + c.file;
        ASSERT_TRUE(saveImageFile(path, pixels.data(), 3, 3)) << c.file;
        Data bytes = FileUtils::getInstance()->getDataFromFile(path);
        EXPECT_EQ(Image::detectFormat(bytes.getBytes(), bytes.getSize()), c.format) << c.file;
    }
    EXPECT_FALSE(saveImageFile(writablePath() + "c.bmp", pixels.data(), 3, 3));
    EXPECT_FALSE(savePngFile(writablePath() + "d.png", pixels.data(), 0, 3));
}

TEST_F(ImageTest, AstcPlaceholdersGiveEachBlockTheColourAtItsCentre) {
    // 30 x 13: three blocks across, two down; the left 18 columns red, the rest blue.
    const int w = 30, h = 13;
    Bytes pixels(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>((y * w + x) * 4)];
            // The colour changes at column 18, inside the second block (columns 12 to 23) and
            // exactly at its centre. That block must come out plain blue; a mean over the block
            // would give a mixture instead.
            const bool red = x < 18;
            p[0] = red ? 255 : 0, p[1] = 0, p[2] = red ? 0 : 255, p[3] = red ? 255 : 128;
        }
    Bytes bytes = toBytes(encodeAstc(pixels.data(), w, h));
    Image image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(image.getWidth(), w);
    EXPECT_EQ(image.getHeight(), h);
    EXPECT_EQ(image.getPixelFormat(), PixelFormat::ASTC);
    ASSERT_EQ(bytes.size(), 16u + 6 * 16);
    // Block centres at x 6, 18, 29 (clamped): red, blue, blue; the same for both rows.
    const Bytes red = {255, 255, 0, 0, 0, 0, 255, 255}, blue = {0, 0, 0, 0, 255, 255, 128, 128};
    const Bytes* expected[] = {&red, &blue, &blue, &red, &blue, &blue};
    // Each 16-byte block opens with the same two bytes and carries its colour in bytes 8 to 15,
    // four 16-bit channels with the 8-bit value in both halves: alpha 128 becomes 128, 128.
    for (size_t b = 0; b < 6; ++b) {
        const uint8_t* block = &bytes[16 + b * 16];
        EXPECT_EQ(Bytes(block, block + 2), (Bytes{0xFC, 0xFD})) << "block " << b;
        EXPECT_EQ(Bytes(block + 8, block + 16), *expected[b]) << "block " << b;
    }
    EXPECT_TRUE(encodeAstc(pixels.data(), 0, h).isNull());
}

TEST_F(ImageTest, BytesPerPixelFollowTheFormatNumbers) {
    // The array index is the numeric value of the format, so reordering the enum breaks this test.
    // The compressed format answers 0, as it has no whole number of bytes per pixel.
    const int expected[] = {0, 4, 4, 3, 2, 1, 1, 2, 2, 2, 0};  // NONE, 1..9, ASTC
    for (int f = 0; f <= 10; ++f) EXPECT_EQ(bytesPerPixel(static_cast<PixelFormat>(f)), expected[f]) << f;
    EXPECT_EQ(static_cast<int>(PixelFormat::RGB5A1), 9);
    EXPECT_TRUE(isCompressedFormat(PixelFormat::ASTC));
    EXPECT_FALSE(isCompressedFormat(PixelFormat::RGBA8888));
}

// A subclass that crops in place, as a background picture does before it becomes a texture.
class CroppedImage : public Image {
public:
    // Keeps the top left width x height pixels. The crop must be positive and lie within the
    // current size, and the pixels must be uncompressed, since a bytes-per-pixel of 0 would copy
    // nothing.
    void cropTo(int width, int height) {
        int bpp = bytesPerPixel(_pixelFormat);
        std::vector<uint8_t> out(static_cast<size_t>(width * height * bpp));
        // Source rows are found with the old _width, so the size fields may change only after this
        // loop. Cropping 8 x 6 to 3 x 2 at 4 bytes per pixel copies 12 bytes per row, and row 1
        // comes from offset 32.
        for (int row = 0; row < height; ++row)
            std::memcpy(&out[static_cast<size_t>(row * width * bpp)], &_data[static_cast<size_t>(row * _width * bpp)],
                        static_cast<size_t>(width * bpp));
        _data = std::move(out);
        _width = width;
        _height = height;
    }
};

TEST_F(ImageTest, SubclassesRewriteSizeAndDataInPlace) {
    Bytes pixels = rgbaPixels(8, 6, 255);
    Data png = encodePng(pixels.data(), 8, 6);
    CroppedImage image;
    ASSERT_TRUE(image.initWithImageData(png.getBytes(), png.getSize()));
    image.cropTo(3, 2);
    EXPECT_EQ(image.getDataLen(), 3u * 2u * 4u);
    // Twelve bytes are one cropped row. The comparison stops there because the next row of the
    // crop is not adjacent in the source pixels.
    EXPECT_TRUE(std::equal(image.getData(), image.getData() + 12, pixels.begin()));
    Texture2D texture;
    ASSERT_TRUE(texture.initWithImage(&image));
    EXPECT_EQ(texture.getContentSize(), Size(3, 2));
}

}  // namespace
}  // namespace engine
