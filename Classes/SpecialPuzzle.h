#pragma once
// The records of the special mode: a special catalogue as the API server lists it, and one special
// puzzle of a catalogue's list (package reference, thumbnail, colour flag). Both are counted: the
// store's list holds its catalogues, a list cache holds its puzzles, and every puzzle holds its
// catalogue and its loaded package, so a catalogue a refresh removed lives on while puzzles or
// screens hold it. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/PuzzleLoadResult.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

class SpecialPuzzle;
class SpecialPuzzleData;

class SpecialPuzzleCatalog : public engine::Ref {
public:
    SpecialPuzzleCatalog() = default;
    ~SpecialPuzzleCatalog() override = default;

    int32_t id = 0;
    // Puzzles the catalogue has on the server ("attr"."puzzlesCount").
    int32_t puzzleCount = 0;
    int32_t sort = 0;
    // The server may still have puzzles beyond the cached list; only page results change it.
    bool more = true;
    // "attr"."color", "#aarrggbb" when written.
    engine::Color4B color{0, 0, 0, 0};
    // Language code -> text.
    std::unordered_map<std::string, std::string> name;

    // The name for the current language (see kavren::getLocalizedString).
    std::string getName() const;
    // Takes the other's name map, sort key and puzzle count where they differ; true when anything
    // changed. Id, colour and the more flag stay.
    bool update(const SpecialPuzzleCatalog* other);
    // The store's cached count for this catalogue is below its puzzle count.
    bool hasMorePuzzles() const;
};

// The package side of a special puzzle, which the package reader provides; neutral defaults: no
// downloader folder, no package (a load answers 1). Main thread.
struct SpecialPackageLinks {
    // Hands the package folder to the special downloader.
    std::function<void(const std::string& dataFolder)> initDownloader = [](const std::string&) {};
    // A new package for the puzzle with one reference for the caller, or null.
    std::function<SpecialPuzzleData*(SpecialPuzzle* puzzle)> makePackage =
        [](SpecialPuzzle*) -> SpecialPuzzleData* { return nullptr; };
    std::function<bool(SpecialPuzzleData* package)> isLoaded = [](SpecialPuzzleData*) { return false; };
    // Answers once on the main thread.
    std::function<void(SpecialPuzzleData* package, std::function<void(PuzzleLoadResult)> done)> loadTextures =
        [](SpecialPuzzleData*, std::function<void(PuzzleLoadResult)> done) {
            if (done) done(kPuzzleLoadFailed);
        };
    std::function<void(SpecialPuzzleData* package)> unloadTextures = [](SpecialPuzzleData*) {};
    // Drops one reference.
    std::function<void(SpecialPuzzleData* package)> release = [](SpecialPuzzleData*) {};
};
SpecialPackageLinks& specialPackageLinks();
void resetSpecialPackageLinks();

class SpecialPuzzle : public engine::Ref {
public:
    using LoadCallback = std::function<void(PuzzleLoadResult result)>;

    SpecialPuzzle() = default;
    // Drops the package without unloading its textures (`unloadData` does that).
    ~SpecialPuzzle() override;

    // "attr"."isColor": the package holds colour versions of the clue images.
    bool isColor = false;
    // "attr"."thumb": the list card's picture.
    std::string thumb;
    // Completion records and statistics key.
    int32_t id = 0;
    // 0-based position in its catalogue; never in JSON.
    int32_t index = 0;
    // "data"."md5": Base64 of the package zip's MD5 digest.
    std::string md5;
    // "data"."resource": the package zip's URL.
    std::string resource;
    // Set from the cache that holds the puzzle; never in JSON.
    engine::RefPtr<SpecialPuzzleCatalog> catalog;
    // The loaded package (one reference held), null when none; never in JSON.
    SpecialPuzzleData* package = nullptr;

    // done(0) at once when the package is loaded; else the package (made when missing) loads.
    void loadData(LoadCallback done);
    // Unloads the package's textures and drops it.
    void unloadData();
    // The index is not below the catalogue's progress and the puzzle is not completed.
    bool isLocked() const;
};

// Each key read only when present and of its type; a catalogue's non-empty "color" through
// kavren::toColor4B, an empty or missing one keeps (0, 0, 0, 0).
void from_json(const nlohmann::json& j, SpecialPuzzleCatalog& catalog);
void to_json(nlohmann::json& j, const SpecialPuzzleCatalog& catalog);
void from_json(const nlohmann::json& j, SpecialPuzzle& puzzle);
void to_json(nlohmann::json& j, const SpecialPuzzle& puzzle);
// "#aarrggbb", lower-case.
std::string formatCatalogColor(const engine::Color4B& color);

// The list readers: one new record per element of an array (values of an object, nothing for
// anything else), read with from_json and appended to `list`, which holds it.
void specialCatalogsFromJson(const nlohmann::json& j, std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& list);
void specialPuzzlesFromJson(const nlohmann::json& j, std::vector<engine::RefPtr<SpecialPuzzle>>& list);
