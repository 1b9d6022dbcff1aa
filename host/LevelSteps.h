#pragma once
// The host's script steps for levels:
//   setlevel N   the player's current level becomes level N (1 = the first level; stored 0-based)
//   level        finds the current level's puzzle in the level list and loads its package,
//                printing the result, where the package came from (packed, cache or download),
//                and its stages and items
//   play         adds a level loader for the current level to the running scene, waits for the
//                list and the package and plays 3.5 s: the level scene opens (its stage, items,
//                goal slots, hearts and tutorial step printed) or the loader's error dialog shows
//   startlevel   play, unless a level scene runs already (the start-up opened the first level)
// The built-in script "play" opens the first level.
// The built-in script "levels" walks each road: a packed level, a downloaded one, the same one
// again from the cache, and a level beyond the list. Main thread; waits in real time (with
// frames of no game time) for the network and the IO queue.
#include <string>
#include <vector>

class GameLoader;
namespace engine {
class Scene;
}

namespace host {

constexpr const char* kLevelsScript = "levels";
std::string levelsScriptText();
constexpr const char* kPlayScript = "play";
std::string playScriptText();

// Whether `verb` is one of these steps; `parseLevelStep` then reads its arguments into `number`
// ("" on success, else what is wrong).
bool isLevelStep(const std::string& verb);
std::string parseLevelStep(const std::string& verb, const std::string& rest, int& number);
// False with `error` when the step cannot be done.
bool performLevelStep(const std::string& verb, int number, std::string& outcome, std::string& error);

// Waits for `loader` (in a scene already) as play does: "level N: opened at ..." (N = `level` + 1)
// when a level scene other than `before` opened, else the dialog the loader showed. False with
// `error` after 30 s.
bool awaitLevelLoader(GameLoader* loader, engine::Scene* before, int level, std::string& outcome, std::string& error);
// The level loaders on the running scene and on the incoming scene of a running transition.
std::vector<GameLoader*> levelLoaders();

}  // namespace host
