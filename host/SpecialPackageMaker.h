#pragma once
// Special puzzle packages with placeholder art: top-level WebP sprite sheets, each beside its
// plist, whose frames are coloured rectangles named prefix + "background", prefix + "<k>-0" and
// "<k>-1" per clue (with "-color" twins for a colour puzzle) and prefix + each layer name, and a
// MessagePack "data.bin" {"shapes", "layers"}. Header only, shared by tools/make_special_package,
// the host's API stand-in and the tests. Entries can be left out, garbled or added, so tests can
// also make broken packages with it.
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/media/ImageEncoder.h"
#include "engine/media/Plist.h"
#include "engine/media/SpriteSheetWriter.h"

namespace host {

struct ZipItem {
    std::string name;  // a name ending "/" is a folder
    std::string bytes;
    bool deflate = true;
};

struct SpecialPackageSpec {
    // Every package its own prefix, so that two loaded packages never share frame names.
    std::string prefix = "p101_";
    int clues = 3;
    bool colour = false;
    int sheets = 2;  // frames dealt round-robin over the sheets; at least 1
    std::vector<std::string> layers = {"cloud"};
    int backgroundWidth = 320;
    int backgroundHeight = 480;
    // Written as "data.bin" when not null; null: the shapes and layers made from the counts.
    nlohmann::json data;
    bool withData = true;
    // Entry names to leave out or to fill with bytes that do not decode.
    std::vector<std::string> omit;
    std::vector<std::string> garble;
    std::vector<ZipItem> extra;
};

inline std::string specialSheetName(int index) { return "sheet_" + std::to_string(index); }

inline nlohmann::json specialPackageData(const SpecialPackageSpec& spec) {
    if (!spec.data.is_null()) return spec.data;
    nlohmann::json shapes = nlohmann::json::array();
    for (int k = 0; k < spec.clues; ++k)
        shapes.push_back({{"type", k % 2 ? "ellipse" : "rect"},
                          {"x", 40 + 60 * k},
                          {"y", 80 + 40 * k},
                          {"rx", 20.5},
                          {"ry", 12},
                          {"rotation", 0},
                          {"index", k},
                          {"zOrder", 10 + k}});
    nlohmann::json layers = nlohmann::json::array();
    for (size_t i = 0; i < spec.layers.size(); ++i)
        layers.push_back({{"name", spec.layers[i]}, {"x", 30 * static_cast<int>(i) + 15}, {"y", 200}, {"zOrder", 5}});
    return {{"shapes", shapes}, {"layers", layers}};
}

// The frame names of the package, background first.
inline std::vector<engine::SheetFrame> specialPackageFrames(const SpecialPackageSpec& spec) {
    std::vector<engine::SheetFrame> frames;
    frames.push_back({spec.prefix + "background", spec.backgroundWidth, spec.backgroundHeight, 0, 0, {90, 125, 154, 255}});
    for (int k = 0; k < spec.clues; ++k) {
        const auto shade = static_cast<uint8_t>(60 + (k * 37) % 160);
        for (const char* place : {"-0", "-1"}) {
            frames.push_back({spec.prefix + std::to_string(k) + place, 24, 20, 0, 0, {shade, shade, shade, 255}});
            if (spec.colour)
                frames.push_back({spec.prefix + std::to_string(k) + place + "-color", 24, 20, 0, 0, {200, shade, 40, 255}});
        }
    }
    for (const std::string& layer : spec.layers) frames.push_back({spec.prefix + layer, 30, 18, 0, 0, {40, 160, 90, 255}});
    return frames;
}

inline std::vector<ZipItem> specialPackageItems(const SpecialPackageSpec& spec) {
    const std::vector<engine::SheetFrame> frames = specialPackageFrames(spec);
    const int sheets = std::max(spec.sheets, 1);
    std::vector<ZipItem> items;
    for (int s = 0; s < sheets; ++s) {
        std::vector<engine::SheetFrame> mine;
        for (size_t i = static_cast<size_t>(s); i < frames.size(); i += static_cast<size_t>(sheets)) mine.push_back(frames[i]);
        if (mine.empty()) continue;
        engine::SheetLayout layout;
        if (!engine::packSheet(mine, 1024, 2, layout)) continue;
        const std::vector<uint8_t> pixels = engine::renderSheet(layout);
        const engine::Data picture = engine::encodeWebp(pixels.data(), layout.width, layout.height);
        const std::string name = specialSheetName(s);
        items.push_back({name + ".webp", picture.toString(), false});
        items.push_back({name + ".plist", engine::writePlist(engine::sheetDictionary(layout, name + ".webp"))});
    }
    if (spec.withData) {
        const std::vector<uint8_t> bytes = nlohmann::json::to_msgpack(specialPackageData(spec));
        items.push_back({"data.bin", std::string(bytes.begin(), bytes.end())});
    }
    std::vector<ZipItem> kept;
    for (ZipItem& item : items) {
        if (std::find(spec.omit.begin(), spec.omit.end(), item.name) != spec.omit.end()) continue;
        if (std::find(spec.garble.begin(), spec.garble.end(), item.name) != spec.garble.end())
            item.bytes = "not what the name says";
        kept.push_back(std::move(item));
    }
    kept.insert(kept.end(), spec.extra.begin(), spec.extra.end());
    return kept;
}

// The archive's bytes made in memory; empty when libzip refused.
inline std::string zipBytes(const std::vector<ZipItem>& items) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (buffer) zip_source_free(buffer);
        return {};
    }
    zip_source_keep(buffer);
    for (const ZipItem& item : items) {
        if (!item.name.empty() && item.name.back() == '/') {
            zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* source = zip_source_buffer(archive, item.bytes.data(), item.bytes.size(), 0);
        if (source && zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) zip_source_free(source);
    }
    std::string bytes;
    if (zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t got = 0;
        while ((got = zip_source_read(buffer, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<size_t>(got));
        zip_source_close(buffer);
    } else {
        zip_discard(archive);
    }
    zip_source_free(buffer);
    return bytes;
}

inline std::string specialPackageBytes(const SpecialPackageSpec& spec) { return zipBytes(specialPackageItems(spec)); }

// A one-colour PNG, for entries a test adds.
inline std::string placeholderPng(int width, int height, const engine::Color4B& colour) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = colour.r;
        pixels[i + 1] = colour.g;
        pixels[i + 2] = colour.b;
        pixels[i + 3] = colour.a;
    }
    return engine::encodePng(pixels.data(), width, height).toString();
}

}  // namespace host
