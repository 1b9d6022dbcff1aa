// The phone's start-up from the entry function and the launch hook to the start-up scene's
// hand-off, side by side: on a fresh data folder (the hand-off is the first level's loader) and
// on a returning one that has seen the tutorial (home replaces the start-up scene). The launch
// happens once per process, so each iteration launches in a child process of its own and reports
// the time it measured; the API address refuses at once, so no network time is counted and the
// first level comes from the packed copies.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Classes/HomeScene.h"
#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaAssetHandlers.h"
#include "host/AdStandIn.h"
#include "host/LevelSteps.h"
#include "host/PhoneStandIn.h"
#include "host/StartUp.h"

namespace {

// Launches on `folder` and plays frames to the hand-off; the seconds it took, or a negative
// number when it did not hand off. Runs in the child.
double launchToHandOff(const std::string& folder) {
    ::setenv("GAME_API_BASE_URL", "http://127.0.0.1:9/api/", 1);
    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(folder);
    files->setAssetRoots({GAME_RESOURCES_DIR});
    engine::installJavaAssetHandlers();
    host::installPhoneAnswers();
    host::installAdAnswers();
    auto* director = engine::Director::getInstance();
    const auto start = std::chrono::steady_clock::now();
    if (!host::bootApplication(1080, 2340)) return -1;
    for (int frames = 0; frames < 60 * 60; ++frames) {
        if (!host::levelLoaders().empty() || dynamic_cast<HomeScene*>(director->getRunningScene()))
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (engine::InFlight::count() > 0) {
            director->tick(0);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            --frames;
        } else {
            director->tick(1.0f / 60.0f);
        }
    }
    return -1;
}

// The child's measurement through a pipe; negative when the child failed.
double launchInChild(const std::string& folder) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::close(fds[0]);
        const double seconds = launchToHandOff(folder);
        (void)!::write(fds[1], &seconds, sizeof seconds);
        ::_exit(seconds < 0 ? 1 : 0);
    }
    ::close(fds[1]);
    double seconds = -1;
    if (::read(fds[0], &seconds, sizeof seconds) != static_cast<ssize_t>(sizeof seconds)) seconds = -1;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

std::string newFolder(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    const char* dir = ::mkdtemp(pattern.data());
    return dir ? std::string(dir) + "/" : std::string();
}

void BM_LaunchToHandOff(benchmark::State& state) {
    const bool returning = state.range(0) == 1;
    std::string folder;
    if (returning) {
        // A folder that has launched once and whose player has seen the tutorial.
        folder = newFolder("bench-launch-returning");
        if (folder.empty() || launchInChild(folder) < 0) {
            state.SkipWithError("the first launch did not hand off");
            return;
        }
        nlohmann::json preferences = nlohmann::json::object();
        if (std::ifstream in(folder + "preferences.json"); in) {
            preferences = nlohmann::json::parse(in, nullptr, false);
            if (!preferences.is_object()) preferences = nlohmann::json::object();
        }
        preferences["tutorialShown"] = true;
        std::ofstream(folder + "preferences.json") << preferences.dump();
    }
    for (auto _ : state) {
        const std::string used = returning ? folder : newFolder("bench-launch-fresh");
        const double seconds = used.empty() ? -1 : launchInChild(used);
        if (!returning && !used.empty()) std::filesystem::remove_all(used);
        if (seconds < 0) {
            state.SkipWithError("the start-up scene did not hand off");
            return;
        }
        state.SetIterationTime(seconds);
    }
    if (!folder.empty()) std::filesystem::remove_all(folder);
    state.SetLabel(returning ? "returning folder: home" : "fresh folder: the first level's loader");
}
BENCHMARK(BM_LaunchToHandOff)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
