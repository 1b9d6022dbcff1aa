#pragma once
// The host's scripts of player actions: a small text of steps, one a line, run on the director's
// running scene with one printed line per step. Blank lines and lines starting with "#" are
// skipped. Steps:
//   push LAYOUT [PARAMS]   opens a LayoutScene showing LAYOUT (PARAMS: a JSON object) through the
//                          transition "trans/trans_loading", saving the running scene's state
//   back                   goes back through the transition to the saved scene (a fresh home
//                          scene when nothing is saved)
//   dialog [LAYOUT [PARAMS]]  shows a LayoutDialog (the built-in test dialog without LAYOUT)
//   kitdialog NAME         shows the kit dialog NAME (zkui::kitDialogNames(): confirm, bonus, ...)
//   shelldialog NAME       shows the game's shell dialog NAME (shellDialogNames(): exit_game,
//                          exit_level, no_internet, privacy, about, pause, setting, language);
//                          its results are printed
//   dismiss                dismisses the top dialog of the running scene
//   wait SECONDS           moves game time
//   tap X Y                a touch down and up at design coordinates
//   key CODE               a key press and release (keyCodes(): 6 = back, 7 = backspace, ...)
//   snapshot FILE          writes a picture of the running scene as FILE.svg or FILE.png
//   eventcheck             asks for the live events, waits for their packages, prints the EVT_*
//                          events, each package's state and its unpacked files
//   eventactive            prints the active live event (id, title, start, end)
//                          (folders made as needed; a PNG at ScriptSettings::snapshotWidth)
//   background, foreground  the app's lifecycle hooks, as the phone calls them
//   find, miss, pinch FACTOR, press NAME, ads fail, tutorial, clearlevel
//                          play the running level scene through touches (host/LevelPlaySteps.h)
//   type NAME TEXT, feedbacklog  the feedback form's input and its services (host/FeedbackSteps.h)
// Under each step's line come, indented, what it sent off the device (analytics events, sounds,
// vibrations), what the phone's ad side did, the results shell dialogs reported and, while a level
// scene runs, the dialogs that opened or closed.
// Every step but "wait" then plays what it started to its end (transitions, dialog animations),
// for at most ScriptSettings::maxSettleSeconds of game time, in frames of 1/60 s.
// A script is parsed whole before it runs: an unknown step or bad arguments fail with the line.
// A step that cannot be done (a layout that does not build, no dialog to dismiss, a file that
// cannot be written) stops the run with a message, and so does every step after the game has
// ended (the director's end, as a quit button does it). Main thread.
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}
namespace kavren {
class DialogBase;
}

namespace host {

class DeviceLog;

struct ScriptStep {
    int line = 0;            // in the script's text, from 1
    std::string text;        // the line as written, trimmed
    std::string verb;
    std::string path;        // push, dialog, snapshot; kitdialog, shelldialog: the name; setting: the key
    std::string params;      // push, dialog: JSON object text or ""; setting: the value
    float x = 0, y = 0;      // tap
    float seconds = 0;       // wait
    int key = 0;             // key
    int number = 0;          // setlevel; clock: hours
    float factor = 0;        // pinch
};

struct Script {
    std::string name;
    std::vector<ScriptStep> steps;
};

// One kind of step as a person reads it: the verb, its arguments and what it does. The parser
// accepts exactly the verbs of stepKinds(), in this order in --help.
struct StepKind {
    const char* verb;
    const char* arguments;  // "X Y", "" for none
    const char* help;
};
const std::vector<StepKind>& stepKinds();

// The key codes a "key" step sends, with their names.
struct KeyCodeName {
    int code;
    const char* name;
};
const std::vector<KeyCodeName>& keyCodes();

// The built-in scripts; "default" pushes layout/demo_screen.xml, opens the test dialog,
// dismisses it and goes back.
constexpr const char* kDefaultScript = "default";
// Opens each kit dialog over the demo screen and writes kitdialogs/NAME.svg.
constexpr const char* kKitDialogsScript = "kitdialogs";
// Live events: "eventcheck" twice, then "eventactive" (host/LiveEventsCheck.h).
constexpr const char* kLiveEventsScript = "liveevents";
// Opens each shell dialog over the demo screen and writes shelldialogs/NAME.svg.
constexpr const char* kShellDialogsScript = "shelldialogs";
// The update notice the API stand-in sends when this script runs, on home: update/update.svg,
// then its store button and its news link, then update/home.svg.
constexpr const char* kUpdateScript = "update";
// The settings page, ten taps on "version", the easter egg: easteregg/easteregg.svg, then BACK.
constexpr const char* kEasterEggScript = "easteregg";
std::vector<std::string> builtInScriptNames();
// The text of a built-in script; "" for an unknown name.
std::string builtInScriptText(const std::string& name);

// The dialog drawn on top of the running scene that is not already going (the highest z order,
// the later added of equals), or null.
kavren::DialogBase* topDialog();
// What a loader that opened no play left on screen: "not opened", and the dialog it shows (the
// first on the running scene besides the transition layer).
std::string notOpenedNote();

// False, with `error` naming the line, for an unknown step or bad arguments.
bool parseScript(const std::string& name, const std::string& text, Script& script, std::string& error);
// A built-in name first, else a file read from `nameOrPath`.
bool loadScript(const std::string& nameOrPath, Script& script, std::string& error);

struct ScriptSettings {
    // The scene "back" opens when nothing is saved: a LayoutScene of this layout, else the scene
    // `freshHome` makes, else an empty LayoutScene.
    std::string homeLayout;
    std::string homeParams;
    std::function<engine::Scene*()> freshHome;
    float maxSettleSeconds = 10;
    // Pixel width of PNG snapshots; 0: the frame's width.
    int snapshotWidth = 0;
};

// The fresh home scene "back" opens when nothing is saved (autoreleased).
engine::Scene* makeHome(const ScriptSettings& settings);

// What the world looks like after a step, as printed.
struct StepReport {
    const ScriptStep* step = nullptr;
    int index = 0;           // from 1 (a plan's moves carry their plan's)
    std::string outcome;     // "scene pushed", "dialog shown", ...
    size_t stackSize = 0;    // saved scenes
    int dialogs = 0;         // dialogs in a running scene
    std::string screen;      // the running scene's layout, "(empty)" or its description
    std::string printed;     // the whole line
};

class ScriptRunner {
public:
    static constexpr const char* kTransition = "trans/trans_loading";

    ScriptRunner(std::ostream& out, ScriptSettings settings = {}) : _out(out), _settings(std::move(settings)) {}

    // Runs every step in order; false, with error(), at the first step that cannot be done.
    bool run(const Script& script);
    const std::string& error() const { return _error; }

    // Called after each step's line is printed.
    std::function<void(const StepReport&)> onStepDone;

private:
    // The outcome text; false with `_error` set.
    bool perform(const ScriptStep& step, std::string& outcome);
    // Frames until nothing started by a step is still moving; the game time taken.
    float settle();
    StepReport report(const ScriptStep& step, const std::string& label, const std::string& outcome) const;
    // What the notes compare with: taken before each step (and each move of a plan).
    void beginStep();
    // Prints, indented, what left the device and what happened since beginStep().
    void printNotes();
    // A plan's moves, each parsed as a script line, performed and printed as step INDEX.k.
    bool performPlan(const ScriptStep& step, int index, std::string& outcome);

    std::ostream& _out;
    ScriptSettings _settings;
    std::string _error;
    DeviceLog* _device = nullptr;
    int _index = 0;
    bool _levelBefore = false;
    std::vector<std::pair<const void*, std::string>> _dialogsBefore;
};

// Loads `nameOrPath` and runs it with `settings`, printing to `out`; false with `error`.
bool runScript(const std::string& nameOrPath, const ScriptSettings& settings, std::ostream& out, std::string& error);

}  // namespace host
