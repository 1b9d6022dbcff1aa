// The headless host: boots the engine layer as the phone would, runs frames and prints what the
// running scene holds.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "Classes/AccountStore.h"
#include "Classes/GameLinks.h"
#include "Classes/GameProps.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaAssetHandlers.h"
#include "engine/platform/TaskPool.h"
#include "engine/scene/Scene.h"
#include "framework/analytics/ZKStats.h"
#include "framework/strings/StringTables.h"
#include "host/ApiServer.h"
#include "host/LayoutScene.h"
#include "host/LevelPreviewScene.h"
#include "host/LayoutScreen.h"
#include "host/PhoneStandIn.h"
#include "host/SceneTree.h"
#include "host/Script.h"
#include "host/Snapshot.h"

namespace {

struct Options {
    float frameWidth = 1080, frameHeight = 2340;
    std::string dataDir = "./game-data";
    int frames = 60;
    std::string layout;    // one layout file to show
    std::string params;    // its parameters, a JSON object
    std::string snapshot;  // picture of the screen at the end, .svg or .png
    int snapshotWidth = 0; // pixel width of PNG pictures; 0: the frame's
    std::string script;    // a built-in script name or a script file
    std::string api;       // the API server's base URL; empty: start the local stand-in
};

void usage() {
    std::puts("usage: game-host [--data DIR] [--frame WxH] [--frames N] [--layout FILE [--params JSON]]\n"
              "                [--script NAME|FILE] [--snapshot FILE.svg|FILE.png] [--snapshot-width N] [--api URL]\n"
              "  --api names the API server (base URL ending \"/api/\"); without it a local stand-in\n"
              "    is started on 127.0.0.1\n"
              "  --script runs player steps after start-up, one line each, printing one line per step:\n"
              "    push LAYOUT [JSON] | back | dialog [LAYOUT [JSON]] | kitdialog NAME | shelldialog NAME |\n"
              "    dismiss | wait SECONDS | tap X Y |\n"
              "    key CODE | snapshot FILE.svg|FILE.png   (\"default\" pushes layout/demo_screen.xml, opens\n"
              "    and dismisses a test dialog, goes back; \"kitdialogs\" and \"shelldialogs\" picture each\n"
              "    dialog); events, sounds and vibrations are printed under each step; --snapshot still\n"
              "    writes the final screen\n"
              "    eventcheck | eventactive   (live events; \"liveevents\" runs them)\n"
              "    setlevel N | level   (levels, N = 1 the first; \"levels\" walks packed, download, cache\n"
              "    and beyond the list)\n"
              "  --snapshot-width sets the pixel width of PNG pictures (default: the frame's width)");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) { std::fprintf(stderr, "game-host: %s needs a value\n", name); return nullptr; }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") { usage(); std::exit(0); }
        else if (a == "--data") { auto* v = value("--data"); if (!v) return false; o.dataDir = v; }
        else if (a == "--layout") { auto* v = value("--layout"); if (!v) return false; o.layout = v; }
        else if (a == "--params") { auto* v = value("--params"); if (!v) return false; o.params = v; }
        else if (a == "--script") { auto* v = value("--script"); if (!v) return false; o.script = v; }
        else if (a == "--api") { auto* v = value("--api"); if (!v) return false; o.api = v; }
        else if (a == "--snapshot") {
            auto* v = value("--snapshot");
            if (!v) return false;
            if (host::snapshotFormat(v) == host::SnapshotFormat::Unknown) {
                std::fprintf(stderr, "game-host: --snapshot takes a file name ending in .svg or .png\n");
                return false;
            }
            o.snapshot = v;
        } else if (a == "--snapshot-width") {
            auto* v = value("--snapshot-width");
            char* end = nullptr;
            long w = v ? std::strtol(v, &end, 10) : 0;
            if (!v || *end != '\0' || w < 1 || w > 16384) {
                std::fprintf(stderr, "game-host: --snapshot-width takes a number of pixels from 1 to 16384\n");
                return false;
            }
            o.snapshotWidth = static_cast<int>(w);
        }
        else if (a == "--frames") { auto* v = value("--frames"); if (!v) return false; o.frames = std::atoi(v); }
        else if (a == "--frame") {
            auto* v = value("--frame");
            if (!v || std::sscanf(v, "%fx%f", &o.frameWidth, &o.frameHeight) != 2 || o.frameWidth <= 0 || o.frameHeight <= 0) {
                std::fprintf(stderr, "game-host: --frame takes WIDTHxHEIGHT\n");
                return false;
            }
        } else { std::fprintf(stderr, "game-host: unknown argument %s\n", a.c_str()); usage(); return false; }
    }
    return true;
}

// The account every request carries: read from the data folder or registered anonymously.
// Waits in real time for the answer, with frames of zero game time; a failure is printed and
// play goes on as a guest without a token, as offline on the phone.
void signInAtStart() {
    auto answer = std::make_shared<int>(-1);  // outlives a wait that gives up
    AccountStore::shared()->signInAnonymously([answer](bool ok) { *answer = ok ? 1 : 0; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (*answer < 0 && std::chrono::steady_clock::now() < deadline) {
        engine::Director::getInstance()->tick(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (*answer == 1) std::printf("account %d signed in\n", AccountStore::shared()->getAccountId());
    else std::printf("account: anonymous sign-in failed, playing as a guest\n");
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) return 2;
    installGameLinks();
    if (!opt.params.empty() && opt.layout.empty()) {
        std::fprintf(stderr, "game-host: --params needs --layout\n");
        return 2;
    }

    // Before anything reads the API base address: it is fixed at its first use.
    host::ApiServer apiServer;
    // Live events: the stand-in announces the package make_event_package wrote at build time.
    {
        std::ifstream package(GAME_EVENT_PACKAGE, std::ios::binary);
        if (package) apiServer.setEventPackage("Summer Garden", std::string(std::istreambuf_iterator<char>(package), {}));
    }
    if (opt.api.empty()) {
        if (!apiServer.start()) {
            std::fprintf(stderr, "game-host: cannot start the local API server\n");
            return 1;
        }
        opt.api = apiServer.baseUrl();
    }
    ::setenv("GAME_API_BASE_URL", opt.api.c_str(), 1);
    std::printf("api %s%s\n", opt.api.c_str(), apiServer.port() > 0 ? " (local stand-in)" : "");

    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);
    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(std::filesystem::absolute(opt.dataDir).string());
    files->setAssetRoots({GAME_RESOURCES_DIR});
    engine::installJavaAssetHandlers();
    host::installPhoneAnswers();
    host::installLevelPreview();
    // What the app shell's launch does for texts, until it exists: the string tables of the
    // player's language (English when none is supported yet).
    kavren::loadStrings();

    auto* director = engine::Director::getInstance();
    auto* view = director->getOpenGLView();
    view->setFrameSize(opt.frameWidth, opt.frameHeight);
    float r = opt.frameWidth / opt.frameHeight;
    if (r < 0.5622189f)
        view->setDesignResolutionSize(750, 750 / r, engine::ResolutionPolicy::SHOW_ALL);
    else
        view->setDesignResolutionSize(1334 * r, 1334, engine::ResolutionPolicy::SHOW_ALL);
    auto size = director->getVisibleSize();
    const int pixelWidth = opt.snapshotWidth > 0 ? opt.snapshotWidth : static_cast<int>(std::lround(opt.frameWidth));
    std::printf("frame %.0fx%.0f px, design %.1fx%.1f\n", opt.frameWidth, opt.frameHeight, size.width, size.height);

    // A stateful scene, so that a script's scenes can come back to it.
    auto* scene = host::LayoutScene::createEmpty();
    director->runWithScene(scene);
    director->tick(0);
    // As the app's launch does: analytics first (the own event engine loads its files), then sign-in.
    kavren::ZKStats::linkToStats();
    Stats::onAppLaunch();
    // The progress store listens to coins and account changes, as the app's launch will make it.
    setUpDefaultPropStore();
    UserData::shared()->initialize();
    signInAtStart();
    int rc = 0;
    if (!opt.layout.empty()) {
        host::LayoutScreen screen = scene->showLayout(opt.layout, opt.params);
        if (!screen.ok()) {
            std::fprintf(stderr, "game-host: %s\n", screen.error.c_str());
            engine::TaskPool::getInstance()->shutdown();
            return 1;
        }
        std::printf("layout %s built\n", opt.layout.c_str());
    }
    if (!opt.script.empty()) {
        std::string error;
        if (!host::runScript(opt.script, {.homeLayout = opt.layout, .homeParams = opt.params, .snapshotWidth = pixelWidth}, std::cout, error)) {
            std::fprintf(stderr, "game-host: %s\n", error.c_str());
            engine::TaskPool::getInstance()->shutdown();
            return 1;
        }
    }
    for (int i = 0; i < opt.frames && !director->isEnded(); ++i) director->tick(1.0f / 60.0f);
    std::printf("after %d frames:\n%s", opt.frames, host::describeTree(director->getRunningScene()).c_str());
    for (const auto& line : apiServer.takeLog()) std::printf("api: %s\n", line.c_str());
    if (!opt.snapshot.empty()) {
        if (host::writeSnapshot(director->getRunningScene(), size.width, size.height, opt.snapshot, pixelWidth)) {
            std::printf("snapshot written to %s\n", opt.snapshot.c_str());
        } else {
            std::fprintf(stderr, "game-host: cannot write %s\n", opt.snapshot.c_str());
            rc = 1;
        }
    }
    engine::TaskPool::getInstance()->shutdown();
    return rc;
}
