/*
 * Turns the command line into an Options value, proves that the output folders take files, and
 * writes the help text. One table drives both parsing and help: parseOptions looks an argument up
 * by name and hands its value to the entry's take function, which checks it and stores it or
 * returns the reason for refusing. An empty string means success throughout. Parsing touches no
 * files; prepareFolders does that afterwards, on options already accepted.
 */
#include "host/Options.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Classes/AppConfig.h"
#include "Classes/GameApplication.h"
#include "Melvo/Classes/zkui/dialog/KitDialogs.h"
#include "host/AccountSteps.h"
#include "host/ChallengeSteps.h"
#include "host/LevelPlaySteps.h"
#include "host/RetentionSteps.h"
#include "host/Script.h"
#include "host/SpecialListSteps.h"
#include "host/Snapshot.h"
#include "host/SpecialOfferSteps.h"

namespace host {

namespace {

// Digits only, at most `max`; false for anything else (signs, spaces, fractions, overflow).
bool readWhole(const std::string& text, long max, long& value) {
    // The length is checked before the conversion: nine digits fit a long of 32 bits, so std::stol
    // cannot overflow, and the digit test leaves it nothing to throw on. Leading zeros pass, so
    // "007" reads as 7, while "0000000060" is refused for its ten characters.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stol(text);
    return value <= max;
}

// The long is narrowed to int after the range check, so the cast loses nothing.
std::string takeFrames(Options& o, const std::string& v) {
    long frames = 0;
    if (!readWhole(v, 1000000, frames)) return "--frames takes a whole number of frames from 0 to 1000000";
    o.frames = static_cast<int>(frames);
    return "";
}

std::string takeFrame(Options& o, const std::string& v) {
    const char* form = "--frame takes WIDTHxHEIGHT in pixels, digits only, each side from 1 to 10000, like 1080x2340";
    auto x = v.find('x');
    long w = 0, h = 0;
    // The text is split at the first x, and both halves must be whole numbers. "1080x2340" gives
    // 1080 and 2340; "1080x" fails on its empty half and "1080x2340x3" on the x left in the
    // second. Zero passes readWhole, hence the separate lower bounds.
    if (x == std::string::npos || !readWhole(v.substr(0, x), 10000, w) || !readWhole(v.substr(x + 1), 10000, h) ||
        w < 1 || h < 1)
        return form;
    // A frame within the pixel limits can still give a design that is too large, so the derived
    // size is checked as well, with the same function the game offers for it. The frame is stored
    // after this, and a refusal leaves the earlier size in place.
    const engine::Size design = GameApplication::designSizeFor(engine::Size(static_cast<float>(w), static_cast<float>(h)));
    const float dw = design.width, dh = design.height;
    if (dw > kMaxDesignSide || dh > kMaxDesignSide) {
        // The buffer is large enough because v has passed readWhole twice: at most nine digits a
        // side and the x make 19 characters.
        char why[200];
        std::snprintf(why, sizeof why, "--frame %s gives a design of %.0fx%.0f; each design side must be at most %.0f",
                      v.c_str(), dw, dh, kMaxDesignSide);
        return why;
    }
    o.frameWidth = static_cast<float>(w);
    o.frameHeight = static_cast<float>(h);
    return "";
}

// The verdict and its reason come from baseUrlRefusal, so a URL it turns down is reported at
// start-up rather than at the first request.
std::string takeApi(Options& o, const std::string& v) {
    std::string why = baseUrlRefusal(v);
    if (!why.empty()) return "--api " + v + " would be refused by the game's client: " + why;
    o.api = v;
    return "";
}

// The ending decides the picture's format, so an unknown one is refused here instead of after the
// whole run.
std::string takeSnapshot(Options& o, const std::string& v) {
    if (snapshotFormat(v) == SnapshotFormat::Unknown) return "--snapshot takes a file name ending in .svg or .png";
    o.snapshot = v;
    return "";
}

std::string takeSnapshotWidth(Options& o, const std::string& v) {
    long w = 0;
    // Zero is refused because Options keeps it for "use the frame's width"; leaving the option out
    // is the way to ask for that.
    if (!readWhole(v, 16384, w) || w < 1) return "--snapshot-width takes a number of pixels from 1 to 16384";
    o.snapshotWidth = static_cast<int>(w);
    return "";
}

// Shared by the options that are stored as plain text; the member pointer says which field to
// fill. Refusing an empty value lets the rest of the code read an empty field as "not given", as
// the --params check in parseOptions does.
std::string takeText(std::string Options::*field, const char* name, Options& o, const std::string& v) {
    if (v.empty()) return std::string(name) + " needs a value that is not empty";
    o.*field = v;
    return "";
}

// A folder that exists (made when missing) and takes a new file.
std::string writableFolder(const std::filesystem::path& folder, const char* what) {
    // What counts is whether the folder is there afterwards, since create_directories also returns
    // false for a folder that already existed.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec))
        return std::string(what) + " folder " + folder.string() + " cannot be made" +
               (ec ? ": " + ec.message() : std::string());
    // The process id in the name keeps two hosts that share a folder from removing each other's
    // probe.
    std::filesystem::path probe = folder / (".game-host-probe-" + std::to_string(::getpid()));
    // The stream is a temporary that closes at the end of this statement, so the file is no longer
    // open when it is removed. A failed removal is ignored: the answer is already known.
    bool written = static_cast<bool>(std::ofstream(probe) << "probe");
    std::filesystem::remove(probe, ec);
    if (!written) return std::string(what) + " folder " + folder.string() + " cannot be written";
    return "";
}

}  // namespace

// Built on the first call and kept for the life of the process, so references into it stay valid.
// A new entry is parsed and listed in the help without further changes; its take function must
// return an empty string on success.
const std::vector<OptionKind>& optionKinds() {
    static const std::vector<OptionKind> kinds = {
        {"--data", "DIR", "the writable folder of the game (made when missing; default ./game-data)",
         [](Options& o, const std::string& v) { return takeText(&Options::dataDir, "--data", o, v); }},
        {"--frame", "WxH", "the phone's frame in pixels (default 1080x2340)", takeFrame},
        {"--frames", "N", "frames of 1/60 s played after the script (0 to 1000000, default 60)", takeFrames},
        {"--layout", "FILE", "shows one layout file (an asset name such as layout/demo_screen.xml, or a file)",
         [](Options& o, const std::string& v) { return takeText(&Options::layout, "--layout", o, v); }},
        {"--params", "JSON", "the layout's parameters, a JSON object (with --layout)",
         [](Options& o, const std::string& v) { return takeText(&Options::params, "--params", o, v); }},
        {"--script", "NAME|FILE", "runs player steps after start-up: a built-in script or a script file",
         [](Options& o, const std::string& v) { return takeText(&Options::script, "--script", o, v); }},
        {"--snapshot", "FILE.svg|FILE.png", "writes a picture of the final screen (its folder is made at start)",
         takeSnapshot},
        {"--snapshot-width", "N", "the pixel width of PNG pictures (default: the frame's width)", takeSnapshotWidth},
        {"--api", "URL", "the API server's base URL ending \"/api/\" (https, or http on a loopback host); without it "
                         "a local stand-in starts on 127.0.0.1 and keeps its accounts in the data folder",
         takeApi},
    };
    return kinds;
}

// Fields are filled as the arguments are read, so after Refused or Help the options may be partly
// set and are not meant to be run. An option given twice keeps its last value.
ParseOutcome parseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    const auto& kinds = optionKinds();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Help ends the parsing at once, and later arguments are not looked at; a bad argument
        // before it is refused first. Directly after an option, "--help" is taken as that option's
        // value.
        if (a == "--help" || a == "-h") return ParseOutcome::Help;
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const OptionKind& k) { return a == k.name; });
        if (kind == kinds.end()) {
            error = "unknown argument " + a + " (game-host --help lists the options)";
            return ParseOutcome::Refused;
        }
        if (i + 1 >= argc) {
            error = a + " needs a value: " + a + " " + kind->value;
            return ParseOutcome::Refused;
        }
        // The increment consumes the value, so the loop goes on at the next option: for "--frames
        // 120 --api URL" i moves from 1 to 2 here, and the loop resumes at 3.
        error = kind->take(options, argv[++i]);
        if (!error.empty()) return ParseOutcome::Refused;
    }
    // Checked after the loop, so the two options may come in either order.
    if (!options.params.empty() && options.layout.empty()) {
        error = "--params needs --layout";
        return ParseOutcome::Refused;
    }
    return ParseOutcome::Run;
}

// The snapshot folder is tried after the data folder has passed, so error holds the first failure.
// Folders made before a failure stay.
bool prepareFolders(const Options& options, std::string& error) {
    error = writableFolder(options.dataDir, "--data");
    if (error.empty() && !options.snapshot.empty()) {
        // For "out/final.png" the folder is "out"; a bare "final.png" has an empty parent, which
        // stands for the working folder.
        std::filesystem::path parent = std::filesystem::path(options.snapshot).parent_path();
        error = writableFolder(parent.empty() ? std::filesystem::path(".") : parent, "--snapshot");
    }
    return error.empty();
}

// Put together from the live tables, so options, scripts, steps, dialog names and key codes match
// what the host accepts. The script descriptions are the exception: they are written out below.
std::string helpText() {
    std::string text =
        "usage: game-host [OPTION VALUE]...\n"
        "Boots the game headless, runs an optional script of player steps, plays --frames frames and prints\n"
        "the scene tree. A refused argument exits with 2 and its reason; a failed step or write exits with 1.\n"
        "\noptions:\n";
    for (const OptionKind& kind : optionKinds())
        text += "  " + std::string(kind.name) + " " + kind.value + "\n      " + kind.help + "\n";
    text += "  --help\n      this text\n";

    text += "\nbuilt-in scripts (--script NAME):\n";
    // A script without a matching description is still listed, by its name alone, so a new
    // built-in script needs a line here to be explained.
    for (const std::string& name : builtInScriptNames()) {
        text += "  " + name;
        if (name == kDefaultScript) text += ": pushes layout/demo_screen.xml, opens and dismisses a dialog, goes back";
        if (name == kKitDialogsScript) text += ": opens each kit dialog and writes kitdialogs/NAME.svg";
        if (name == kPlayLevelScript)
            text += ": plays the current level to its end through touches (on fresh data the first, with its tutorial), "
                    "into the level-complete dialog";
        if (name == kChestScript)
            text += ": wins three levels on fresh data, takes the chest, opens the shop and takes its free card";
        if (name == kUpdateScript)
            text += ": the API stand-in sends an update notice; it shows on home, its store button and link are pressed";
        if (name == kEasterEggScript) text += ": opens the settings, taps \"version\" ten times, the easter egg shows";
        if (name == kSpecialScript)
            text += ": (on a data folder after --script chest) the special list, its tabs, a puzzle from a card played, "
                    "left through pause, started again and played to its end";
        if (name == kChallengeScript)
            text += ": (on a data folder where the tutorial was seen) from the unlock level home counts a challenge's "
                    "72 hours down; past them a won level's home button ends the run and the next one waits; the challenge "
                    "screen follows the waiting board to its start and opens the intro and the rules page";
        if (name == kCloudCopyScript)
            text += ": signs in with Google while the API stand-in holds another device's copy; home shows its level";
        if (name == kOfferScript)
            text += ": on a data folder after chest, three more wins bring the special offer; its puzzle is played "
                    "through to the done dialog and the next level";
        if (name == kOfferSkipScript)
            text += ": on a data folder after chest, three more wins bring the special offer, which is skipped";
        if (name == kDeeplinkScript)
            text += ": the app opened by a bonus link before home; home pays its coins, the same link again shows the "
                    "claimed notice";
        if (name == kRateScript)
            text += ": the first level won with \"rate_interval\" \"1\"; the rate dialog takes four stars and a comment";
        text += "\n";
    }

    text += "\nscript steps (one a line; blank lines and lines starting with # are skipped):\n";
    for (const StepKind& kind : stepKinds()) {
        // An empty arguments string drops the blank after the verb. The pointer is dereferenced,
        // so a step without arguments needs "" and not null.
        std::string head = std::string(kind.verb) + (*kind.arguments ? " " + std::string(kind.arguments) : "");
        text += "  " + head + "\n      " + kind.help + "\n";
    }
    text += "  kit dialog names:";
    for (const std::string& name : zkui::kitDialogNames()) text += " " + name;
    text += "\n  key codes:";
    bool first = true;
    for (const KeyCodeName& key : keyCodes()) {
        text += (first ? " " : ", ") + std::to_string(key.code) + " = " + key.name;
        first = false;
    }
    text += "\n";

    text +=
        "\nwhere files go:\n"
        "  snapshots (--snapshot and the snapshot step) are written to the named file, relative to the\n"
        "  working folder (scripts/run keeps the caller's), folders made as needed; the kitdialogs script\n"
        "  writes kitdialogs/NAME.svg there. The game's own files (preferences, account, the local API\n"
        "  stand-in's accounts) go to the --data folder.\n";
    return text;
}

}  // namespace host
