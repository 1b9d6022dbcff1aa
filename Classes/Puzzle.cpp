/*
 * Loads a level's package on demand and converts level entries to and from JSON. loadData answers
 * at once, joins a running read, or downloads first and goes on to readPackage, which checks the
 * state again because it may have changed during the download.
 */
#include "Classes/Puzzle.h"

#include <utility>

#include "Classes/PuzzleData.h"
#include "Classes/PuzzleDownloader.h"
#include "framework/base/Json.h"

Puzzle::~Puzzle() {
    if (data) data->release();
}

void Puzzle::loadData(LoadCallback callback) {
    if (data && data->resourceLoaded()) {
        if (callback) callback(kPuzzleLoadSuccess);
        return;
    }
    if (data && data->isLoading()) {
        data->loadTextures(std::move(callback));  // joins the read under way
        return;
    }
    // The captured reference keeps this puzzle alive until the download answers.
    engine::RefPtr<Puzzle> self(this);
    PuzzleDownloader::shared()->downloadNow(this, [self, callback = std::move(callback)](PuzzleLoadResult result) {
        if (result != kPuzzleLoadSuccess) {
            if (callback) callback(result);
            return;
        }
        self->readPackage(callback);
    });
}

void Puzzle::readPackage(LoadCallback callback) {
    // A second caller of one download finds the first caller's read under way (or done).
    if (data && data->resourceLoaded()) {
        if (callback) callback(kPuzzleLoadSuccess);
        return;
    }
    // Data that is neither loaded nor loading, such as after a failed read, is replaced by a new
    // object instead of being reused.
    if (!data || !data->isLoading()) {
        auto* fresh = new PuzzleData(this);
        if (data) data->release();
        data = fresh;
    }
    data->loadTextures(std::move(callback));
}

void Puzzle::unloadData() {
    if (!data) return;
    // Needed before the release: the destructor of PuzzleData does not take textures out of the
    // texture cache, and a running load may still hold the object.
    data->unloadTextures();
    data->release();
    data = nullptr;
}

void from_json(const nlohmann::json& j, Puzzle& puzzle) {
    if (!j.is_object()) return;
    puzzle.id = kavren::opt<int32_t>(j, "id", puzzle.id);
    auto it = j.find("data");
    if (it == j.end()) return;
    puzzle.md5 = kavren::opt<std::string>(*it, "md5", puzzle.md5);
    puzzle.resource = kavren::opt<std::string>(*it, "resource", puzzle.resource);
}

void to_json(nlohmann::json& j, const Puzzle& puzzle) {
    j = {{"id", puzzle.id}, {"data", {{"md5", puzzle.md5}, {"resource", puzzle.resource}}}};
}

std::vector<Puzzle*> puzzlesFromJson(const nlohmann::json& list) {
    std::vector<Puzzle*> puzzles;
    if (!list.is_array()) return puzzles;
    // One puzzle per element keeps positions intact, so a bad entry does not shift the level
    // numbers after it.
    for (const nlohmann::json& element : list) {
        auto* puzzle = new Puzzle();
        from_json(element, *puzzle);
        puzzles.push_back(puzzle);
    }
    return puzzles;
}
