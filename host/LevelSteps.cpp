#include "host/LevelSteps.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "Classes/Puzzle.h"
#include "Classes/PuzzleData.h"
#include "Classes/PuzzleDownloader.h"
#include "Classes/PuzzleStore.h"
#include "Classes/UserData.h"
#include "engine/base/Director.h"
#include "engine/base/InFlight.h"

namespace host {

namespace {

// Frames of no game time until `done`, or 30 s of wall clock.
bool waitFor(const std::function<bool()>& done) {
    auto* director = engine::Director::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        director->tick(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

const char* resultName(int result) {
    switch (result) {
        case kPuzzleLoadSuccess: return "ok";
        case kPuzzleLoadFailed: return "failed";
        case kPuzzleLoadNoMore: return "no more levels";
        case kPuzzleLoadBroken: return "broken";
        case kPuzzleLoadBusy: return "busy";
        case kPuzzleLoadStorageFull: return "storage full";
    }
    return "unknown";
}

bool loadLevel(std::string& outcome, std::string& error) {
    const int level = UserData::shared()->getCurrentLevel();
    auto found = std::make_shared<int>(-1);
    auto puzzle = std::make_shared<engine::RefPtr<Puzzle>>();
    PuzzleStore::shared()->loadNextPuzzle([found, puzzle](PuzzleLoadResult result, Puzzle* p) {
        *found = result;
        *puzzle = p;
    });
    if (!waitFor([found] { return *found >= 0; })) {
        error = "the level list did not answer within 30 s";
        return false;
    }
    outcome = "level " + std::to_string(level + 1) + ": ";
    if (*found != kPuzzleLoadSuccess) {
        outcome += "list " + std::string(resultName(*found)) + " (result " + std::to_string(*found) + ")";
        return true;
    }
    Puzzle* p = puzzle->get();
    auto* downloader = PuzzleDownloader::shared();
    const char* source = downloader->isDownloaded(p) ? "cache" : downloader->isBuiltInPuzzle(p) ? "packed" : "download";
    auto loaded = std::make_shared<int>(-1);
    p->loadData([loaded](PuzzleLoadResult result) { *loaded = result; });
    if (!waitFor([loaded] { return *loaded >= 0; }) || !waitFor([] { return engine::InFlight::count() == 0; })) {
        error = "the package did not load within 30 s";
        return false;
    }
    outcome += "id " + std::to_string(p->id) + ", result " + std::to_string(*loaded) + " (" + resultName(*loaded) +
               "), source " + source;
    if (*loaded == kPuzzleLoadSuccess && p->data) {
        const auto& stages = p->data->getStageData().stages;
        outcome += ", " + std::to_string(stages.size()) + " stages (goals";
        for (const auto& stage : stages) outcome += " " + std::to_string(stage.size());
        outcome += "), " + std::to_string(p->data->getItems().size()) + " items, " +
                   std::to_string(p->data->getTextures().size()) + " sheets";
        p->unloadData();  // as the level scene does when it leaves
    }
    return true;
}

}  // namespace

std::string levelsScriptText() {
    return "# Each road of a level: a packed copy, a download, the cache, and beyond the list.\n"
           "setlevel 1\n"
           "level\n"
           "setlevel 5\n"
           "level\n"
           "level\n"
           "setlevel 12\n"
           "level\n"
           "setlevel 100\n"
           "level\n";
}

bool isLevelStep(const std::string& verb) { return verb == "setlevel" || verb == "level"; }

std::string parseLevelStep(const std::string& verb, const std::string& rest, int& number) {
    if (verb == "level") return rest.empty() ? "" : "level takes no arguments";
    char* end = nullptr;
    const long value = std::strtol(rest.c_str(), &end, 10);
    if (rest.empty() || *end != '\0' || value < 1 || value > 100000)
        return "setlevel takes one level number from 1, like setlevel 3";
    number = static_cast<int>(value);
    return "";
}

bool performLevelStep(const std::string& verb, int number, std::string& outcome, std::string& error) {
    if (verb == "setlevel") {
        UserData::shared()->setCurrentLevel(number - 1, false);
        outcome = "current level " + std::to_string(number);
        return true;
    }
    return loadLevel(outcome, error);
}

}  // namespace host
