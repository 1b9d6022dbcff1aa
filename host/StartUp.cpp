/*
 * Drives the game from launch to the scene where a script begins, by ticking the director in fixed
 * frames and settling outstanding work in real time between them. The calls go in order: boot,
 * wait for the hand-off, then leave for home if the script wants that start. They share no state
 * of their own; each reads the director's running scene afresh.
 */
#include "host/StartUp.h"

#include <chrono>
#include <ostream>

#include "Classes/GameLoader.h"
#include "Classes/GameScene.h"
#include "Classes/SplashScene.h"
#include "Classes/UserData.h"
#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/platform/Application.h"
#include "engine/scene/Transition.h"
#include "framework/scene/SceneNavigation.h"
#include "host/LevelSteps.h"
#include "host/RealTimeWait.h"
#include "host/Script.h"
#include "natives/AppEntry.h"

namespace host {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMaxStartSeconds = 60;

// True while a next scene is queued or a transition is itself the running scene; in both cases the
// running scene is not yet the final one.
bool changingScene() {
    auto* director = engine::Director::getInstance();
    return director->getNextScene() || dynamic_cast<engine::TransitionScene*>(director->getRunningScene());
}

std::string sceneName(const engine::Scene* scene) { return scene ? scene->getDescription() : "no scene"; }

}  // namespace

// The entry call must come first, as it makes the application that is then launched.
bool bootApplication(float frameWidth, float frameHeight) {
    androidAppInit(nullptr);
    engine::Application* app = engine::Application::getInstance();
    return app && app->launch(frameWidth, frameHeight);
}

bool awaitHandOff(std::ostream& out, std::string& where, std::string& error) {
    auto* director = engine::Director::getInstance();
    // Only ticks add to this count, about 3600 of them at most; real-time waits use up none of the
    // limit.
    for (float played = 0; played < kMaxStartSeconds; played += kFrame) {
        // Settling before the tick keeps timers from running ahead of pending answers; a failed
        // settle goes to the error return below.
        if (engine::InFlight::count() > 0 && !settleInRealTime(out)) break;
        engine::Scene* running = director->getRunningScene();
        const bool starting = !running || dynamic_cast<SplashScene*>(running) || changingScene();
        if (!starting) {
            settleInRealTime(out);
            where = "the start-up scene handed off to " + sceneName(director->getRunningScene());
            return true;
        }
        // Looked for only while still starting, because a loader can open over the start-up scene
        // without replacing it.
        const std::vector<GameLoader*> loaders = levelLoaders();
        if (!loaders.empty()) {
            std::string opened;
            // On failure the error is the loader's own, not the time-limit text below.
            if (!awaitLevelLoader(loaders.front(), running, UserData::shared()->getCurrentLevel(), opened, error))
                return false;
            settleInRealTime(out);
            where = "the start-up scene handed off to the level loader: " + opened;
            return true;
        }
        director->tick(kFrame);
    }
    error = "the start-up scene did not hand off within " + std::to_string(static_cast<int>(kMaxStartSeconds)) +
            " s of game time (running: " + sceneName(director->getRunningScene()) + ")";
    return false;
}

// Exact match: a path to a script file that merely contains the name starts from home.
ScriptStart scriptStartOf(const std::string& nameOrPath) {
    return nameOrPath == kStartUpScript ? ScriptStart::HandOff : ScriptStart::Home;
}

std::string startUpScriptText() {
    return "# The start-up's road: on fresh data the first level the start-up opened, on the same data\n"
           "# again the next level from home; then home with its settings and language.\n"
           "startlevel\n"
           "tutorial\n"
           "press btn_pause\n"
           "snapshot startup/pause.svg\n"
           "press btn_continue\n"
           "clearlevel\n"
           "press btn_home\n"
           "wait 2\n"
           "snapshot startup/home.svg\n"
           "press btn_setting\n"
           "snapshot startup/settings.svg\n"
           "press btn_language\n"
           "snapshot startup/language.svg\n"
           "dismiss\n"
           "dismiss\n";
}

bool leaveForHome(const ScriptSettings& settings, std::ostream& out, std::string& error) {
    auto* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    // Already at a scene that is neither the splash nor a level, so nothing is popped or printed.
    if (running && !dynamic_cast<SplashScene*>(running) && !GameScene::getCurrent()) return true;
    // The name is taken before the pop, which may destroy the scene.
    const std::string left = sceneName(running);
    if (!kavren::popSceneWithAnim(ScriptRunner::kTransition, [&settings] { return makeHome(settings); })) {
        error = "no home scene could be made";
        return false;
    }
    // Reaching the limit is not an error: the script then begins with whatever scene is running.
    for (float played = 0; changingScene() && played < settings.maxSettleSeconds; played += kFrame) director->tick(kFrame);
    settleInRealTime(out);
    out << "start-up: " << left << " left for home; the script begins at " << sceneName(director->getRunningScene())
        << '\n';
    return true;
}

}  // namespace host
