#pragma once
// The code each fuzz target runs on one input, shared with the seed-corpus test so that both
// drive exactly the same paths. Each returns whether the input was accepted (parsed, opened,
// decoded); the fuzzer ignores that, the test checks it against the seed's name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/media/Image.h"
#include "engine/media/ImageEncoder.h"
#include "engine/media/PlainXmlReader.h"
#include "engine/media/Plist.h"
#include "engine/media/SAXParser.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/ZipFile.h"

namespace engine::fuzz {

// Touches every argument the delegate gets, so the sanitizers see any bad pointer or length.
class CheckingDelegator : public SAXDelegator {
public:
    void startElement(const char* name, const char** atts) override {
        _sum += std::string(name).size();
        for (const char** a = atts; a && *a; ++a) _sum += std::string(*a).size();
    }
    void endElement(const char* name) override { _sum += std::string(name).size(); }
    void textHandler(const char* s, int len) override { _sum += std::string(s, static_cast<size_t>(len)).size() + (s[len] == 0); }
    size_t sum() const { return _sum; }

private:
    size_t _sum = 0;
};

// Every event as one line, so that two readers' events can be compared.
class RecordingDelegator : public SAXDelegator {
public:
    void startElement(const char* name, const char** atts) override {
        std::string line = std::string("<") + name;
        for (const char** a = atts; a && a[0] && a[1]; a += 2) line += std::string(" ") + a[0] + "=\"" + a[1] + "\"";
        events.push_back(line);
    }
    void endElement(const char* name) override { events.push_back(std::string("</") + name); }
    void textHandler(const char* s, int len) override { events.push_back("#" + std::string(s, static_cast<size_t>(len))); }
    std::vector<std::string> events;
};

// Besides the parse itself: whatever the plain reader takes, expat must take too, with the same
// events (the plain reader's whole promise).
inline bool fuzzSaxParser(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    CheckingDelegator delegator;
    SAXParser parser;
    parser.setDelegator(&delegator);
    bool accepted = parser.parse(text, size);
    RecordingDelegator plain, reference;
    PlainXmlReader reader;
    if (reader.read(text, size, &plain)) {
        SAXParser expat;
        expat.setDelegator(&reference);
        if (!expat.parseWithExpat(text, size) || plain.events != reference.events) __builtin_trap();
    }
    return accepted;
}

// A small texture that sheets in the plist target are bound to.
inline Texture2D* fuzzTexture() {
    static Texture2D* texture = [] {
        const uint8_t pixel[4] = {255, 0, 0, 255};
        Data png = encodePng(pixel, 1, 1);
        Image image;
        auto* t = new Texture2D();
        if (!image.initWithImageData(png.getBytes(), png.getSize()) || !t->initWithImage(&image)) {
            t->release();
            t = nullptr;
        }
        return t;
    }();
    return texture;
}

inline bool fuzzPlistReader(const uint8_t* data, size_t size) {
    nlohmann::json value = readPlist(reinterpret_cast<const char*>(data), size);
    bool accepted = !value.is_null();
    if (accepted) writePlist(value);
    auto* cache = new SpriteFrameCache();
    cache->addSpriteFramesWithFileContent(std::string(reinterpret_cast<const char*>(data), size), fuzzTexture());
    cache->release();
    AutoreleasePool::current().clear();
    return accepted;
}

inline bool fuzzZipReader(const uint8_t* data, size_t size) {
    constexpr size_t kMaxEntries = 64;
    constexpr int64_t kMaxRead = 16 << 20;  // decompression bombs are not this target's subject
    ZipFile zip;
    if (!zip.openFromData(Data(data, size))) return false;
    size_t seen = 0;
    for (const auto& name : zip.listFiles()) {
        if (++seen > kMaxEntries) break;
        zip.fileExists(name);
        int64_t length = zip.getFileSize(name);
        if (length >= 0 && length <= kMaxRead) zip.getFileData(name);
        if (!name.empty() && name.back() == '/') zip.listFiles(name);
    }
    zip.listFiles("");
    uint8_t chunk[ZipFile::kReadChunkSize];
    size_t walked = 0;
    for (bool more = zip.goToFirstFile(); more && walked < kMaxEntries; more = zip.goToNextFile(), ++walked) {
        zip.getCurrentFileName();
        if (!zip.openCurrentFile()) continue;
        int64_t total = 0;
        for (int n; (n = zip.readCurrentFile(chunk, sizeof chunk)) > 0 && total < kMaxRead;) total += n;
        zip.closeCurrentFile();
    }
    return true;
}

inline bool fuzzImageDecoder(const uint8_t* data, size_t size) {
    Image image;
    if (!image.initWithImageData(data, size)) return false;
    size_t bpp = static_cast<size_t>(bytesPerPixel(image.getPixelFormat()));
    size_t pixels = static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight());
    if (!image.isCompressed() && image.getDataLen() != bpp * pixels) __builtin_trap();  // a decoder bug
    Texture2D texture;
    return texture.initWithImage(&image);
}

}  // namespace engine::fuzz
