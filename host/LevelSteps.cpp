/*
 * Runs the level steps of a script and turns their results into one printed line. performLevelStep
 * picks the road: storing a level number, loading a puzzle's package without a scene, or adding a
 * loader to the running scene and following it through awaitLevelLoader. Answers arrive through
 * callbacks or the loader's state while waitInRealTime polls for them, and game time is played
 * only once they are there. A timeout is an error of the step, while a level that cannot be loaded
 * is an ordinary outcome.
 */
#include "host/LevelSteps.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "Classes/GameFooter.h"
#include "Classes/GameLoader.h"
#include "Classes/GameScene.h"
#include "Classes/GameTutorial.h"
#include "Classes/PictureWidget.h"
#include "Classes/Puzzle.h"
#include "Classes/PuzzleData.h"
#include "Classes/PuzzleDownloader.h"
#include "Classes/PuzzleStore.h"
#include "Classes/UserData.h"
#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/scene/Transition.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "host/RealTimeWait.h"
#include "host/Script.h"

namespace host {

namespace {

// How long a level step waits for its answers, in wall clock.
constexpr std::chrono::seconds kWaitLimit{30};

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

// Asks the store for the current level's puzzle, then loads its package and describes it. Returns
// false only for a timeout; a refusal by the list or a failed package still returns true, with the
// result named in the outcome.
bool loadLevel(std::string& outcome, std::string& error) {
    const int level = UserData::shared()->getCurrentLevel();
    // The answers live in shared storage because a callback may still come after a timeout has
    // ended this function; references to locals would dangle then. -1 means no answer yet, and the
    // RefPtr keeps the puzzle alive through the frames that follow.
    auto found = std::make_shared<int>(-1);
    auto puzzle = std::make_shared<engine::RefPtr<Puzzle>>();
    PuzzleStore::shared()->loadNextPuzzle([found, puzzle](PuzzleLoadResult result, Puzzle* p) {
        *found = result;
        *puzzle = p;
    });
    if (!waitInRealTime([found] { return *found >= 0; }, kWaitLimit)) {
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
    // Read before loadData, so it tells where the package stood when the load began. The cache is
    // asked first: a packed level that also has a downloaded copy is reported as "cache".
    const char* source = downloader->isDownloaded(p) ? "cache" : downloader->isBuiltInPuzzle(p) ? "packed" : "download";
    auto loaded = std::make_shared<int>(-1);
    p->loadData([loaded](PuzzleLoadResult result) { *loaded = result; });
    // The load's own answer comes first, then the end of all other work in flight. When the first
    // wait times out, the second is skipped.
    if (!waitInRealTime([loaded] { return *loaded >= 0; }, kWaitLimit) ||
        !waitInRealTime([] { return engine::InFlight::count() == 0; }, kWaitLimit)) {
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

// Adds a loader to the current scene and hands over to awaitLevelLoader. The running scene is
// noted before the loader is added, so that a level scene opened by it can be told from one that
// already ran.
bool playLevel(std::string& outcome, std::string& error) {
    engine::Scene* scene = kavren::getCurrentScene();
    if (!scene) {
        error = "no scene is running";
        return false;
    }
    const int level = UserData::shared()->getCurrentLevel();
    const engine::RefPtr<engine::Scene> before(engine::Director::getInstance()->getRunningScene());
    auto* loader = kavren::create<GameLoader>(static_cast<GameData*>(nullptr));
    if (!loader) {
        error = "the level loader cannot be made";
        return false;
    }
    scene->addChild(loader, kavren::kDialogZOrder);
    return awaitLevelLoader(loader, before.get(), level, outcome, error);
}

}  // namespace

bool awaitLevelLoader(GameLoader* loader, engine::Scene* before, int level, std::string& outcome, std::string& error) {
    // Both objects are held across the frames played here. The loader may leave its scene
    // meanwhile, and as long as the old scene lives no new scene can get its address, which keeps
    // the comparison with `before` reliable.
    const engine::RefPtr<engine::Scene> heldBefore(before);
    engine::RefPtr<GameLoader> held(loader);
    // The list and the package take real time, the minimum overlay time and the transition game
    // time. The loader has its answer once it waits to open the level or to show its dialog.
    auto answered = [held] {
        // Any one of three signs counts as an answer: an action runs on the loader, its error
        // timer is scheduled, or it has already left its parent.
        return held->getNumberOfRunningActions() > 0 || held->isScheduled(GameLoader::kErrorTimerKey) ||
               !held->getParent();
    };
    if (!waitInRealTime([answered] { return answered() && engine::InFlight::count() == 0; }, kWaitLimit)) {
        error = "the level did not load within 30 s";
        return false;
    }
    // Game time moves on only now, after the answer, so slow loading does not use up the 3.5 s
    // that the overlay and the transition need.
    playFrames(3.5f);
    outcome = "level " + std::to_string(level + 1) + ": ";
    GameScene* opened = GameScene::getCurrent();
    // The scene must differ from `before`: when play is run from within a level and the loader
    // fails, the old level scene may still be current and must not be reported as opened.
    if (opened && opened != before && opened->getData()) {
        GameData* data = opened->getData();
        PictureWidget* picture = opened->getPicture();
        outcome += "opened at stage " + std::to_string(data->getStage() + 1) + " of " +
                   std::to_string(data->getStageCount()) + ", " +
                   std::to_string(picture && picture->getContentSprite() ? picture->getContentSprite()->getChildrenCount() : 0) +
                   " items on the picture, " +
                   std::to_string(opened->getFooter() ? opened->getFooter()->getSlots().size() : 0) + " goal slots, " +
                   std::to_string(data->getHp()) + " hearts";
        if (GameTutorial* tutorial = opened->getTutorial())
            outcome += ", the tutorial at its step " + std::to_string(tutorial->getStep());
        return true;
    }
    outcome += notOpenedNote();
    return true;
}

// While a transition runs, the director's running scene is the transition itself, so its incoming
// scene is searched as well. Only direct children are looked at, which is where playLevel puts its
// loader. The pointers are not retained.
std::vector<GameLoader*> levelLoaders() {
    std::vector<GameLoader*> loaders;
    auto* director = engine::Director::getInstance();
    engine::Scene* scenes[] = {director->getRunningScene(), nullptr};
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scenes[0])) scenes[1] = transition->getInScene();
    for (engine::Scene* scene : scenes) {
        if (!scene) continue;
        for (engine::Node* child : scene->getChildren())
            if (auto* loader = dynamic_cast<GameLoader*>(child)) loaders.push_back(loader);
    }
    return loaders;
}

std::string playScriptText() {
    return "# The first level loaded behind the overlay and opened.\n"
           "setlevel 1\n"
           "play\n";
}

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

bool isLevelStep(const std::string& verb) {
    return verb == "setlevel" || verb == "level" || verb == "play" || verb == "startlevel";
}

// Leaves `number` untouched for the verbs without arguments. For setlevel the whole text must be a
// number from 1 to 100000: "3" gives 3, while "3x" stops at the x and "0" is below the range, so
// both are refused. A number too big for long is clamped by strtol and fails the upper bound too.
std::string parseLevelStep(const std::string& verb, const std::string& rest, int& number) {
    if (verb == "level" || verb == "play" || verb == "startlevel") return rest.empty() ? "" : verb + " takes no arguments";
    char* end = nullptr;
    const long value = std::strtol(rest.c_str(), &end, 10);
    if (rest.empty() || *end != '\0' || value < 1 || value > 100000)
        return "setlevel takes one level number from 1, like setlevel 3";
    number = static_cast<int>(value);
    return "";
}

bool performLevelStep(const std::string& verb, int number, std::string& outcome, std::string& error) {
    if (verb == "setlevel") {
        // Scripts count levels from 1 and the store from 0, so setlevel 5 stores 4; the outcomes
        // add the 1 back.
        UserData::shared()->setCurrentLevel(number - 1, false);
        outcome = "current level " + std::to_string(number);
        return true;
    }
    if (verb == "play") return playLevel(outcome, error);
    if (verb == "startlevel") {
        // The start-up scene opens a new player's first level itself.
        if (GameScene::getCurrent()) {
            outcome = "level " + std::to_string(UserData::shared()->getCurrentLevel() + 1) + " runs already";
            return true;
        }
        return playLevel(outcome, error);
    }
    // Every verb not handled above ends here, so callers check isLevelStep first.
    return loadLevel(outcome, error);
}

}  // namespace host
