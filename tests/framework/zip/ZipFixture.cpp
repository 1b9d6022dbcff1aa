/*
 * Makes archives and small file contents for the zip tests. The byte makers produce images and a
 * sprite sheet text that can serve as entry contents, writeZip packs entries into an archive on
 * disk with libzip, and damageEntry then spoils the data of one entry in that file. The damage is
 * done on the raw bytes after libzip has let go of the archive, so the directory and headers keep
 * describing the entry as before. Failures come back as false, with no message.
 */
#include "tests/framework/zip/ZipFixture.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/media/ImageEncoder.h"

namespace kavren::test {

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    bool ok = true;
    for (const auto& entry : entries) {
        // A name ending in a slash makes a directory, and its bytes are ignored.
        if (entry.name.ends_with('/')) {
            ok = ok && zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8) >= 0;
            continue;
        }
        // The final 0 tells libzip not to free the buffer, which stays owned by the entry.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.getBytes(), entry.bytes.getSize(), 0);
        zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // libzip takes over the source only when adding succeeds, so a failed add must free it
            // here. The other entries are still written, but the result is false.
            if (source) zip_source_free(source);
            ok = false;
            continue;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // The buffers are read at close, so the entries must outlive this call up to here.
    if (zip_close(archive) != 0) {
        // A failed close leaves the archive open, so it has to be discarded to release it.
        zip_discard(archive);
        return false;
    }
    return ok;
}

bool damageEntry(const std::string& path, const std::string& entry) {
    zip_int64_t index = -1;
    zip_stat_t st;
    {
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
        if (!archive) return false;
        index = zip_name_locate(archive, entry.c_str(), 0);
        bool found = index >= 0 && zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) == 0;
        // Closes without writing. Everything needed from libzip is now in `index` and `st`.
        zip_discard(archive);
        if (!found) return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Local headers follow one another from the start; the entry's data is after its name.
    std::string name = entry;
    // The first match in the file counts, so the name must not occur earlier in another entry's
    // name or data. A local header has 30 fixed bytes before the name.
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    if (at == bytes.end() || at - bytes.begin() < 30) return false;
    size_t header = static_cast<size_t>(at - bytes.begin()) - 30;
    // The length of the extra field is stored low byte first: bytes 9 and 0 mean 9. The data
    // begins after the fixed part, the name and this field.
    size_t extra = static_cast<uint8_t>(bytes[header + 28]) | static_cast<uint8_t>(bytes[header + 29]) << 8;
    size_t data = header + 30 + name.size() + extra;
    size_t length = static_cast<size_t>(st.comp_size);
    if (data + length > bytes.size() || length < 2) return false;
    // Zeroes the second half of the stored data; with 101 bytes, offsets 50 to 100. The file size
    // and recorded checksum stay the same, so the damage shows only when the entry is read. Data
    // already zero there would not change.
    std::fill(bytes.begin() + static_cast<long>(data + length / 2), bytes.begin() + static_cast<long>(data + length), 0);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

namespace {
std::vector<uint8_t> solid(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height) * 4);
    // Every pixel is the same opaque colour: 0, 40, 80, 255.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : 40 * (i % 4));
    return rgba;
}
}  // namespace

engine::Data pngBytes(int width, int height) { return engine::encodePng(solid(width, height).data(), width, height); }

engine::Data webpBytes(int width, int height) { return engine::encodeWebp(solid(width, height).data(), width, height); }

engine::Data astcBytes(int width, int height) {
    std::vector<uint8_t> bytes = {0x13, 0xAB, 0xA1, 0x5C, 4, 4, 1};
    // Each dimension takes three bytes, low byte first: 300 becomes 2C 01 00. With the seven bytes
    // above, the header is 16 bytes long.
    for (int v : {width, height, 1}) {
        for (int shift = 0; shift < 24; shift += 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
    }
    // Partial blocks count as whole ones. A 5 x 4 picture needs 2 x 1 blocks, which is 32 bytes of
    // filler after the header.
    size_t blocks = static_cast<size_t>((width + 3) / 4) * static_cast<size_t>((height + 3) / 4);
    bytes.resize(bytes.size() + blocks * 16, 0x5A);
    return engine::Data(std::move(bytes));
}

std::string sheetText(int frames) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
    // Frames are 2 x 2 and lie side by side, so f3.png starts at x = 6. A matching picture must be
    // at least 2 x `frames` wide.
    for (int i = 0; i < frames; ++i) {
        text += "<key>f" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" + std::to_string(2 * i) +
                ",0},{2,2}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                "<key>sourceSize</key><string>{2,2}</string></dict>";
    }
    return text + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>\n";
}

}  // namespace kavren::test
