/*
 * Carries out three script steps for the special list: setting the progress of the catalogues,
 * opening a puzzle by tapping its card, and describing the cards on screen. A verb is recognised
 * first, then its argument is parsed into a number, and then the step is performed with that
 * number. Opening and describing need the list to be the running scene, while progress can be set
 * from elsewhere. A step reports through the outcome text, or returns false with the error text
 * filled in.
 */
#include "host/SpecialListSteps.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>
#include <thread>

#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameLoader.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/SpecialListScene.h"
#include "Classes/SpecialPuzzleCell.h"
#include "Classes/SpecialPuzzleStore.h"
#include "Classes/UserData.h"
#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Transition.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "host/RealTimeWait.h"
#include "host/Script.h"

namespace host {

namespace {

// The transition into the play and the loader's overlay second after it.
constexpr float kOpenSeconds = 3.0f;
constexpr int kLoadLimitSeconds = 30;

// Looks at direct children only, and a null scene gives an empty list. The pointers are not
// retained, so a caller that lets frames run must hold the loader itself.
std::vector<SpecialGameLoader*> loadersOn(engine::Scene* scene) {
    std::vector<SpecialGameLoader*> loaders;
    if (!scene) return loaders;
    for (engine::Node* child : scene->getChildren())
        if (auto* loader = dynamic_cast<SpecialGameLoader*>(child)) loaders.push_back(loader);
    return loaders;
}

// True means the tap was answered, not that the play opened: a load that ends without a play scene
// still returns true, with a note in the outcome. False is for a card that cannot be tapped, a tap
// that starts nothing, or a load that passes the time limit.
bool openPuzzle(int number, std::string& outcome, std::string& error) {
    auto* director = engine::Director::getInstance();
    auto* list = dynamic_cast<SpecialListScene*>(director->getRunningScene());
    if (!list) {
        error = "the special list is not on screen (press btn_special on home)";
        return false;
    }
    const std::string name = SpecialPuzzleCell::kNamePrefix + std::to_string(number);
    auto* card = kavren::findChildById<SpecialPuzzleCell>(list, name);
    if (!card || !card->isVisible() || !card->getPuzzle()) {
        error = "card " + std::to_string(number) + " is not in view";
        return false;
    }
    if (!card->isTouchEnabled()) {
        error = "card " + std::to_string(number) + " is locked (open it with specialprogress)";
        return false;
    }
    const engine::Size size = card->getContentSize();
    // The dispatcher is given a world position, so the point is converted from the card's own
    // space. In a card of 200 by 100 it is (100, 75).
    const engine::Vec2 at = card->convertToWorldSpace({size.width / 2, size.height * 0.75f});
    // Counted before the tap so that a loader already on the list is not taken for a new one: 0
    // then 1 means the tap worked, 1 then 1 means it started nothing.
    const size_t before = loadersOn(list).size();
    auto* events = director->getEventDispatcher();
    events->dispatchTouchEvent(engine::EventTouch::EventCode::BEGAN, 0, at);
    events->dispatchTouchEvent(engine::EventTouch::EventCode::ENDED, 0, at);
    const std::vector<SpecialGameLoader*> loaders = loadersOn(list);
    if (loaders.size() <= before) {
        error = "the tap on card " + std::to_string(number) + " started nothing";
        return false;
    }
    // Held because the loader may leave its parent during the wait, yet its timer, parent and data
    // are still read afterwards.
    engine::RefPtr<SpecialGameLoader> loader(loaders.back());
    // Keeps the list alive while its address is compared with the running scene, so no later scene
    // can reuse that address and pass for it.
    const engine::RefPtr<engine::Scene> heldList(list);
    // Answered: the play scene is on its way in, the error dialog is timed, or the loader has gone.
    auto answered = [&] {
        return director->getNextScene() || dynamic_cast<engine::TransitionScene*>(director->getRunningScene()) ||
               director->getRunningScene() != heldList.get() || loader->isScheduled(SpecialGameLoader::kErrorTimerKey) ||
               !loader->getParent();
    };
    // An answer alone is not enough: the wait goes on until nothing is in flight either.
    const auto done = [&] { return answered() && engine::InFlight::count() == 0; };
    if (!waitInRealTime(done, std::chrono::seconds(kLoadLimitSeconds))) {
        error = "the special puzzle did not load within " + std::to_string(kLoadLimitSeconds) + " s";
        return false;
    }
    // The current play scene is looked up only after these frames, once the transition has had
    // time to run.
    playFrames(kOpenSeconds);
    outcome = "card " + std::to_string(number) + " (puzzle " + std::to_string(loader->getData()->getPuzzle()->id) + "): ";
    if (SpecialGameScene* opened = SpecialGameScene::getCurrent()) {
        SpecialGameData* data = opened->getData();
        outcome += "the special play opened, " + std::to_string(data->getTotalCount()) + " clues, " +
                   std::to_string(data->getHearts()) + " hearts";
        return true;
    }
    outcome += notOpenedNote();
    return true;
}

// "catalogue ID (NAME) of A, B, C; cards 1 open, 2 done, 3 locked ..." for the cards in view.
bool describeList(std::string& outcome, std::string& error) {
    auto* list = dynamic_cast<SpecialListScene*>(engine::Director::getInstance()->getRunningScene());
    if (!list) {
        error = "the special list is not on screen (press btn_special on home)";
        return false;
    }
    std::string tabs;
    // Catalogue ids 1, 2 and 3 become "1, 2, 3".
    for (const auto& catalog : list->getCatalogs()) tabs += (tabs.empty() ? "" : ", ") + std::to_string(catalog->id);
    SpecialPuzzleCatalog* shown = list->getListView()->getCatalog();
    // A list without a catalogue is a valid state to report, so this succeeds.
    if (!shown) {
        outcome = "no catalogue shown (tabs: " + (tabs.empty() ? std::string("none") : tabs) + ")";
        return true;
    }
    outcome = "catalogue " + std::to_string(shown->id) + " (" + shown->getName() + ") of " + tabs + "; cards";
    const auto& puzzles = list->getListView()->getPuzzles();
    int listed = 0;
    for (const auto& puzzle : puzzles) {
        auto* card = kavren::findChildById<SpecialPuzzleCell>(list, SpecialPuzzleCell::kNamePrefix + std::to_string(puzzle->index + 1));
        // A card found by name counts only if it holds this very puzzle; puzzles without such a
        // card are left out of the text.
        if (!card || card->getPuzzle() != puzzle.get()) continue;
        // Completion is tested first, so a finished puzzle reads "done" even if it also counts as
        // locked.
        const char* look = UserData::shared()->isSpecialCompleted(puzzle->id) ? "done" : puzzle->isLocked() ? "locked" : "open";
        outcome += std::string(listed++ ? ", " : " ") + std::to_string(puzzle->index + 1) + " " + look;
    }
    if (!listed) outcome += " none in view";
    // This is the size of the whole puzzle list, so it can exceed the cards named: 3 cards out of
    // 20 puzzles end with "(20 cached)".
    outcome += " (" + std::to_string(puzzles.size()) + " cached)";
    return true;
}

}  // namespace

// The order matters: progress is set before the list opens, and the script leaves the play through
// btn_home and btn_exit before the second openpuzzle, which needs the list to be running again.
std::string specialScriptText() {
    return "# The special list from home (on a data folder after --script chest, whose wins show the\n"
           "# special button): its catalogue tabs, a puzzle started from its card, two clues found, a\n"
           "# miss, a hint, then pause and home back to the list; the puzzle again, played to its end\n"
           "# and its done dialog.\n"
           "specialprogress 2\n"
           "wait 1\n"
           "press btn_special\n"
           "wait 1\n"
           "speciallist\n"
           "snapshot special/list.svg\n"
           "press tab_2\n"
           "wait 1\n"
           "speciallist\n"
           "press tab_1\n"
           "wait 1\n"
           "speciallist\n"
           "openpuzzle 1\n"
           "snapshot special/play.svg\n"
           "find\n"
           "wait 1\n"
           "find\n"
           "wait 1\n"
           "miss\n"
           "wait 1\n"
           "hint 300\n"
           "press btn_hint\n"
           "wait 2\n"
           "press btn_pause\n"
           "wait 1\n"
           "press btn_home\n"
           "wait 1\n"
           "press btn_exit\n"
           "wait 3\n"
           "speciallist\n"
           "snapshot special/back.svg\n"
           "openpuzzle 1\n"
           "find\n"
           "wait 1\n"
           "find\n"
           "wait 1\n"
           "find\n"
           "wait 1\n"
           "find\n"
           "wait 1\n"
           "find\n"
           "wait 6\n"
           "snapshot special/done.svg\n";
}

// A new verb must also be handled in parsing and performing, since performing treats whatever is
// not openpuzzle or speciallist as specialprogress.
bool isSpecialListStep(const std::string& verb) {
    return verb == "specialprogress" || verb == "openpuzzle" || verb == "speciallist";
}

// Returns an empty string when the step is well formed, otherwise the message to show. The number
// is written only for a valid numeric argument and stays untouched for speciallist.
std::string parseSpecialListStep(const std::string& verb, const std::string& rest, int& number) {
    if (verb == "speciallist") return rest.empty() ? "" : "speciallist takes no arguments";
    char* end = nullptr;
    const long value = std::strtol(rest.c_str(), &end, 10);
    const long least = verb == "openpuzzle" ? 1 : 0;
    // The empty check is needed because strtol reads no digits as 0, which specialprogress would
    // accept. "2x" stops at the x and is refused, and an overflowing number is clamped far above
    // 100000, so the cast to int always fits.
    if (rest.empty() || *end != '\0' || value < least || value > 100000)
        return verb == "openpuzzle" ? "openpuzzle takes one card number from 1, like openpuzzle 1"
                                    : "specialprogress takes one number of open puzzles from 0, like specialprogress 2";
    number = static_cast<int>(value);
    return "";
}

bool performSpecialListStep(const std::string& verb, int number, std::string& outcome, std::string& error) {
    if (verb == "openpuzzle") return openPuzzle(number, outcome, error);
    if (verb == "speciallist") return describeList(outcome, error);
    SpecialPuzzleStore* store = SpecialPuzzleStore::shared();
    if (store->catalogs.empty()) {
        error = "there is no special catalogue";
        return false;
    }
    std::string ids;
    for (const auto& catalog : store->catalogs) {
        // Every catalogue gets the same number: with ids 1 and 2, "specialprogress 2" reports
        // "special catalogues 1, 2 at progress 2".
        UserData::shared()->setSpecialCatalogProgress(catalog->id, number);
        ids += (ids.empty() ? "" : ", ") + std::to_string(catalog->id);
    }
    auto* list = dynamic_cast<SpecialListScene*>(engine::Director::getInstance()->getRunningScene());
    // A list already on screen is reloaded to show the new progress without losing its scroll
    // position; from another scene only the stored values change.
    if (list) list->getListView()->getTable()->reloadAndKeepPosition();
    outcome = "special catalogues " + ids + " at progress " + std::to_string(number) + (list ? ", the list shown anew" : "");
    return true;
}

}  // namespace host
