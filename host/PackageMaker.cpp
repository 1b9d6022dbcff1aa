/*
 * Builds level packages, zip files of MessagePack data, a background picture and sprite sheets,
 * from a JSON description, along with sample descriptions and the level list that names packages.
 * writePackage has all entries made in memory and then writes the zip; makePackage does the same
 * through a temporary file and returns the bytes. A description can ask for entries to be left out
 * or spoiled, which gives broken packages on demand. Failures come back as false with a reason in
 * error.
 */
#include "host/PackageMaker.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/base/Types.h"
#include "engine/media/ImageEncoder.h"
#include "engine/media/SpriteSheetWriter.h"
#include "engine/media/Plist.h"
#include "framework/utils/Digest.h"

namespace host {

namespace {

// Fixed, so the same description gives the same bytes.
constexpr time_t kEntryTime = 1700000000;

// Writes out just on success, so the caller's default colour survives a bad text. "#5a7d9a" gives
// 90, 125, 154 and, with no fourth pair, an alpha of 255.
bool parseColour(const std::string& text, engine::Color4B& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    auto byteAt = [&](size_t i) -> int {
        const std::string pair = text.substr(i, 2);
        // Both characters are tested first because std::stoi alone would take a sign or a leading
        // blank and throw on text without digits. -1 cannot be a byte, so it marks the failure.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) || !std::isxdigit(static_cast<unsigned char>(pair[1])))
            return -1;
        return std::stoi(pair, nullptr, 16);
    };
    int r = byteAt(1), g = byteAt(3), b = byteAt(5), a = text.size() == 9 ? byteAt(7) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return false;
    out = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
    return true;
}

// Mixes the four bytes of the id, lowest first, so an item has the same colour in each run and on
// each platform. A channel is 64 plus seven bits of the mix, which keeps it between 64 and 191,
// neither near black nor near white.
engine::Color4B colourFor(int id) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < 4; ++i) h = (h ^ ((static_cast<uint32_t>(id) >> (8 * i)) & 0xFF)) * 16777619u;
    return {static_cast<uint8_t>(64 + (h & 0x7F)), static_cast<uint8_t>(64 + ((h >> 8) & 0x7F)),
            static_cast<uint8_t>(64 + ((h >> 16) & 0x7F)), 255};
}

// A missing key or one that is not an array counts as an empty list, and elements that are not
// strings are passed over.
bool listed(const nlohmann::json& description, const char* key, const std::string& entry) {
    auto it = description.find(key);
    if (it == description.end() || !it->is_array()) return false;
    return std::any_of(it->begin(), it->end(), [&](const nlohmann::json& v) { return v.is_string() && v == entry; });
}

// The size is given explicitly, as picture bytes may contain zeros.
std::string encoded(const engine::Data& data) { return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize()); }

// The entries in writing order, with their bytes.
using Entries = std::vector<std::pair<std::string, std::string>>;

// Reading a value of the wrong kind throws a json exception, which writePackage catches, so call
// this through it. After a false return the entries may be partly filled and are to be dropped.
bool buildEntries(const nlohmann::json& d, Entries& entries, std::string& error) {
    if (!d.is_object()) {
        error = "a package description is a JSON object";
        return false;
    }
    const nlohmann::json bg = d.value("background", nlohmann::json::object());
    const int bgWidth = bg.value("width", 750), bgHeight = bg.value("height", 1334);
    engine::Color4B bgColour{90, 125, 154, 255};
    if (bg.contains("colour") && (!bg["colour"].is_string() || !parseColour(bg["colour"], bgColour))) {
        error = "background colour must be #RRGGBB or #RRGGBBAA";
        return false;
    }
    // The upper bound also limits the pixel buffer made below: 8192 by 8192 at four bytes is 256
    // MiB.
    if (bgWidth <= 0 || bgHeight <= 0 || bgWidth > 8192 || bgHeight > 8192) {
        error = "background size must be 1..8192";
        return false;
    }
    const int sheetCount = d.value("sheets", 1);
    if (sheetCount < 0 || sheetCount > 64) {
        error = "sheets must be 0..64";
        return false;
    }
    const nlohmann::json items = d.value("items", nlohmann::json::array());
    if (!items.is_array()) {
        error = "items must be an array";
        return false;
    }

    // One list of frames per sheet. With no sheets, the items still reach data.bin but no picture
    // is made for them.
    std::vector<std::vector<engine::SheetFrame>> frames(static_cast<size_t>(sheetCount));
    nlohmann::json itemMaps = nlohmann::json::array();
    int dealt = 0;
    for (const nlohmann::json& item : items) {
        if (!item.is_object()) {
            error = "each item is a JSON object";
            return false;
        }
        nlohmann::json map = item;
        // "size" is an instruction to this maker for drawing the item; the other keys go into
        // data.bin as they were given.
        map.erase("size");
        itemMaps.push_back(map);
        // The item is already in the data by now, so one without a whole-number id is listed but
        // gets no picture.
        if (sheetCount == 0 || !item.contains("id") || !item["id"].is_number_integer()) continue;
        const int id = item["id"].get<int>();
        int w = 64, h = 64;
        // A missing or malformed size leaves 64 by 64, and numbers are clamped to 1..1024 rather
        // than refused: [0, 5000] becomes 1 by 1024.
        if (auto s = item.find("size"); s != item.end() && s->is_array() && s->size() == 2 && (*s)[0].is_number() &&
                                        (*s)[1].is_number()) {
            w = std::clamp((*s)[0].get<int>(), 1, 1024);
            h = std::clamp((*s)[1].get<int>(), 1, 1024);
        }
        engine::SheetFrame frame;
        frame.name = std::to_string(id);
        frame.width = w;
        frame.height = h;
        frame.color = colourFor(id);
        // Items are dealt round the sheets in turn: with two sheets the first, third and fifth go
        // to sheet 0, the others to sheet 1. Items skipped above do not use up a turn.
        frames[static_cast<size_t>(dealt++ % sheetCount)].push_back(frame);
    }

    nlohmann::json stages = {{"stages", d.value("stages", nlohmann::json::array())},
                             {"links", d.value("links", nlohmann::json::array())}};
    nlohmann::json plists = nlohmann::json::array();
    for (int i = 0; i < sheetCount; ++i) plists.push_back(sheetEntry(i));
    // Background and sheets are named here whether or not they are omitted below, so an omitted
    // entry becomes a reference to a file the package lacks.
    nlohmann::json data = {{"items", itemMaps}, {"bg", kBackgroundEntry}, {"plists", plists}};

    // Omitting wins over garbling. The bytes are taken by value so that they can be replaced or
    // moved into the list.
    auto add = [&](const std::string& entry, std::string bytes) {
        if (listed(d, "omit", entry)) return;
        // MessagePack never uses the byte 0xc1, so a garbled stages.bin or data.bin cannot be
        // decoded from its first byte on.
        if (listed(d, "garble", entry)) bytes = "\xc1 not what it seems";
        entries.emplace_back(entry, std::move(bytes));
    };
    auto toBytes = [](const nlohmann::json& value) {
        std::vector<uint8_t> packed = nlohmann::json::to_msgpack(value);
        return std::string(packed.begin(), packed.end());
    };
    add("stages.bin", toBytes(stages));
    add("data.bin", toBytes(data));

    // The cast comes first so that the whole product is computed in size_t.
    std::vector<uint8_t> pixels(static_cast<size_t>(bgWidth) * bgHeight * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = bgColour.r;
        pixels[i + 1] = bgColour.g;
        pixels[i + 2] = bgColour.b;
        pixels[i + 3] = bgColour.a;
    }
    engine::Data bgBytes = engine::encodeWebp(pixels.data(), bgWidth, bgHeight);
    if (bgBytes.isNull()) {
        error = "the background could not be encoded";
        return false;
    }
    // The background answers to the short name "bg" as well as to its entry name, which add
    // checks.
    if (!listed(d, "omit", "bg")) add(kBackgroundEntry, listed(d, "garble", "bg") ? "no picture" : encoded(bgBytes));

    for (int i = 0; i < sheetCount; ++i) {
        std::vector<engine::SheetFrame>& sheet = frames[static_cast<size_t>(i)];
        // A sheet that was dealt no items gets a small white frame, so it still has a texture and
        // a plist to match the list in data.bin.
        if (sheet.empty()) sheet.push_back({"unused_" + std::to_string(i), 4, 4, 0, 0, engine::Color4B::WHITE});
        engine::SheetLayout layout;
        if (!engine::packSheet(sheet, 2048, 2, layout)) {
            error = "sheet " + std::to_string(i) + " cannot be packed (repeated ids or items wider than 2048)";
            return false;
        }
        const std::string plist = sheetEntry(i);
        const std::string texture = "sheet_" + std::to_string(i) + ".webp";
        std::vector<uint8_t> rgba = engine::renderSheet(layout);
        engine::Data webp = engine::encodeWebp(rgba.data(), layout.width, layout.height);
        if (webp.isNull()) {
            error = "sheet " + std::to_string(i) + " could not be encoded";
            return false;
        }
        // Texture and plist skip add and go by tags, such as "texture:0" and "sheet:0", so their
        // file names have no effect in "omit" or "garble". Either can be left out alone, and the
        // plist names its texture even when that is missing.
        const std::string tag = "texture:" + std::to_string(i);
        if (!listed(d, "omit", tag))
            entries.emplace_back(texture, listed(d, "garble", tag) ? std::string("no picture") : encoded(webp));
        if (!listed(d, "omit", "sheet:" + std::to_string(i)))
            entries.emplace_back(plist, engine::writePlist(engine::sheetDictionary(layout, texture)));
    }
    return true;
}

bool writeZip(const Entries& entries, const std::string& path, std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        error = "cannot create " + path;
        return false;
    }
    for (const auto& [name, bytes] : entries) {
        // The final 0 leaves the buffer with the caller: libzip reads the bytes as late as
        // zip_close, so entries must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive owns a source once it has been added; after a failed add it is still
            // ours to free. Discarding then drops the archive without writing it.
            if (source) zip_source_free(source);
            zip_discard(archive);
            error = "cannot add " + name;
            return false;
        }
        // Without this libzip would stamp the time of writing, and the digest would differ from
        // run to run.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    }
    // The file is really written here, so a full disk or a missing folder may show up first at
    // this point. A failed close leaves the archive open, hence the discard.
    if (zip_close(archive) != 0) {
        error = "cannot write " + path;
        zip_discard(archive);
        return false;
    }
    return true;
}

// A file that cannot be opened reads as empty, which makePackage reports as a failure.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::string sheetEntry(int index) { return "sheet_" + std::to_string(index) + ".plist"; }

bool writePackage(const nlohmann::json& description, const std::string& path, std::string& error) {
    Entries entries;
    try {
        // Everything is built before the disk is touched, so a refused description leaves an
        // existing package at the path as it was.
        if (!buildEntries(description, entries, error)) return false;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("a value of the wrong kind: ") + e.what();
        return false;
    }
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // Errors of these two calls are not examined: if the path cannot be used, opening or closing
    // the zip fails and gives the reason.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::filesystem::remove(path, ec);
    return writeZip(entries, path, error);
}

bool makePackage(const nlohmann::json& description, std::string& bytes, std::string& error) {
    // Process id and the address of the caller's string make the name, so calls running at the
    // same time with different strings do not share a file.
    const auto temp = std::filesystem::temp_directory_path() /
                      ("package-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(&bytes)) + ".zip");
    if (!writePackage(description, temp.string(), error)) return false;
    bytes = readFile(temp.string());
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    if (bytes.empty()) error = "the package came out empty";
    return !bytes.empty();
}

// Taken over the whole zip, so entry order and times count as well as contents.
std::string packageDigest(const std::string& bytes) { return kavren::computeMD5(bytes); }

// A description for writePackage that depends on nothing but its two arguments. An odd number
// gives three stages and nine goals, an even one two stages and six; item ids run on from 1 across
// the stages.
nlohmann::json sampleLevel(int number, int id) {
    nlohmann::json items = nlohmann::json::array();
    nlohmann::json stages = nlohmann::json::array();
    const int stageCount = 2 + number % 2;
    int next = 1;
    for (int s = 0; s < stageCount; ++s) {
        const int goals = 3;
        nlohmann::json stage = nlohmann::json::array();
        for (int g = 0; g < goals; ++g) {
            const int item = next++;
            stage.push_back(item);
            // The remainders spread the items while keeping their positions inside the 750 by 1334
            // background: x stays in 100..649 and y in 200..1099. Item 5 is 70 by 66 at (235,
            // 555), with z 2, s 1.2 and r -15.
            items.push_back({{"id", item},
                             {"size", {60 + 10 * (item % 4), 50 + 8 * (item % 3)}},
                             {"p", {100 + (item * 137) % 550, 200 + (item * 251) % 900}},
                             {"z", item % 3},
                             {"s", 1.0 + 0.1 * (item % 3)},
                             {"r", (item * 17) % 40 - 20}});
        }
        stages.push_back(stage);
    }
    // A decoy that leaves the picture with the first goal.
    const int decoy = next++;
    // Its id follows the last goal, 10 for an odd number and 7 for an even one, and it stands in
    // no stage.
    items.push_back({{"id", decoy}, {"size", {40, 40}}, {"p", {620, 1100}}, {"z", 0}});
    return {{"id", id},
            {"background", {{"width", 750}, {"height", 1334}, {"colour", number % 2 ? "#5a7d9a" : "#8a6d4a"}}},
            {"sheets", number % 3 == 0 ? 2 : 1},
            {"items", items},
            {"stages", stages},
            {"links", {{1, {decoy}}}}};
}

// Missing values fall back to defaults. The total can be set apart from the puzzles given, so a
// list may announce more than it carries; without it, two puzzles give a "c" of 2. Values of the
// wrong kind throw to the caller, as nothing here catches them.
nlohmann::json levelList(const nlohmann::json& d) {
    nlohmann::json puzzles = nlohmann::json::array();
    for (const nlohmann::json& p : d.value("puzzles", nlohmann::json::array()))
        puzzles.push_back({{"id", p.value("id", 0)},
                           {"data", {{"md5", p.value("md5", "")}, {"resource", p.value("resource", "")}}}});
    return {{"c", d.value("total", static_cast<int>(puzzles.size()))},
            {"i", d.value("start", 0)},
            {"p", puzzles},
            {"t", d.value("time", 0)}};
}

std::string levelListBytes(const nlohmann::json& description) {
    std::vector<uint8_t> packed = nlohmann::json::to_msgpack(levelList(description));
    return std::string(packed.begin(), packed.end());
}

}  // namespace host
