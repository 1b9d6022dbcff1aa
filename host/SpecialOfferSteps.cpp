/*
 * Supplies the text of two scripts and carries out the one step, a printout of counts, that both
 * of them use. The scripts share their opening wins and part at the offer, so a change to that
 * shared run changes both. The step reads the task and catalogue singletons when it runs, so its
 * place in a script decides which counts are seen.
 */
#include "host/SpecialOfferSteps.h"

#include "Classes/SpecialPuzzleStore.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"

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

// A null task gives "none"; 2 finished of 3, 1 claimed and preloaded gives "special task 2/3
// (claimed 1, ready)".
std::string taskText(const char* name, const GameTask* task) {
    if (!task) return std::string(name) + " none";
    return std::string(name) + " " + std::to_string(task->getFinishCount()) + "/" + std::to_string(task->getRequireCount()) +
           " (claimed " + std::to_string(task->claimed) + (task->preloaded ? ", ready" : ", not ready") + ")";
}

}  // namespace

// kThreeWins is a pointer, not a literal, so the text before it must be a std::string for + to
// join them.
std::string offerScriptText() {
    return std::string("# On a data folder after --script chest: three more wins fill the special task and the third\n"
                       "# level-complete dialog offers the special puzzle; Play opens it in place of the level.\n") +
           kThreeWins +
           "snapshot offer/offer.svg\n"
           "press btn_play\n"
           "wait 2\n"
           "# The puzzle played through: every clue found, then the done dialog.\n"
           "clearlevel\n"
           "snapshot offer/done.svg\n"
           "tasks\n";
}

// The counts are printed before btn_next, so they show the state the skip left.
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

bool isSpecialOfferStep(const std::string& verb) { return verb == "tasks"; }

std::string parseSpecialOfferStep(const std::string& verb, const std::string& rest) {
    return rest.empty() ? "" : verb + " takes no arguments";
}

bool performSpecialOfferStep(const std::string&, std::string& outcome, std::string&) {
    TaskManager* tasks = TaskManager::shared();
    outcome = taskText("level task", tasks->levelTask()) + ", " + taskText("special task", tasks->specialTask.get());
    std::string progress;
    // Ids 1 and 2 at 2 of 10 and 0 of 8 give "1: 2/10, 2: 0/8".
    for (const auto& catalog : SpecialPuzzleStore::shared()->catalogs)
        progress += (progress.empty() ? "" : ", ") + std::to_string(catalog->id) + ": " +
                    std::to_string(UserData::shared()->getSpecialCatalogProgress(catalog->id)) + "/" +
                    std::to_string(catalog->puzzleCount);
    outcome += "; special catalogues " + (progress.empty() ? std::string("none") : progress);
    return true;
}

}  // namespace host
