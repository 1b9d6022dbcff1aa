#include "host/SpecialOfferSteps.h"

#include <chrono>
#include <thread>

#include "Classes/SpecialDoneDialog.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleStore.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/scene/Transition.h"
#include "framework/dialog/DialogBase.h"
#include "framework/widget/FlatButton.h"

namespace host {

namespace {

// The three wins after "chest" that fill the special task, up to the offer on the third one's
// level-complete dialog.
const char* kThreeWins =
    "play\n"
    "clearlevel\n"
    "press btn_next\n"
    "clearlevel\n"
    "press btn_next\n"
    "tasks\n"
    "clearlevel\n"
    "wait 1.5\n"
    "tasks\n";

std::string taskText(const char* name, const GameTask* task) {
    if (!task) return std::string(name) + " none";
    return std::string(name) + " " + std::to_string(task->getFinishCount()) + "/" + std::to_string(task->getRequireCount()) +
           " (claimed " + std::to_string(task->claimed) + (task->preloaded ? ", ready" : ", not ready") + ")";
}

// Whether a node and its ancestors are visible.
bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

SpecialDoneDialog* doneDialog() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* dialog = dynamic_cast<SpecialDoneDialog*>(child)) return dialog;
    return nullptr;
}

bool awaitSpecial(std::string& outcome, std::string& error) {
    auto* director = engine::Director::getInstance();
    auto opened = [director] {
        return SpecialGameScene::getCurrent() && !director->getNextScene() &&
               !dynamic_cast<engine::TransitionScene*>(director->getRunningScene());
    };
    // The package comes over the network; the loader's error dialog ends the wait as well.
    auto failed = [director] {
        engine::Scene* scene = director->getRunningScene();
        if (!scene) return false;
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<kavren::DialogBase*>(child))
                if (dialog->getDescription() == "NoInternetDialog") return true;
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!opened() && !failed()) {
        if (std::chrono::steady_clock::now() > deadline) {
            error = "no special play opened within 30 s";
            return false;
        }
        director->tick(engine::InFlight::count() > 0 ? 0.0f : 1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 90; ++i) director->tick(1.0f / 60);
    SpecialGameScene* scene = SpecialGameScene::getCurrent();
    if (!scene || !scene->getData()) {
        outcome = "the special loader showed the no-connection dialog";
        return true;
    }
    SpecialGameData* data = scene->getData();
    outcome = "special puzzle " + std::to_string(data->getPuzzle() ? data->getPuzzle()->id : 0) + " opened, " +
              std::to_string(data->getTotalCount()) + " clues";
    return true;
}

}  // namespace

bool doneButtonPoint(engine::Vec2& at, std::string& error) {
    SpecialDoneDialog* dialog = doneDialog();
    kavren::FlatButton* button = dialog ? dialog->getMainButton() : nullptr;
    if (!button || !shown(button)) {
        error = dialog ? "the special done dialog's main button is hidden" : "no special done dialog is showing";
        return false;
    }
    const engine::Size size = button->getContentSize();
    at = button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    return true;
}

std::string offerScriptText() {
    return std::string("# On a data folder after --script chest: three more wins fill the special task and the third\n"
                       "# level-complete dialog offers the special puzzle; Play opens it in place of the level.\n") +
           kThreeWins +
           "snapshot offer/offer.svg\n"
           "press btn_play\n"
           "awaitspecial\n"
           "# The puzzle played through: every clue found, then the done dialog and its reward.\n"
           "find\n"
           "find\n"
           "find\n"
           "find\n"
           "find\n"
           "wait 9\n"
           "snapshot offer/done.svg\n"
           "coins\n"
           "press sliderClaimBtn\n"
           "wait 4\n"
           "coins\n"
           "snapshot offer/start.svg\n"
           "tasks\n"
           "# The start panel's level button: the next level.\n"
           "pressdone\n";
}

std::string offerSkipScriptText() {
    return std::string("# On a data folder after --script chest: three more wins fill the special task and the third\n"
                       "# level-complete dialog offers the special puzzle; Skip counts the offer, the streamer takes\n"
                       "# the next catalogue's colour, and the next level follows.\n") +
           kThreeWins +
           "press btn_skip\n"
           "wait 2.5\n"
           "snapshot offer/skip.svg\n"
           "tasks\n"
           "press btn_next\n";
}

bool isSpecialOfferStep(const std::string& verb) { return verb == "tasks" || verb == "awaitspecial"; }

std::string parseSpecialOfferStep(const std::string& verb, const std::string& rest) {
    return rest.empty() ? "" : verb + " takes no arguments";
}

bool performSpecialOfferStep(const std::string& verb, std::string& outcome, std::string& error) {
    if (verb == "awaitspecial") return awaitSpecial(outcome, error);
    TaskManager* tasks = TaskManager::shared();
    outcome = taskText("level task", tasks->levelTask()) + ", " + taskText("special task", tasks->specialTask.get());
    std::string progress;
    for (const auto& catalog : SpecialPuzzleStore::shared()->catalogs)
        progress += (progress.empty() ? "" : ", ") + std::to_string(catalog->id) + ": " +
                    std::to_string(UserData::shared()->getSpecialCatalogProgress(catalog->id)) + "/" +
                    std::to_string(catalog->puzzleCount);
    outcome += "; special catalogues " + (progress.empty() ? std::string("none") : progress);
    return true;
}

}  // namespace host
