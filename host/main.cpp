// The headless host: starts the game as the phone does (or shows one layout), runs a script and
// frames, and prints what the running scene holds.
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

#include "Classes/AccountStore.h"
#include "Classes/GameApplication.h"
#include "Classes/GameLinks.h"
#include "Classes/HomeScene.h"
#include "Classes/GameProps.h"
#include "Classes/IapManager.h"
#include "Classes/Stats.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "engine/base/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaAssetHandlers.h"
#include "engine/platform/TaskPool.h"
#include "engine/scene/Scene.h"
#include "framework/analytics/ZKStats.h"
#include "framework/base/Kavren.h"
#include "framework/net/NetworkUtils.h"
#include "framework/strings/StringTables.h"
#include "host/AdStandIn.h"
#include "host/AccountSteps.h"
#include "host/ApiServer.h"
#include "host/FeedbackSteps.h"
#include "host/LayoutScene.h"
#include "host/LayoutScreen.h"
#include "host/Options.h"
#include "host/PhoneStandIn.h"
#include "host/RealTimeWait.h"
#include "host/RetentionSteps.h"
#include "host/SceneTree.h"
#include "host/Script.h"
#include "host/Snapshot.h"
#include "host/StartUp.h"
#include "natives/NativeCallbacks.h"

namespace {

// The account every request carries, for a layout shown without the app's start-up: read from
// the data folder or registered anonymously. Waits in real time for the answer, with frames of
// zero game time; a failure is printed and the layout shows as a guest's, as offline on the phone.
// A token kept from an earlier run is checked with one request first, so that a server that no
// longer knows it says so now (the account store then registers anew).
void printAccount() {
    auto* store = AccountStore::shared();
    if (!store->getToken().empty()) std::printf("account %d signed in\n", store->getAccountId());
    else std::printf("account: anonymous sign-in failed, playing as a guest\n");
}

bool answered(std::shared_ptr<int> answer) {
    return host::waitInRealTime([answer] { return *answer >= 0; }, std::chrono::seconds(30), std::cout);
}

void signInAtStart() {
    auto* store = AccountStore::shared();
    if (!store->getToken().empty()) {
        auto checked = std::make_shared<int>(-1);
        kavren::NetworkUtils::GET("accountData/v2", [checked](bool ok, const std::string&) { *checked = ok; });
        answered(checked);
    }
    auto answer = std::make_shared<int>(-1);  // outlives a wait that gives up
    store->signInAnonymously([answer](bool ok) { *answer = ok ? 1 : 0; });
    answered(answer);
    printAccount();
}

// A layout shown alone: the services its screens read, without the start-up scene, on a stateful
// scene so that a script's scenes can come back to it.
host::LayoutScene* startForLayout(const host::Options& opt) {
    kavren::loadStrings();
    IapManager::shared();
    auto* view = engine::Director::getInstance()->getOpenGLView();
    view->setFrameSize(opt.frameWidth, opt.frameHeight);
    const engine::Size design = GameApplication::designSizeFor(view->getFrameSize());
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
    auto* scene = host::LayoutScene::createEmpty();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->tick(0);
    kavren::ZKStats::linkToStats();
    Stats::onAppLaunch();
    setUpDefaultPropStore();
    TaskManager::shared()->initialize();
    UserData::shared()->initialize();
    signInAtStart();
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    host::Options opt;
    std::string refusal;
    switch (host::parseOptions(argc, argv, opt, refusal)) {
        case host::ParseOutcome::Help: std::fputs(host::helpText().c_str(), stdout); return 0;
        case host::ParseOutcome::Refused: std::fprintf(stderr, "game-host: %s\n", refusal.c_str()); return 2;
        case host::ParseOutcome::Run: break;
    }
    if (!host::prepareFolders(opt, refusal)) {
        std::fprintf(stderr, "game-host: %s\n", refusal.c_str());
        return 2;
    }
    installGameLinks();
    const std::string dataDir = std::filesystem::absolute(opt.dataDir).lexically_normal().string();

    // Before anything reads the API base address: it is fixed at its first use.
    host::ApiServer apiServer;
    // Live events: the stand-in announces the package make_event_package wrote at build time.
    {
        std::ifstream package(GAME_EVENT_PACKAGE, std::ios::binary);
        if (package) apiServer.setEventPackage("Summer Garden", std::string(std::istreambuf_iterator<char>(package), {}));
    }
    // The update notice: only its own script gets a message (a modal notice would block the rest).
    if (opt.script == host::kUpdateScript) apiServer.setUpdateMessage(host::ApiServer::threeButtonUpdateMessage());
    // The account copy of another device: only its own script gets it.
    if (opt.script == host::kCloudCopyScript)
        apiServer.setProviderCloudCopy(host::cloudCopyPayload(), host::cloudCopyAchievements());
    if (opt.api.empty()) {
        if (!apiServer.start((std::filesystem::path(dataDir) / host::ApiServer::kAccountsFile).string())) {
            std::fprintf(stderr, "game-host: cannot start the local API server\n");
            return 1;
        }
        opt.api = apiServer.baseUrl();
    }
    ::setenv("GAME_API_BASE_URL", opt.api.c_str(), 1);
    // The feedback form's outside services, before anything reads their addresses.
    if (!host::startFeedbackServices()) {
        std::fprintf(stderr, "game-host: cannot start the local feedback services\n");
        return 1;
    }
    std::printf("api %s%s\n", opt.api.c_str(), apiServer.port() > 0 ? " (local stand-in)" : "");

    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(dataDir);
    files->setAssetRoots({GAME_RESOURCES_DIR});
    engine::installJavaAssetHandlers();
    host::installPhoneAnswers();
    host::installAdAnswers();
    host::installPicturePicker();
    AccountStore::shared()->onSessionRejected = [](int id) {
        std::printf("account %d: the server rejected its session token; signing in anew\n", id);
    };

    // Without a layout, the phone's start-up: the entry function, the GL attributes, the frame on
    // the view, the launch hook, then the start-up scene up to its hand-off.
    auto* director = engine::Director::getInstance();
    host::LayoutScene* layoutScene = nullptr;
    if (!opt.layout.empty()) {
        layoutScene = startForLayout(opt);
    } else if (!host::bootApplication(opt.frameWidth, opt.frameHeight)) {
        std::fprintf(stderr, "game-host: the application did not launch\n");
        engine::TaskPool::getInstance()->shutdown();
        return 1;
    }
    // The campaign link the deeplink script's app was opened with, before home is on screen.
    if (layoutScene == nullptr && opt.script == host::kDeeplinkScript) melvo::natives::openUrl(host::kDeeplinkUrl);
    auto size = director->getVisibleSize();
    const int pixelWidth = opt.snapshotWidth > 0 ? opt.snapshotWidth : static_cast<int>(std::lround(opt.frameWidth));
    std::printf("frame %.0fx%.0f px, design %.1fx%.1f\n", opt.frameWidth, opt.frameHeight, size.width, size.height);
    host::ScriptSettings settings;
    settings.homeLayout = opt.layout;
    settings.homeParams = opt.params;
    settings.snapshotWidth = pixelWidth;
    // The booted game's own home; a layout run's is that layout.
    if (!layoutScene)
        settings.freshHome = [] { return kavren::create<HomeScene>(static_cast<kavren::SceneState*>(nullptr)); };
    if (!layoutScene) {
        std::string where, error;
        bool started = host::awaitHandOff(std::cout, where, error);
        if (started) {
            // The start-up scene's sign-in, as the host used to print its own.
            printAccount();
            std::printf("start-up: %s\n", where.c_str());
        }
        if (started && !opt.script.empty() && host::scriptStartOf(opt.script) == host::ScriptStart::Home)
            started = host::leaveForHome(settings, std::cout, error);
        if (!started) {
            std::fprintf(stderr, "game-host: %s\n", error.c_str());
            engine::TaskPool::getInstance()->shutdown();
            return 1;
        }
    }
    int rc = 0;
    if (layoutScene) {
        host::LayoutScreen screen = layoutScene->showLayout(opt.layout, opt.params);
        if (!screen.ok()) {
            std::fprintf(stderr, "game-host: %s\n", screen.error.c_str());
            engine::TaskPool::getInstance()->shutdown();
            return 1;
        }
        std::printf("layout %s built\n", opt.layout.c_str());
    }
    if (!opt.script.empty()) {
        std::string error;
        if (!host::runScript(opt.script, settings, std::cout, error)) {
            std::fprintf(stderr, "game-host: %s\n", error.c_str());
            engine::TaskPool::getInstance()->shutdown();
            return 1;
        }
    }
    for (int i = 0; i < opt.frames && !director->isEnded(); ++i) director->tick(1.0f / 60.0f);
    // Answers still on their way are heard before the end, so that the log shows them.
    // (An ended director delivers nothing more.)
    host::waitInRealTime(
        [director] {
            return director->isEnded() || engine::network::HttpClient::getInstance()->getPendingRequests().empty();
        },
        std::chrono::seconds(20), std::cout);
    if (director->isEnded()) std::printf("the game has ended\n");
    else std::printf("after %d frames:\n%s", opt.frames, host::describeTree(director->getRunningScene()).c_str());
    for (const auto& line : apiServer.takeLog()) std::printf("api: %s\n", line.c_str());
    for (const auto& line : host::fileService().takeLog()) std::printf("files: %s\n", line.c_str());
    for (const auto& line : host::feedbackService().takeLog()) std::printf("feedback: %s\n", line.c_str());
    if (!opt.snapshot.empty() && director->isEnded()) {
        std::fprintf(stderr, "game-host: no snapshot written to %s: the game has ended\n", opt.snapshot.c_str());
        rc = 1;
    } else if (!opt.snapshot.empty()) {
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
