/*
 * Turns line-based script text into checked steps and plays them against the running engine,
 * printing one report line per step with indented notes under it. Text comes from a built-in table
 * or a file, and the whole script is parsed before the first step runs, so a malformed line stops
 * it before the game is touched. The runner then takes each step through the same order: record
 * the state before, perform, report, print the notes. Performing hands many verbs to step families
 * declared in other headers, and most waiting goes through settle(), which ticks the director
 * until scene changes and dialog animations are over. Errors travel as text: a failing step leaves
 * its reason in _error, and the callers wrap it with the script, step and line.
 */
#include "host/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/scene/Transition.h"
#include "framework/dialog/DialogBase.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/scene/SceneStack.h"
#include "Classes/GameLoader.h"
#include "Classes/GameScene.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/dialog/KitDialogs.h"
#include "host/AccountSteps.h"
#include "host/AdStandIn.h"
#include "host/ChallengeSteps.h"
#include "host/DeviceLog.h"
#include "host/EventBadgeSteps.h"
#include "host/LayoutDialog.h"
#include "host/LayoutScene.h"
#include "host/StartUp.h"
#include "host/LayoutScreen.h"
#include "host/FeedbackSteps.h"
#include "host/LevelPlaySteps.h"
#include "host/LevelSteps.h"
#include "host/LiveEventsCheck.h"
#include "host/MiniEventSteps.h"
#include "host/PlaySteps.h"
#include "host/RetentionSteps.h"
#include "host/ShellDialogs.h"
#include "host/Snapshot.h"
#include "host/SpecialListSteps.h"
#include "host/SpecialOfferSteps.h"

namespace host {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The upper bound of the wait step. The same 3600 is written out in the error text of
// parseArguments and in the help text of stepKinds, so the three have to change together.
constexpr float kMaxWaitSeconds = 3600;

// Each kit dialog over the demo screen, written to kitdialogs/NAME.svg, then dismissed.
std::string kitDialogsScriptText() {
    // The names come from the list that also validates the kitdialog argument, so a dialog added
    // to that list joins this script by itself. A name such as confirm adds three lines: kitdialog
    // confirm, snapshot kitdialogs/confirm.svg, dismiss. The dismiss keeps dialogs from piling up
    // in the next picture.
    std::string text = "# Each kit dialog over a layout scene, with its snapshot.\npush layout/demo_screen.xml\n";
    for (const std::string& name : zkui::kitDialogNames())
        text += "kitdialog " + name + "\nsnapshot kitdialogs/" + name + ".svg\ndismiss\n";
    return text;
}

// Each shell dialog over the demo screen, written to shelldialogs/NAME.svg, then dismissed; last the
// loading overlay, written to shelldialogs/overlay.svg.
std::string shellDialogsScriptText() {
    std::string text = "# Each shell dialog over a layout scene, with its snapshot.\npush layout/demo_screen.xml\n";
    for (const std::string& name : shellDialogNames())
        text += "shelldialog " + name + "\nsnapshot shelldialogs/" + name + ".svg\ndismiss\n";
    return text + "overlay\nsnapshot shelldialogs/overlay.svg\n";
}

// The update notice the stand-in sends for this script, on home: its picture, then the store
// button (the notice stays), then the news link (it closes).
std::string updateScriptText() {
    return "# The update notice on home (its enter animation played), with its snapshot; the store button,\n"
           "# then the news link.\n"
           "wait 1\n"
           "snapshot update/update.svg\n"
           "press update_btn_0\n"
           "press update_btn_1\n"
           "snapshot update/home.svg\n";
}

// The settings page, ten taps on its version label once the egg is armed, the egg's snapshot.
std::string easterEggScriptText() {
    std::string text = "# The settings page, ten taps on its version label, the easter egg with its snapshot.\n"
                       "shelldialog setting\n"
                       "wait 0.5\n";
    // Each tap is a step of its own, so the runner settles and reports between two taps.
    for (int i = 0; i < 10; ++i) text += "press version\n";
    return text + "snapshot easteregg/easteregg.svg\npress btn_back\n";
}

// The built-in scripts by name, built once on the first call and shared from then on. The map is
// sorted by key, so builtInScriptNames() lists them alphabetically and not in the order written
// here. A text must not be empty, because loadScript() takes an empty text to mean that no
// built-in script has the name.
const std::map<std::string, std::string>& builtIns() {
    static const std::map<std::string, std::string> scripts = {
        {kDefaultScript,
         "# A layout scene through the transition, a dialog over it, then back.\n"
         "push layout/demo_screen.xml\n"
         "dialog\n"
         "dismiss\n"
         "back\n"},
        {kKitDialogsScript, kitDialogsScriptText()},
        {kLevelsScript, levelsScriptText()},
        {kPlayScript, playScriptText()},
        {kPlayLevelScript, playLevelScriptText()},
        {kChestScript, chestScriptText()},
        // Play widgets.
        {kPlayWidgetsScript, playWidgetsScriptText()},
        // Live events: the package check twice (the repeat starts nothing), then the active event.
        {kLiveEventsScript,
         "# The live-event packages the API server announces, downloaded and unpacked.\n"
         "eventcheck\n"
         "eventcheck\n"
         "eventactive\n"},
        // Shell dialogs.
        {kShellDialogsScript, shellDialogsScriptText()},
        // The start-up's road.
        {kStartUpScript, startUpScriptText()},
        // The update notice and the easter egg.
        {kUpdateScript, updateScriptText()},
        {kEasterEggScript, easterEggScriptText()},
        // The special list and a special play from it.
        {kSpecialScript, specialScriptText()},
        // The challenge rotation over its 72 hours.
        {kChallengeScript, challengeScriptText()},
        // Accounts: a provider sign-in that brings another device's progress.
        {kCloudCopyScript, cloudCopyScriptText()},
        // The special offer after a win: taken, and skipped.
        {kOfferScript, offerScriptText()},
        {kOfferSkipScript, offerSkipScriptText()},
        // The mini event: its guide at the start gate and the rules page.
        {kMiniEventScript, miniEventScriptText() + eventBadgeScriptText()},
        // A campaign link's bonus, and the rate dialog after a win.
        {kDeeplinkScript, deeplinkScriptText()},
        {kRateScript, rateScriptText()},
        // The feedback form from the settings page, with a picture.
        {kFeedbackScript, feedbackScriptText()},
    };
    return scripts;
}

// The table of stepKinds() decides whether a verb exists. A new step therefore needs three things:
// an entry in that table, a branch in parseArguments() and a branch in ScriptRunner::perform().
// Without the entry the verb is refused before its own parser is asked.
bool isStepVerb(const std::string& verb) {
    const auto& kinds = stepKinds();
    return std::any_of(kinds.begin(), kinds.end(), [&](const StepKind& kind) { return verb == kind.verb; });
}

std::string stepVerbList() {
    std::string list;
    for (const StepKind& kind : stepKinds()) list += (list.empty() ? "" : ", ") + std::string(kind.verb);
    return list;
}

// Carriage returns count as blanks, because script files are read in binary mode and may have CRLF
// line ends. For two spaces, "wait 1", a space and "\r", begin is 2 and the last kept character is
// at 7, so 7 - 2 + 1 = 6 characters remain: "wait 1". A string of blanks alone gives an empty one.
std::string trim(const std::string& s) {
    auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

// The first word of `rest` and, in `rest`, what follows it (trimmed).
std::string takeWord(std::string& rest) {
    // `rest` has to start with a non-blank, or the word comes out empty. Trimming the remainder
    // keeps that true for the next call. From "375 800" the first call returns "375" and leaves
    // "800"; the second returns "800" and leaves an empty string, and one more call would return
    // an empty word.
    auto end = rest.find_first_of(" \t");
    std::string word = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : trim(rest.substr(end));
    return word;
}

// Accepts the text only when strtof consumes it whole: "1.5" passes, "1.5s" stops at the s and
// fails. The empty check is needed because strtof on "" ends at the terminator too and would pass
// as 0. isfinite refuses "inf" and "nan", which strtof does read. `value` may be overwritten even
// when the result is false.
bool parseNumber(const std::string& text, float& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

// Digits alone, at most four of them, so the largest value is 9999 and atoi cannot overflow. A
// sign or a decimal point is refused.
bool parseKey(const std::string& text, int& value) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::atoi(text.c_str());
    return true;
}

// The arguments of `step.verb` from `rest`; "" on success, else what is wrong.
std::string parseArguments(ScriptStep& step, std::string rest) {
    // `verb` refers into `step` while the branches below fill the other fields, so none of them
    // may assign step.verb. `rest` is this function's own copy, which takeWord() eats from the
    // front; whatever is left after the expected words counts as a surplus argument.
    const std::string& verb = step.verb;
    if (!isStepVerb(verb)) return "unknown step \"" + verb + "\" (steps: " + stepVerbList() + ")";
    if (verb == "back" || verb == "dismiss" || verb == "background" || verb == "foreground")
        return rest.empty() ? "" : verb + " takes no arguments";
    // A dialog may come without a layout and then has an empty path; a push may not. What follows
    // the path is kept as raw text in step.params and handed over when the step runs. The JSON
    // object parsed here only checks that text and is dropped, so a mistake shows up before the
    // script starts.
    if (verb == "push" || verb == "dialog") {
        step.path = takeWord(rest);
        if (step.path.empty() && verb == "push") return "push needs a layout file, like push layout/demo_screen.xml";
        step.params = rest;
        nlohmann::json params;
        std::string why;
        if (!parseLayoutParams(step.params, params, why))
            return "the parameters after the layout must be a JSON object, like {\"name\": \"value\"}";
        return "";
    }
    if (verb == "wait") {
        std::string word = takeWord(rest);
        // The order of the tests matters: the range is compared only after parseNumber() has
        // accepted the word. In "wait 1 2" the word is "1", the remaining "2" is not empty, and
        // the step is refused. Both 0 and 3600 are allowed.
        if (!rest.empty() || !parseNumber(word, step.seconds) || step.seconds < 0 || step.seconds > kMaxWaitSeconds)
            return "wait takes one number of seconds from 0 to 3600, like wait 1.0";
        return "";
    }
    if (verb == "tap") {
        // Declarators in one declaration are evaluated from left to right, so X takes the first
        // word and Y the second.
        std::string x = takeWord(rest), y = takeWord(rest);
        if (!rest.empty() || !parseNumber(x, step.x) || !parseNumber(y, step.y))
            return "tap takes two numbers, the design coordinates X Y, like tap 375 800";
        return "";
    }
    if (verb == "key") {
        std::string word = takeWord(rest);
        if (!rest.empty() || !parseKey(word, step.key)) return "key takes one key code, like key 6";
        return "";
    }
    if (verb == "kitdialog") {
        step.path = takeWord(rest);
        const auto& names = zkui::kitDialogNames();
        // Checking the name while parsing makes a misspelt dialog fail with the list of valid
        // names before any step has run, instead of halfway through the script.
        if (!rest.empty() || std::find(names.begin(), names.end(), step.path) == names.end()) {
            std::string list;
            for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
            return "kitdialog takes one kit dialog name (" + list + "), like kitdialog confirm";
        }
        return "";
    }
    // Live events.
    if (verb == "eventcheck" || verb == "eventactive") return rest.empty() ? "" : verb + " takes no arguments";
    if (verb == "shelldialog") {
        step.path = takeWord(rest);
        const auto& names = shellDialogNames();
        if (!rest.empty() || std::find(names.begin(), names.end(), step.path) == names.end()) {
            std::string list;
            for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
            return "shelldialog takes one shell dialog name (" + list + "), like shelldialog exit_level";
        }
        return "";
    }
    if (verb == "snapshot") {
        step.path = takeWord(rest);
        // The file name is a single word, so a path with a blank in it leaves something in `rest`
        // and is refused. The format follows from the name, and an unknown one is rejected here
        // and not when the picture is written.
        if (step.path.empty() || !rest.empty() || snapshotFormat(step.path) == SnapshotFormat::Unknown)
            return "snapshot takes one file name ending in .svg or .png, like snapshot out/step3.png";
        return "";
    }
    // Play widgets.
    if (isPlayStep(verb)) return parsePlayStep(step, rest);
    // Level play.
    if (isLevelPlayStep(verb) || isLevelPlan(verb)) return parseLevelPlayStep(step, rest);
    // The special list.
    if (isSpecialListStep(verb)) return parseSpecialListStep(verb, rest, step.number);
    // Accounts.
    if (isAccountStep(verb)) return parseAccountStep(step, rest);
    // The step families parse their own arguments and store them in the general fields of the
    // step: path, params or number. The same field thus means something different from one verb to
    // the next, and only the family that filled it should read it back in perform().
    if (isFeedbackStep(verb)) return parseFeedbackStep(verb, rest, step.path, step.params);
    // The level tasks and the special offer.
    if (isSpecialOfferStep(verb)) return parseSpecialOfferStep(verb, rest);
    if (verb == "pressdone") return rest.empty() ? "" : "pressdone takes no arguments";
    // Timed features.
    if (isChallengeStep(verb)) return parseChallengeStep(verb, rest, step.number);
    // The mini event.
    if (isMiniEventStep(verb)) return parseMiniEventStep(verb, rest, step.path, step.params);
    // Deep links and the rate dialog.
    if (isRetentionStep(verb)) return parseRetentionStep(step, rest);
    if (isEventBadgeStep(verb)) return parseEventBadgeStep(verb, rest, step.number);
    // --- levels ---
    if (isLevelStep(verb)) return parseLevelStep(verb, rest, step.number);
    // --- end of levels ---

    return "unknown step \"" + verb + "\" (steps: " + stepVerbList() + ")";
}

// Moves game time by `seconds` in frames of 1/60 s, the last frame taking the rest.
void advance(float seconds) {
    // The remainder is a double so that rounding doesn't build up over many frames. A wait of
    // 0.025 s gives two ticks, one of 1/60 s and one of about 0.00833 s. The small factor on
    // kFrame lets a remainder a hair longer than a frame go out as one last tick instead of
    // leaving a sliver behind. Zero seconds give no tick.
    auto* director = engine::Director::getInstance();
    double left = seconds;
    while (left > 1e-6) {
        float dt = left < kFrame * 1.000001 ? static_cast<float>(left) : kFrame;
        director->tick(dt);
        left -= dt;
    }
}

// Results of shell dialogs not printed yet; a dialog may report after the run that opened it.
std::vector<std::string>& pendingResults() {
    static std::vector<std::string> results;
    return results;
}

// Looks at the direct children of the scene only, so a dialog nested deeper is not found. The
// pointers are borrowed and hold until the scene next changes its children, which a tick can
// cause. A null scene gives an empty list.
std::vector<kavren::DialogBase*> dialogsOf(engine::Node* scene) {
    std::vector<kavren::DialogBase*> dialogs;
    if (!scene) return dialogs;
    for (engine::Node* child : scene->getChildren())
        if (auto* dialog = dynamic_cast<kavren::DialogBase*>(child)) dialogs.push_back(dialog);
    return dialogs;
}

// The dialogs of the running scene as the notes name them.
std::vector<std::pair<const void*, std::string>> dialogNames() {
    // The address serves as an identity and is not followed later, because the dialog may be gone
    // when the lists of two moments are compared. For the same reason the name is stored as a
    // string of its own.
    std::vector<std::pair<const void*, std::string>> names;
    for (kavren::DialogBase* dialog : dialogsOf(engine::Director::getInstance()->getRunningScene()))
        names.emplace_back(dialog, dialog->getDescription());
    return names;
}

// A scene change, a dialog animation or the game's end still under way.
bool busy() {
    // What settle() waits for. A dialog counts while it is being dismissed or while actions run on
    // it or on its content node; actions deeper in the dialog or elsewhere in the scene don't
    // count, so an idle animation on the screen doesn't hold a script up. The early return for a
    // queued scene or an ending game comes before the running scene is looked at.
    auto* director = engine::Director::getInstance();
    if (director->getNextScene() || director->isEnding()) return true;
    engine::Scene* running = director->getRunningScene();
    if (dynamic_cast<engine::TransitionScene*>(running)) return true;
    for (kavren::DialogBase* dialog : dialogsOf(running)) {
        if (dialog->isDismissing() || dialog->getNumberOfRunningActions() > 0) return true;
        if (dialog->getContent() && dialog->getContent()->getNumberOfRunningActions() > 0) return true;
    }
    return false;
}

// The layout's path tells layout scenes apart, which their shared type could not. The result is
// also what a tap compares before and after, so moving between two scenes with the same name shows
// no screen change there, though the stack size may still differ.
std::string screenName(const engine::Scene* scene) {
    if (!scene) return "(none)";
    if (auto* layout = dynamic_cast<const LayoutScene*>(scene))
        return layout->getLayout().empty() ? "(empty)" : layout->getLayout();
    return scene->getDescription();
}

// Two decimals: 31 frames of 1/60 s are 0.5167 and print as "0.52 s".
std::string seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

}  // namespace

// Chooses the home scene for a back step with nothing saved. A home layout in the settings wins;
// without one the freshHome callback makes the scene, and without a callback an empty layout scene
// stands there. The null last argument means that the reason for a failed layout is not collected.
engine::Scene* makeHome(const ScriptSettings& settings) {
    if (settings.homeLayout.empty()) return settings.freshHome ? settings.freshHome() : LayoutScene::createEmpty();
    return kavren::create<LayoutScene>(settings.homeLayout, settings.homeParams, static_cast<std::string*>(nullptr));
}

// Picks the dialog with the highest local z order among those not already closing. The >= lets a
// later child win a tie: for orders 5, 7 and 7 the third is returned. Skipping closing dialogs
// makes a second dismiss reach the one underneath. Null when there is none.
kavren::DialogBase* topDialog() {
    kavren::DialogBase* top = nullptr;
    for (kavren::DialogBase* dialog : dialogsOf(engine::Director::getInstance()->getRunningScene()))
        if (!dialog->isDismissing() && (!top || dialog->getLocalZOrder() >= top->getLocalZOrder())) top = dialog;
    return top;
}

// Names the first dialog child it meets, in child order and not by z order, and unlike topDialog()
// it counts one that is already closing. The excluded description belongs to a child that passes
// the dialog cast too and would otherwise be reported as what is shown.
std::string notOpenedNote() {
    for (kavren::DialogBase* dialog : dialogsOf(engine::Director::getInstance()->getRunningScene()))
        if (dialog->getDescription() != "ZindleTransitionLayer") return "not opened, " + dialog->getDescription() + " shown";
    return "not opened";
}

// The one list of verbs, each with its arguments and a help text. isStepVerb() accepts exactly
// these, and the unknown-step message prints them in this order. The help texts are plain words
// and are not checked against the parsers, so a changed argument has to be changed here by hand.
const std::vector<StepKind>& stepKinds() {
    static const std::vector<StepKind> kinds = {
        {"push", "LAYOUT [JSON]", "opens a scene showing LAYOUT (with its parameters) through the transition"},
        {"back", "", "goes back to the saved scene (a fresh home scene when nothing is saved)"},
        {"dialog", "[LAYOUT [JSON]]", "shows LAYOUT as a dialog (the built-in test dialog without LAYOUT)"},
        {"kitdialog", "NAME", "shows the kit dialog NAME"},
        {"dismiss", "", "dismisses the top dialog"},
        {"wait", "SECONDS", "moves game time (0 to 3600 s)"},
        {"tap", "X Y", "a touch down and up at design coordinates"},
        {"key", "CODE", "a key press and release"},
        {"snapshot", "FILE.svg|FILE.png", "writes a picture of the running scene (folders made as needed)"},
        {"shelldialog", "NAME",
         "shows the shell dialog NAME (exit_game, exit_level, no_internet, privacy, about, pause, setting, language)"},
        {"overlay", "", "shows the loading overlay on the running scene"},
        {"hint", "COINS|flash", "sets the coins and shows the hint button, or flashes it"},
        {"hearts", "N|lose N|revive N", "shows the hearts counter with N hearts, loses one to N left, or revives to N"},
        {"eventcheck", "", "asks for the live events, waits for their packages, prints the EVT_* events and states"},
        {"eventactive", "", "prints the active live event (id, title, start, end)"},
        {"setlevel", "N", "makes level N (1 the first) the player's current level"},
        {"specialprogress", "N", "opens the first N puzzles of every special catalogue (their progress becomes N)"},
        {"openpuzzle", "N", "taps card N (1 the first) of the special list and waits until the special play opens or the "
                            "loader's error dialog shows"},
        {"speciallist", "", "prints the special list's catalogue shown and its cards in view (open, locked or done)"},
        {"level", "", "finds the current level in the level list and loads its package"},
        {"play", "", "opens the current level through the level loader (behind the loading overlay)"},
        {"startlevel", "", "as play, unless a level runs already (the start-up scene opened a new player's first level)"},
        {"find", "", "taps the first current goal of the level (in a special play the first clue left) where the "
                     "player sees it (dragged into sight first)"},
        {"eventitem", "", "taps the first event item of the stage where the player sees it (dragged into sight first)"},
        {"miss", "", "taps a spot of the picture off every goal, off the edges, the buttons and the dog (in a special "
                     "play off every clue and button)"},
        {"pinch", "FACTOR", "two fingers about the picture's middle, moved apart or together: the zoom changes by "
                            "about FACTOR (0.25 to 4)"},
        {"press", "NAME", "taps the node named NAME of the top dialog, else of the running scene (a level it starts, "
                          "as btn_next does, is waited for as play waits)"},
        {"ads", "fail", "the next rewarded video fails to show (videos are otherwise watched to the end)"},
        {"tutorial", "", "plays the running tutorial by touches to its end (nothing when none runs)"},
        {"clearlevel", "", "finds every goal left, stage after stage (closing each stage-clear dialog by its free "
                           "gift), to the level end's celebration, then runs the level-complete dialog until it "
                           "offers btn_next or its chest's slider waits (sliderClaimBtn)"},
        {"coins", "", "prints the player's coin balance"},
        {"background", "", "the app leaves the foreground (its background hook: the frame loop stops, sounds pause)"},
        {"foreground", "", "the app returns to the foreground (its foreground hook, then the engine's event)"},
        {"signin", "google|facebook", "signs in with the provider, the Java side answering with an identity of its "
                                      "own; prints the account, the synced level, cards and special record, and "
                                      "what home's play button reads"},
        {"tasks", "", "prints the level task, the special task and each special catalogue's progress"},
        {"awaitspecial", "", "waits for the special loader to open the special play (or show its error) and plays "
                             "1.5 s; prints the puzzle and its clues"},
        {"pressdone", "", "taps the special done dialog's main button (next level, list or OK), as press does"},
        {"clock", "HOURS", "moves the system clock by HOURS (whole hours; negative moves it back), game time staying"},
        {"challenge", "", "prints the active challenge (id, name, state, levels won, steps reached, round) and what "
                          "home's challenge label reads"},
        {"setting", "KEY true|false", "stores a boolean preference (setting tutorialShown true: the tutorial counts as "
                                      "played)"},
        {"minievent", "", "prints the mini-event rotation: the event's id, state and round, its current step with "
                          "its progress, whether its guide was shown"},
        {"link", "URL", "the Java side hands the app the link URL, as when a link opens it; waits for the requests "
                        "it starts and the dialogs they open"},
        {"config", "KEY VALUE", "the remote configuration answers VALUE for KEY from now on"},
        {"awaitanswers", "", "waits (frames of no game time) until every request on its way has been answered and "
                             "the dialogs it opened have settled"},
        {"requests", "", "prints the requests the game sent since the script began (or the last requests step), "
                         "bonus tokens hidden"},
        {"type", "NAME TEXT", "taps the edit box NAME of the top dialog (else of the running scene) and types TEXT"},
        {"feedbacklog", "", "waits for the feedback and file services' answers and prints what they received"},
        {"eventstep", "N", "puts the mini event one found item before its reward step N (1 the first): the steps "
                           "before it count as paid"},
        {"eventboard", "", "prints home's mini-event board: locked, waiting or running, its bar, reward and countdown"},
    };
    return kinds;
}

// Readable names for some of the codes the key step takes. The numbers are cast from the engine's
// enum and so follow it. parseKey() does not consult this list: a code missing here can still be
// sent.
const std::vector<KeyCodeName>& keyCodes() {
    static const std::vector<KeyCodeName> codes = {
        {static_cast<int>(engine::KeyCode::KEY_BACK), "back (escape)"},
        {static_cast<int>(engine::KeyCode::KEY_BACKSPACE), "backspace (also back)"},
        {static_cast<int>(engine::KeyCode::KEY_TAB), "tab"},
        {static_cast<int>(engine::KeyCode::KEY_ENTER), "enter"},
        {static_cast<int>(engine::KeyCode::KEY_SPACE), "space"},
        {static_cast<int>(engine::KeyCode::KEY_MENU), "menu"},
    };
    return codes;
}

std::vector<std::string> builtInScriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : builtIns()) names.push_back(entry.first);
    return names;
}

// Returns an empty string for an unknown name, which loadScript() reads as a sign to try the file
// system.
std::string builtInScriptText(const std::string& name) {
    auto it = builtIns().find(name);
    return it == builtIns().end() ? std::string() : it->second;
}

// Parses into a local script and moves it out only at the end, so after a failure the caller's
// script is unchanged. The first bad line ends the parse and is the only one reported. Text
// without any steps is valid and gives a script of zero steps.
bool parseScript(const std::string& name, const std::string& text, Script& script, std::string& error) {
    Script parsed;
    parsed.name = name;
    std::istringstream lines(text);
    std::string raw;
    // The counter advances on blank and comment lines too, so the number in a message is the line
    // an editor shows.
    for (int line = 1; std::getline(lines, raw); ++line) {
        std::string rest = trim(raw);
        // A # starts a comment only at the beginning of a line. In "wait 1 # pause" it is a
        // surplus argument, and the step is refused.
        if (rest.empty() || rest[0] == '#') continue;
        ScriptStep step;
        step.line = line;
        // The full line has to be saved before takeWord() cuts the verb off `rest`. For "tap 375
        // 800" the text stays "tap 375 800", the verb is "tap" and `rest` becomes "375 800".
        // Reports and errors quote this text.
        step.text = rest;
        step.verb = takeWord(rest);
        std::string why = parseArguments(step, rest);
        if (!why.empty()) {
            error = "script " + name + " line " + std::to_string(line) + " \"" + step.text + "\": " + why;
            return false;
        }
        parsed.steps.push_back(std::move(step));
    }
    script = std::move(parsed);
    return true;
}

bool loadScript(const std::string& nameOrPath, Script& script, std::string& error) {
    // Built-in names go first, so a file with the same name as a built-in script is reached only
    // through a different spelling of its path, such as one with a folder in front.
    std::string text = builtInScriptText(nameOrPath);
    if (text.empty()) {
        std::error_code ec;
        std::ifstream file;
        // The overload with an error code returns false for a path that cannot be examined instead
        // of throwing. A folder is turned away here as well, so both end in the message that lists
        // the built-in names.
        if (std::filesystem::is_regular_file(nameOrPath, ec)) file.open(nameOrPath, std::ios::binary);
        if (!file.is_open()) {
            std::string names;
            for (const std::string& n : builtInScriptNames()) names += (names.empty() ? "" : ", ") + n;
            error = "no built-in script or script file named " + nameOrPath + " (built-in: " + names + ")";
            return false;
        }
        std::ostringstream content;
        // An empty file copies nothing and leaves the text empty, which parses as a script of zero
        // steps.
        content << file.rdbuf();
        text = content.str();
    }
    return parseScript(nameOrPath, text, script, error);
}

bool ScriptRunner::run(const Script& script) {
    _error.clear();
    _out << "script " << script.name << ": " << script.steps.size() << " steps\n";
    // The log lives on this stack frame and _device points to it, so each way out of run() has to
    // set the pointer back to null. printNotes() checks for null before it uses it.
    DeviceLog device;
    _device = &device;
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScriptStep& step = script.steps[i];
        // Counts from 1 and is set before perform(), because a plan uses it as the first half of
        // its move labels and report() copies it.
        _index = static_cast<int>(i + 1);
        std::string outcome;
        bool ended = engine::Director::getInstance()->isEnded();
        // Ending the game is a valid outcome for the step that causes it; only a step that follows
        // is an error. The check sits before perform() so that nothing is sent to an ended game.
        if (ended) _error = "the game has ended";
        beginStep();
        if (ended || !perform(step, outcome)) {
            _error = "script " + script.name + " step " + std::to_string(i + 1) + " (line " +
                     std::to_string(step.line) + ") \"" + step.text + "\": " + _error;
            _device = nullptr;
            return false;
        }
        // Built after perform(), so the stack, dialog count and screen are those the step left
        // behind. The report keeps a pointer to the step inside `script`, which a callback that
        // stores reports must not outlive.
        StepReport done = report(step, std::to_string(_index), outcome);
        _out << done.printed << '\n';
        printNotes();
        if (onStepDone) onStepDone(done);
    }
    _device = nullptr;
    _out << "script " << script.name << " done"
         << (engine::Director::getInstance()->isEnded() ? ": the game has ended\n" : "\n");
    return true;
}

// Records what printNotes() compares against. It has to run right before each step or planned
// move; otherwise changes that were already reported would be attributed to the next one.
void ScriptRunner::beginStep() {
    _levelBefore = GameScene::getCurrent() != nullptr;
    _dialogsBefore = dialogNames();
}

void ScriptRunner::printNotes() {
    // What the step sent off the device and what the phone's ad side did, then the results its
    // dialogs reported.
    std::vector<std::string> notes = _device ? _device->takeNew() : std::vector<std::string>();
    for (const std::string& note : takeAdNotes()) notes.push_back(note);
    // Copied and then cleared, so each result is printed once, under the first step to finish
    // after the dialog reported.
    notes.insert(notes.end(), pendingResults().begin(), pendingResults().end());
    pendingResults().clear();
    // In level play, the dialogs that came and went.
    if (_levelBefore || GameScene::getCurrent()) {
        // Both lists are compared by address. A step that replaces dialog A with dialog B prints
        // "dialog A closed" and then "dialog B shown"; a dialog that opens and closes within the
        // same step appears in neither list and leaves no note. Looking at the level before and
        // after keeps these notes for the steps that enter or leave a level.
        const auto now = dialogNames();
        auto has = [](const std::vector<std::pair<const void*, std::string>>& list, const void* dialog) {
            return std::any_of(list.begin(), list.end(), [dialog](const auto& entry) { return entry.first == dialog; });
        };
        for (const auto& [dialog, name] : _dialogsBefore)
            if (!has(now, dialog)) notes.push_back("dialog " + name + " closed");
        for (const auto& [dialog, name] : now)
            if (!has(_dialogsBefore, dialog)) notes.push_back("dialog " + name + " shown");
    }
    for (const std::string& note : notes) _out << "    " << note << '\n';
    // Flushed after each step, so that the output is complete up to here if a later step hangs or
    // stops the process.
    _out.flush();
}

// Plays a verb that stands for a series of moves. nextPlannedMove() is asked again after each
// move, so it can choose the next one from the state the last one left; `plan` carries its memory
// between calls. Each move is a line of script text that goes through the same parser, perform()
// and report as a written step.
bool ScriptRunner::performPlan(const ScriptStep& step, int index, std::string& outcome) {
    LevelPlan plan;
    plan.verb = step.verb;
    for (int move = 1;; ++move) {
        std::string line, why;
        if (!nextPlannedMove(plan, line, outcome, why)) {
            _error = why;
            return false;
        }
        // An empty line means the plan is finished, and `outcome` is then the text the planner
        // left there. The finishing call made no move, hence the - 1: three moves end the loop
        // with move at 4 and add "(3 moves)".
        if (line.empty()) {
            outcome += " (" + std::to_string(move - 1) + " moves)";
            return true;
        }
        Script one;
        // A move has to parse to exactly one step. A comment or a blank would parse without error
        // but give none, and the count catches that.
        if (!parseScript(step.verb, line, one, why) || one.steps.size() != 1) {
            _error = "the plan made a move that does not parse, \"" + line + "\": " + why;
            return false;
        }
        const ScriptStep& next = one.steps.front();
        // The second move of the script's fourth step is labelled "4.2".
        const std::string label = std::to_string(index) + "." + std::to_string(move);
        std::string done;
        if (engine::Director::getInstance()->isEnded()) _error = "the game has ended";
        else beginStep();
        if (engine::Director::getInstance()->isEnded() || !perform(next, done)) {
            // Gets wrapped once more by run(), so the final message names the script step first
            // and then the move inside it.
            _error = "move " + label + " \"" + line + "\": " + _error;
            return false;
        }
        _out << report(next, label, done).printed << '\n';
        printNotes();
        // Run once more after the move's notes are out. When the plan ends, run() calls
        // printNotes() for the whole step, and without this the dialog changes of the last move
        // would be printed a second time.
        beginStep();
    }
}

// Carries out one parsed step. On success `outcome` holds the text for the report; on failure the
// reason is in _error and the result is false. The first matching branch wins, so verbs compared
// by name, such as press, are taken before the family tests further down see them.
bool ScriptRunner::perform(const ScriptStep& step, std::string& outcome) {
    auto* director = engine::Director::getInstance();
    const std::string& verb = step.verb;
    if (verb == "push") {
        std::string why;
        if (!kavren::pushSceneWithAnim<LayoutScene>(kTransition, step.path, step.params, &why)) {
            // An empty reason means the layout raised no complaint, so the message blames the
            // transition instead.
            _error = why.empty() ? std::string("the transition ") + kTransition + " cannot be made" : why;
            return false;
        }
        outcome = "scene pushed through " + std::string(kTransition) + " in " + seconds(settle());
    } else if (verb == "back") {
        // Read before the pop, which changes the stack. Afterwards there would be no telling a
        // restored scene from a fresh home.
        bool saved = !kavren::SceneStack::globalStack.empty();
        if (!kavren::popSceneWithAnim(kTransition, [this] { return makeHome(_settings); })) {
            _error = "no scene to go back to could be made";
            return false;
        }
        outcome = std::string(saved ? "scene popped" : "nothing saved, a fresh home scene opened") + " in " +
                  seconds(settle());
    } else if (verb == "dialog") {
        std::string why;
        if (!kavren::show<LayoutDialog>(step.path, step.params, &why)) {
            _error = why.empty() ? "there is no scene to show a dialog on" : why;
            return false;
        }
        outcome = "dialog shown in " + seconds(settle());
    } else if (verb == "kitdialog") {
        if (!zkui::showKitDialog(step.path)) {
            _error = "there is no scene to show the kit dialog " + step.path + " on";
            return false;
        }
        outcome = "kit dialog " + step.path + " shown in " + seconds(settle());
    } else if (verb == "shelldialog") {
        std::string name = step.path;
        // Captures the name by value and nothing of the runner, because a dialog may report long
        // after this branch, or even after the runner is gone. The result goes to the shared
        // pending list, and the next printNotes() prints it.
        auto onResult = [name](int code) { pendingResults().push_back(name + " result " + std::to_string(code)); };
        if (!showShellDialog(step.path, onResult)) {
            _error = "there is no scene to show the shell dialog " + step.path + " on";
            return false;
        }
        outcome = "shell dialog " + step.path + " shown in " + seconds(settle());
    } else if (verb == "dismiss") {
        // Holds a reference across settle(). Closing takes the dialog out of its scene, which
        // could release the last other reference, and getParent() is still called on it below. A
        // parent that is still set means the closing outlasted the settle limit.
        engine::RefPtr<kavren::DialogBase> dialog(topDialog());
        if (!dialog) {
            _error = "no dialog is showing";
            return false;
        }
        dialog->dismiss();
        float took = settle();
        outcome = dialog->getParent() ? "dialog still closing after " + seconds(took) : "dialog dismissed in " + seconds(took);
    } else if (isSpecialListStep(verb)) {
        if (!performSpecialListStep(verb, step.number, outcome, _error)) return false;
    } else if (isChallengeStep(verb)) {
        if (!performChallengeStep(verb, step.number, outcome, _error)) return false;
        // Only clock can set things moving here, as dialogs that react to the new time; challenge
        // just prints.
        if (verb == "clock") outcome += " in " + seconds(settle());
    } else if (isEventBadgeStep(verb)) {
        if (!performEventBadgeStep(verb, step.number, outcome, _error)) return false;
    } else if (isLevelStep(verb)) {  // --- levels ---
        if (!performLevelStep(verb, step.number, outcome, _error)) return false;
    } else if (verb == "background" || verb == "foreground") {
        engine::Application* app = engine::Application::getInstance();
        if (!app) {
            _error = "no application runs (a layout shown with --layout has none)";
            return false;
        }
        // Nothing moves in the background: only a return plays what it starts.
        if (verb == "background") {
            app->enterBackground();
            outcome = "the app is in the background, the frame loop ";
        } else {
            app->enterForeground();
            outcome = "the app is in the foreground after " + seconds(settle()) + ", the frame loop ";
        }
        outcome += director->isAnimating() ? "runs" : "stopped";
    } else if (verb == "wait") {
        // Passes exactly the requested time, whether or not anything is animating, and so may end
        // in the middle of an animation. The other steps use settle() instead.
        advance(step.seconds);
        outcome = seconds(step.seconds) + " passed";
    } else if (verb == "tap" || verb == "key" || verb == "press" || verb == "pressdone") {
        // The parsed coordinates serve for tap. The press and pressdone branches overwrite them
        // with the point of their node, and key ignores them.
        engine::Vec2 at(step.x, step.y);
        if (verb == "press" && !pressPoint(step.path, at, _error)) return false;
        if (verb == "pressdone" && !doneButtonPoint(at, _error)) return false;
        StepReport before = report(step, "", "");
        // Remembered so that a level loader created by this touch can be told from one that was
        // already there.
        const std::vector<GameLoader*> loadersBefore = levelLoaders();
        // A counted reference, because the touch may replace the scene and settle() may finish
        // that change. The pointer passed to awaitLevelLoader() below has to refer to a live scene
        // still.
        const engine::RefPtr<engine::Scene> sceneBefore(director->getRunningScene());
        if (verb != "key") {
            auto* events = director->getEventDispatcher();
            // Down and up follow each other at the same point with the same touch id and no frame
            // between them, which makes a tap and not a drag or a long press.
            events->dispatchTouchEvent(engine::EventTouch::EventCode::BEGAN, 0, at);
            events->dispatchTouchEvent(engine::EventTouch::EventCode::ENDED, 0, at);
        } else {
            // One event for the press and one for the release, each living on the stack for the
            // length of its dispatch.
            for (bool pressed : {true, false}) {
                engine::EventKeyboard event(static_cast<engine::KeyCode>(step.key), pressed);
                director->getEventDispatcher()->dispatchEvent(&event);
            }
        }
        // The second report has to wait for this. Taken earlier, it would show the transition as
        // the screen, or a dialog that is still closing.
        settle();
        StepReport after = report(step, "", "");
        char where[64];
        std::snprintf(where, sizeof where, " pressed at (%.0f, %.0f)", at.x, at.y);
        outcome = verb == "tap"         ? "touch sent"
                  : verb == "press"     ? step.path + where
                  : verb == "pressdone" ? std::string("the done dialog's main button") + where
                                        : "key pressed and released";
        std::string changes;
        // Collects the differences only. A tap that opens a dialog and moves nothing else reads
        // "touch sent: dialogs 0 -> 1"; without any difference the outcome ends in "nothing
        // changed".
        auto change = [&](const std::string& what, const std::string& from, const std::string& to) {
            if (from != to) changes += (changes.empty() ? "" : ", ") + what + " " + from + " -> " + to;
        };
        change("screen", before.screen, after.screen);
        change("stack", std::to_string(before.stackSize), std::to_string(after.stackSize));
        change("dialogs", std::to_string(before.dialogs), std::to_string(after.dialogs));
        outcome += changes.empty() ? ", nothing changed" : ": " + changes;
        // A touch that started a level (the level-complete dialog's next button): its opening
        // waited for as play waits.
        for (GameLoader* loader : levelLoaders()) {
            if (std::find(loadersBefore.begin(), loadersBefore.end(), loader) != loadersBefore.end()) continue;
            std::string opened;
            // Waits for the first new loader only and then leaves the loop. If the level fails to
            // open, the whole step fails, although the touch itself was delivered.
            if (!awaitLevelLoader(loader, sceneBefore.get(), UserData::shared()->getCurrentLevel(), opened, _error))
                return false;
            outcome += "; " + opened;
            break;
        }
    } else if (verb == "eventcheck" || verb == "eventactive") {
        // Live events: the facts go on lines of their own before the step's line.
        const std::vector<std::string> lines = verb == "eventcheck" ? runEventCheck() : describeActiveEvent();
        // Printed directly, so these facts stand above the step's own line, which then gives just
        // their count.
        for (const std::string& line : lines) _out << "  " << line << '\n';
        outcome = std::to_string(lines.size()) + " lines";
    } else if (verb == "snapshot") {
        engine::Size size = director->getVisibleSize();
        // A positive width in the settings fixes the picture's width in pixels; otherwise it
        // follows the window's frame, rounded to a whole number. The scene's extent is passed
        // separately in design units, so this changes the resolution and not what is visible.
        int pixels = _settings.snapshotWidth > 0
                         ? _settings.snapshotWidth
                         : static_cast<int>(std::lround(director->getOpenGLView()->getFrameSize().width));
        if (!writeSnapshot(director->getRunningScene(), size.width, size.height, step.path, pixels)) {
            _error = "cannot write " + step.path;
            return false;
        }
        outcome = "snapshot written to " + step.path;
    } else if (isAccountStep(verb)) {
        if (!performAccountStep(step, outcome, _error)) return false;
    } else if (isFeedbackStep(verb)) {
        if (!performFeedbackStep(verb, step.path, step.params, outcome, _error)) return false;
        // Without this the report could describe a dialog or scene change that the step has only
        // begun.
        settle();
    } else if (isSpecialOfferStep(verb)) {
        if (!performSpecialOfferStep(verb, outcome, _error)) return false;
    } else if (isMiniEventStep(verb)) {
        if (!performMiniEventStep(verb, step.path, step.params, outcome, _error)) return false;
    } else if (isRetentionStep(verb)) {
        if (!performRetentionStep(step, outcome, _error)) return false;
        settle();
    } else if (isLevelPlan(verb)) {
        if (!performPlan(step, _index, outcome)) return false;
    } else if (isLevelPlayStep(verb)) {
        if (!performLevelPlayStep(step, outcome, _error)) return false;
        settle();
    } else if (isPlayStep(verb)) {
        // Play widgets.
        if (!performPlayStep(step, outcome, _error)) return false;
        outcome += " in " + seconds(settle());
    } else {
        // parseArguments() refuses unknown verbs, so this is reached by a verb that has a table
        // entry and a parser but no branch here, or by a step that was not made by parseScript().
        _error = "unknown step \"" + verb + "\"";
        return false;
    }
    return true;
}

// Ticks whole frames until busy() is false and returns the game time that took. It returns 0
// without a tick when nothing is moving. The limit from the settings keeps an action that repeats
// forever from hanging the script, so returning does not prove that everything came to rest.
float ScriptRunner::settle() {
    float took = 0;
    while (busy() && took < _settings.maxSettleSeconds) {
        engine::Director::getInstance()->tick(kFrame);
        took += kFrame;
    }
    return took;
}

// Reads the live state at the moment of the call, so the same step gives different reports before
// and after it runs. A printed line looks like: [3] dismiss: dialog dismissed in 0.25 s | stack 1,
// dialogs 0, screen layout/demo_screen.xml. For a planned move the label is "4.2" while the index
// stays 4.
StepReport ScriptRunner::report(const ScriptStep& step, const std::string& label, const std::string& outcome) const {
    StepReport r;
    r.step = &step;
    r.index = _index;
    r.outcome = outcome;
    r.stackSize = kavren::SceneStack::globalStack.size();
    r.dialogs = kavren::DialogBase::getShowingCount();
    r.screen = screenName(engine::Director::getInstance()->getRunningScene());
    r.printed = "[" + label + "] " + step.text + ": " + outcome + " | stack " +
                std::to_string(r.stackSize) + ", dialogs " + std::to_string(r.dialogs) + ", screen " + r.screen;
    return r;
}

// Loads and runs in one call. A script that cannot be loaded or parsed fails before anything is
// written to `out`; a failing step leaves the output of the steps before it there. `error` is set
// on failure and left alone on success.
bool runScript(const std::string& nameOrPath, const ScriptSettings& settings, std::ostream& out, std::string& error) {
    Script script;
    if (!loadScript(nameOrPath, script, error)) return false;
    ScriptRunner runner(out, settings);
    if (runner.run(script)) return true;
    error = runner.error();
    return false;
}

}  // namespace host
