#pragma once
// The host's command line: every option with the form of its value and what it does, read whole
// and checked before anything runs, so that a refusal names its reason and nothing has started.
// The help text is made from the same tables the host runs on: these options, the built-in
// scripts and the script steps with their key codes.
#include <functional>
#include <string>
#include <vector>

namespace host {

struct Options {
    float frameWidth = 1080, frameHeight = 2340;
    std::string dataDir = "./game-data";
    int frames = 60;
    std::string layout;     // one layout file to show
    std::string params;     // its parameters, a JSON object
    std::string snapshot;   // picture of the screen at the end, .svg or .png
    int snapshotWidth = 0;  // pixel width of PNG pictures; 0: the frame's
    std::string script;     // a built-in script name or a script file
    std::string api;        // the API server's base URL; empty: start the local stand-in
};

struct OptionKind {
    const char* name;   // "--frames"
    const char* value;  // "N"
    const char* help;
    // "" when `value` is taken, else why not.
    std::function<std::string(Options& options, const std::string& value)> take;
};
// Every option but --help, in the order the help lists them.
const std::vector<OptionKind>& optionKinds();

enum class ParseOutcome { Run, Help, Refused };
// Reads the arguments; Refused with `error` for an unknown option, a missing or bad value, or
// options that do not go together.
ParseOutcome parseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// The largest design side a frame may give (GameApplication::designSizeFor).
constexpr float kMaxDesignSide = 10000;

// Makes the data folder and the final snapshot's folder and checks that both take files; false,
// with `error`, when one cannot be made or written.
bool prepareFolders(const Options& options, std::string& error);

// Usage, every option, the built-in scripts, the steps with the key codes, and where files go.
std::string helpText();

}  // namespace host
