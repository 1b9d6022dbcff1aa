#pragma once
// Live-event packages as the game's API server hands them out: a zip with the event's own
// "config.json" ({"start", "end" in local "%Y-%m-%d %H:%M", and texts}) and a placeholder picture
// "pic.png", plus any extra entries. Header only, shared by make_event_package, the tests and the
// benchmarks. Entries go in as given, so tests can also make hostile archives with it.
#include <zip.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/media/ImageEncoder.h"

namespace tools {

struct ZipItem {
    std::string name;   // a name ending "/" is a folder
    std::string bytes;
    bool deflate = true;
};

struct EventPackageSpec {
    std::string start = "2026-07-01 10:00";
    std::string end = "2026-07-08 10:00";
    std::map<std::string, std::string> texts = {{"title", "Summer Garden"}, {"subtitle", "Find the lost lanterns"}};
    int pictureWidth = 64;
    int pictureHeight = 64;
    uint32_t pictureColour = 0x3c8dbcff;  // RGBA
    std::vector<ZipItem> extra;
};

inline std::string eventConfigText(const EventPackageSpec& spec) {
    nlohmann::json config = nlohmann::json::object();
    for (const auto& [key, text] : spec.texts) config[key] = text;
    if (!spec.start.empty()) config["start"] = spec.start;
    if (!spec.end.empty()) config["end"] = spec.end;
    return config.dump(2) + "\n";
}

inline std::string placeholderPng(int width, int height, uint32_t rgba) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<uint8_t>(rgba);
    }
    return engine::encodePng(pixels.data(), width, height).toString();
}

inline std::vector<ZipItem> eventPackageItems(const EventPackageSpec& spec) {
    std::vector<ZipItem> items = {
        {"config.json", eventConfigText(spec)},
        {"pic.png", placeholderPng(spec.pictureWidth, spec.pictureHeight, spec.pictureColour), false},
    };
    items.insert(items.end(), spec.extra.begin(), spec.extra.end());
    return items;
}

// Writes the archive at `path` (replacing it); false when libzip refused.
inline bool writeZip(const std::string& path, const std::vector<ZipItem>& items) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    bool ok = true;
    for (const ZipItem& item : items) {
        if (!item.name.empty() && item.name.back() == '/') {
            ok = zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_UTF_8) >= 0 && ok;
            continue;
        }
        zip_source_t* source = zip_source_buffer(archive, item.bytes.data(), item.bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            ok = false;
            continue;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), item.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // The buffers are read at close, so `items` must outlive this call up to here.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    return ok;
}

inline bool writeEventPackage(const std::string& path, const EventPackageSpec& spec) {
    return writeZip(path, eventPackageItems(spec));
}

}  // namespace tools
