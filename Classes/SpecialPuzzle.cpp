/*
 * Converts the special mode's catalogues and puzzles to and from JSON and manages the package each
 * puzzle holds. Package work goes through one process-wide table of functions,
 * specialPackageLinks(), whose defaults load nothing, so the real functions must be set before a
 * puzzle loads. loadData makes a package if there is none and asks for its textures; unloadData
 * unloads them and gives up the reference, while the destructor gives up the reference alone.
 */
#include "Classes/SpecialPuzzle.h"

#include <cstdio>
#include <utility>

#include "Classes/SpecialPuzzleStore.h"
#include "Classes/UserData.h"
#include "framework/base/Json.h"
#include "framework/layout/ValueReaders.h"
#include "framework/strings/LocalizedVariants.h"

SpecialPackageLinks& specialPackageLinks() {
    static SpecialPackageLinks links;
    return links;
}

// Assigns defaults into the same object, so references to the table obtained earlier stay valid
// and see the reset.
void resetSpecialPackageLinks() { specialPackageLinks() = {}; }

std::string SpecialPuzzleCatalog::getName() const { return kavren::getLocalizedString(name); }

bool SpecialPuzzleCatalog::update(const SpecialPuzzleCatalog* other) {
    if (!other || other == this) return false;
    bool changed = false;
    // Equal sizes plus every key found with the same text prove the maps equal: {en, de} against
    // {en, fr} passes the size test and fails on "de".
    bool sameNames = name.size() == other->name.size();
    for (auto it = name.begin(); sameNames && it != name.end(); ++it) {
        auto found = other->name.find(it->first);
        sameNames = found != other->name.end() && found->second == it->second;
    }
    if (!sameNames) {
        name = other->name;
        name.max_load_factor(other->name.max_load_factor());
        changed = true;
    }
    if (sort != other->sort) {
        sort = other->sort;
        changed = true;
    }
    if (puzzleCount != other->puzzleCount) {
        puzzleCount = other->puzzleCount;
        changed = true;
    }
    return changed;
}

bool SpecialPuzzleCatalog::hasMorePuzzles() const {
    // Compares counts only; the `more` flag plays no part. With 20 puzzles cached out of 50 this
    // is true.
    return SpecialPuzzleStore::shared()->getCachePuzzleCount(this) < puzzleCount;
}

SpecialPuzzle::~SpecialPuzzle() {
    if (package) specialPackageLinks().release(package);
}

void SpecialPuzzle::loadData(LoadCallback done) {
    SpecialPackageLinks& links = specialPackageLinks();
    if (package && links.isLoaded(package)) {
        // Here the callback runs before loadData returns, so callers must be ready for that.
        if (done) done(kPuzzleLoadSuccess);
        return;
    }
    // A package that exists but is not loaded, for instance after a failed load, is used again
    // rather than made anew.
    if (!package) package = links.makePackage(this);
    if (!package) {
        if (done) done(kPuzzleLoadFailed);
        return;
    }
    links.loadTextures(package, std::move(done));
}

void SpecialPuzzle::unloadData() {
    if (!package) return;
    SpecialPuzzleData* held = package;
    // Unloading comes first because the release may drop the last reference. The field is cleared
    // in between, so the puzzle already reads as having no package when the release runs.
    specialPackageLinks().unloadTextures(held);
    package = nullptr;
    specialPackageLinks().release(held);
}

bool SpecialPuzzle::isLocked() const {
    const int progress = catalog ? UserData::shared()->getSpecialCatalogProgress(catalog->id) : 0;
    // With progress 3, indexes 0 to 2 are open and 3 onwards are locked unless completed. Without
    // a catalogue progress is 0, so only completion opens a puzzle.
    return index >= progress && !UserData::shared()->isSpecialCompleted(id);
}

std::string formatCatalogColor(const engine::Color4B& color) {
    // Room for "#", eight hex digits and the terminator. Alpha is written first: r 255, g 128, b
    // 0, a 255 gives "#ffff8000".
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", color.a, color.r, color.g, color.b);
    return text;
}

void from_json(const nlohmann::json& j, SpecialPuzzleCatalog& catalog) {
    if (!j.is_object()) return;
    // The current value is the fallback, so reading into a filled record keeps whatever the JSON
    // lacks.
    catalog.id = kavren::opt<int32_t>(j, "id", catalog.id);
    if (auto it = j.find("name"); it != j.end() && it->is_object()) {
        std::unordered_map<std::string, std::string> names;
        // Names are taken all or nothing: one value that is not a string leaves the old map in
        // place, while an empty object clears it.
        bool usable = true;
        for (auto entry = it->begin(); usable && entry != it->end(); ++entry) {
            usable = entry->is_string();
            if (usable) names[entry.key()] = entry->get<std::string>();
        }
        if (usable) catalog.name = std::move(names);
    }
    catalog.sort = kavren::opt<int32_t>(j, "sort", catalog.sort);
    auto attr = j.find("attr");
    if (attr == j.end() || !attr->is_object()) return;
    catalog.puzzleCount = kavren::opt<int32_t>(*attr, "puzzlesCount", catalog.puzzleCount);
    const std::string color = kavren::opt<std::string>(*attr, "color", "");
    if (!color.empty()) catalog.color = kavren::toColor4B(color);
}

void to_json(nlohmann::json& j, const SpecialPuzzleCatalog& catalog) {
    // `more` is not written, so a catalogue read back into a new record starts with it true.
    j = {{"id", catalog.id},
         {"name", catalog.name},
         {"sort", catalog.sort},
         {"attr", {{"puzzlesCount", catalog.puzzleCount}, {"color", formatCatalogColor(catalog.color)}}}};
}

void from_json(const nlohmann::json& j, SpecialPuzzle& puzzle) {
    if (!j.is_object()) return;
    puzzle.id = kavren::opt<int32_t>(j, "id", puzzle.id);
    if (auto data = j.find("data"); data != j.end()) {
        puzzle.md5 = kavren::opt<std::string>(*data, "md5", puzzle.md5);
        puzzle.resource = kavren::opt<std::string>(*data, "resource", puzzle.resource);
    }
    if (auto attr = j.find("attr"); attr != j.end()) {
        puzzle.isColor = kavren::opt<bool>(*attr, "isColor", puzzle.isColor);
        puzzle.thumb = kavren::opt<std::string>(*attr, "thumb", puzzle.thumb);
    }
}

void to_json(nlohmann::json& j, const SpecialPuzzle& puzzle) {
    j = {{"id", puzzle.id},
         {"data", {{"md5", puzzle.md5}, {"resource", puzzle.resource}}},
         {"attr", {{"isColor", puzzle.isColor}, {"thumb", puzzle.thumb}}}};
}

namespace {

template <class Record>
void readList(const nlohmann::json& j, std::vector<engine::RefPtr<Record>>& list) {
    if (!j.is_array() && !j.is_object()) return;
    for (const nlohmann::json& element : j) {
        // adoptRef takes over the reference the new record is born with, leaving the list as its
        // only holder after the move.
        auto record = engine::adoptRef(new Record());
        // The record type selects the overload. An element that is not an object still yields a
        // record, with defaults: [5, {"id": 7}] gives ids 0 and 7.
        from_json(element, *record);
        list.push_back(std::move(record));
    }
}

}  // namespace

// The template is local to this file; this function and the next open it to other code for the two
// record types.
void specialCatalogsFromJson(const nlohmann::json& j, std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& list) {
    readList(j, list);
}

void specialPuzzlesFromJson(const nlohmann::json& j, std::vector<engine::RefPtr<SpecialPuzzle>>& list) {
    readList(j, list);
}
