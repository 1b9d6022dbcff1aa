#pragma once
// The phone's start-up as the host plays it, and where a script's first step finds the game.
// The entry function makes the application; the engine's side asks it for the GL attributes,
// gives the view the phone's frame and calls the launch hook, which runs the start-up scene.
// Frames then run until that scene has handed off (home replaced it, or the first level's loader
// opened the level or showed why not). Whenever work is on its way (textures, requests,
// downloads) game time stands and the host waits in real time, so a run always takes the same
// road: the sign-in and its follow-ups answer before the start's timer fires. Main thread.
#include <iosfwd>
#include <string>

#include "host/Script.h"

namespace host {

// The entry function and the engine's start on a frame of these pixels; false when no application
// was made or its launch failed.
bool bootApplication(float frameWidth, float frameHeight);

// Plays the start-up scene to its hand-off and then until nothing is on its way; `where` says
// where it went. False, with `error`, when it did not hand off within a minute of game time.
// `out` gets the notices of long waits.
bool awaitHandOff(std::ostream& out, std::string& where, std::string& error);

// Where a script's first step finds the game. Home: what the start-up left running, unless it is
// a home scene already (a new player's first level, a loader's dialog over the start-up scene),
// is left for `makeHome`'s scene as the step "back" leaves a scene with nothing saved. HandOff:
// as the start-up scene's hand-off left it, for scripts that play the start-up's own road.
enum class ScriptStart { Home, HandOff };
// HandOff for the built-in scripts that play the start-up's road; Home for every other script.
ScriptStart scriptStartOf(const std::string& nameOrPath);

// The built-in script of the start-up's road, begun as the hand-off left the game: on fresh data
// the first level (its tutorial, a pause, every goal, the level-complete dialog) and home with
// its settings and language pages; on the same data again the next level from home and back.
// Snapshots of the pause, home, settings and language go to startup/.
constexpr const char* kStartUpScript = "startup";
std::string startUpScriptText();
// The Home start: false, with `error`, when no home scene could be made.
bool leaveForHome(const ScriptSettings& settings, std::ostream& out, std::string& error);

}  // namespace host
