// The special loader from a tap to the play scene: push from the list, replace from the offer,
// the overlay's second, the failures with their report and dialog timing, each dialog's close,
// one download for two starts, and answers arriving after the loader's scene went.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ComingSoonDialog.h"
#include "Classes/NoInternetDialog.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameLoader.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/UserData.h"
#include "Classes/ZindleTransitionLayer.h"
#include "engine/net/Downloader.h"
#include "engine/scene/Transition.h"
#include "framework/base/Kavren.h"
#include "framework/scene/SceneStack.h"
#include "tests/Classes/special_package/SpecialFixture.h"
#include "tests/framework/scene/ProbeScenes.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/LocalServer.h"
#include "tests/support/SentEvents.h"

namespace special_test {
namespace {

using engine::test::LocalServer;
using engine::test::Reply;
using kavren::test::ProbeHomeScene;
using nlohmann::json;

// Drives the loader through the real director. Packages come from the download folder where a
// quick success is wanted, and from `_server` where the download itself matters.
class SpecialGameLoaderTest : public SpecialTest {
protected:
    void SetUp() override {
        SpecialTest::SetUp();
        // Sent events are kept outside the fixture, so those of an earlier test would otherwise
        // show up in failReports.
        stats_test::clearSent();
    }
    void TearDown() override {
        // The limit is static and would reach into later tests. Lifting it here, with -1, also
        // covers a test that stopped at a failed ASSERT.
        engine::network::Downloader::setFreeSpaceLimit(-1);
        // The scene stack is global too, and is emptied while the engine still stands.
        kavren::SceneStack::globalStack.popToRoot();
        SpecialTest::TearDown();
    }
    engine::Scene* home() {
        auto* scene = kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr));
        // The first call in a test starts the director; later calls, as in the loops over cases,
        // replace the scene that runs. The tick of 0 carries out the change without letting time
        // pass.
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        tick(0);
        return scene;
    }
    static engine::RefPtr<SpecialGameData> play(SpecialPuzzle* puzzle, SpecialGameData::FromSource source) {
        return engine::adoptRef(new SpecialGameData(puzzle, source));
    }
    static SpecialGameLoader* addLoader(SpecialGameData* data) {
        // create gives null when the loader refuses its play, and then nothing is added. The scene
        // owns the loader, so a test that looks at it after it has left must hold a reference of
        // its own.
        auto* loader = kavren::create<SpecialGameLoader>(data);
        if (loader) kavren::getCurrentScene()->addChild(loader, kavren::kDialogZOrder);
        return loader;
    }
    template <class T>
    static T* dialogOn(engine::Scene* scene) {
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<T*>(child)) return dialog;
        return nullptr;
    }
    static std::vector<json> failReports() {
        std::vector<json> reports;
        // An event sent without parameters still gives an entry, a null json, so the number of
        // reports stays right.
        for (const auto& sent : stats_test::sentTo("firebase"))
            if (sent.name == "Sp_game_load_fail") reports.push_back(sent.params ? *sent.params : json());
        return reports;
    }
    // Overlays in the running scene, also one whose dismissal is already timed (it has given up its id).
    int overlays() const {
        int n = 0;
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            n += dynamic_cast<ZindleTransitionLayer*>(child) != nullptr;
        return n;
    }
    // Null while a transition runs, because the running scene is then the transition itself;
    // shownPlay looks inside it.
    SpecialGameScene* playScene() const { return dynamic_cast<SpecialGameScene*>(director()->getRunningScene()); }
    // The play of the special play scene running or coming in, or null.
    SpecialGameData* shownPlay() const {
        engine::Scene* running = director()->getRunningScene();
        // During a transition the play scene is only the incoming one, so it is unwrapped to be
        // seen from the first frame on.
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) running = transition->getInScene();
        auto* scene = dynamic_cast<SpecialGameScene*>(running);
        return scene ? scene->getData() : nullptr;
    }
    // Not started by SetUp; each test that downloads starts it and adds its own routes.
    LocalServer _server;
};

TEST_F(SpecialGameLoaderTest, FromTheListTheSceneIsPushedAtOnceAndTheOverlayGoesASecondLater) {
    engine::Scene* list = home();
    auto puzzle = cachedPuzzle(host::SpecialPackageSpec{});
    auto data = play(puzzle.get(), SpecialGameData::kFromList);
    ASSERT_NE(addLoader(data.get()), nullptr);
    // The overlay is up as soon as the loader is added, before any load has answered.
    EXPECT_NE(findTransitionLayer(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return shownPlay() != nullptr; }));
    EXPECT_EQ(shownPlay(), data.get());
    EXPECT_EQ(kavren::SceneStack::globalStack.size(), 1u) << "the list's state is saved";
    EXPECT_TRUE(puzzle->package && specialPackageLinks().isLoaded(puzzle->package));
    EXPECT_NE(director()->getRunningScene(), list) << "the transition runs at once";
    // At 0.9 seconds the transition is over, since playScene sees the scene itself, but the
    // overlay's second is not.
    tick(0.9f);
    ASSERT_NE(playScene(), nullptr);
    EXPECT_EQ(overlays(), 1) << "carried into the play scene";
    // Takes the time to 1.1 seconds, past the overlay's second; the tick after it leaves room for
    // the overlay to disappear.
    tick(0.2f);
    tick(1.0f);
    EXPECT_EQ(overlays(), 0);
    EXPECT_TRUE(failReports().empty());
}

TEST_F(SpecialGameLoaderTest, FromTheOfferTheRunningSceneIsReplacedWithoutSavingState) {
    home();
    auto puzzle = cachedPuzzle(host::SpecialPackageSpec{});
    // The source decides how the scene comes in: kFromPopup replaces the running scene and leaves
    // the stack empty, where kFromList saves one state.
    auto data = play(puzzle.get(), SpecialGameData::kFromPopup);
    addLoader(data.get());
    ASSERT_TRUE(waitUntil([&] { return shownPlay() != nullptr; }));
    tick(2.0f);
    ASSERT_NE(playScene(), nullptr);
    EXPECT_EQ(playScene()->getData(), data.get());
    EXPECT_TRUE(kavren::SceneStack::globalStack.empty());
}

TEST_F(SpecialGameLoaderTest, WithoutAPlaySceneTheOverlayStillGoesAndTheSceneStays) {
    // A package without its background frame loads, but leaves nothing to play.
    host::SpecialPackageSpec noBackground;
    // Image and plist are left out together. With the plist alone missing the package would count
    // as broken, as the test with sheet_1.plist shows, and the load would fail.
    noBackground.omit = {"sheet_0.webp", "sheet_0.plist"};
    engine::Scene* list = home();
    auto puzzle = cachedPuzzle(noBackground);
    auto data = play(puzzle.get(), SpecialGameData::kFromList);
    addLoader(data.get());
    // No play scene will come, so the wait is for the loaded package and not for shownPlay.
    ASSERT_TRUE(waitUntil([&] { return puzzle->package && specialPackageLinks().isLoaded(puzzle->package); }));
    tick(1.1f);
    EXPECT_EQ(director()->getRunningScene(), list);
    EXPECT_EQ(findTransitionLayer(), nullptr);
    EXPECT_TRUE(kavren::SceneStack::globalStack.empty()) << "nothing pushed without a scene";
    EXPECT_TRUE(failReports().empty());
}

TEST_F(SpecialGameLoaderTest, AFailedDownloadIsReportedAndShowsTheNoConnectionDialogAtOnce) {
    ASSERT_TRUE(_server.start());
    struct Case {
        const char* what;
        Reply reply;
        int64_t freeSpace;
    } cases[] = {
        {"not found", Reply::text("gone", 404), -1},
        {"storage full", Reply::text(std::string(4096, 'x')), 100},
    };
    int n = 0;
    // The two failures have different causes, a 404 and a body of 4096 bytes against a limit of
    // 100, but must end in the same dialog and the same kind of report.
    for (const Case& c : cases) {
        engine::Scene* list = home();
        stats_test::clearSent();
        // Set before the loader is added, because that starts the download.
        engine::network::Downloader::setFreeSpaceLimit(c.freeSpace);
        // Each case gets its own path, so neither can meet the other's route or stored file.
        const std::string path = "/s/fail" + std::to_string(n++) + ".zip";
        _server.route("GET", path, c.reply);
        auto puzzle = puzzleFor(_server.url(path), "bytes", 77);
        puzzle->index = 4;
        puzzle->catalog = engine::adoptRef(new SpecialPuzzleCatalog());
        puzzle->catalog->id = 9;
        // Makes the report say replay true, while the two retries below make restart 2. Index 4,
        // puzzle 77 and catalogue 9 all differ, so fields that were swapped would show.
        UserData::shared()->onSpecialCompleted(77);
        auto data = play(puzzle.get(), SpecialGameData::kFromPopup);
        data->retry();
        data->retry();
        SpecialGameLoader* loader = addLoader(data.get());
        // Keeps the loader alive after the dialog's close has taken it off the scene, so that its
        // parent can still be read.
        engine::RefPtr<SpecialGameLoader> held(loader);
        ASSERT_TRUE(waitUntil([&] { return !failReports().empty(); })) << c.what;
        // The whole list is compared: exactly one report, with these fields and no others.
        EXPECT_EQ(failReports(), (std::vector<json>{{{"cindex", 4}, {"pId", 77}, {"cId", 9}, {"from", "popup"},
                                                     {"replay", true}, {"restart", 2}}}))
            << c.what;
        auto* dialog = dialogOn<NoInternetDialog>(list);
        ASSERT_NE(dialog, nullptr) << c.what << ": at once, and not the storage-full dialog";
        EXPECT_EQ(dialog->getLocalZOrder(), 1002);
        tick(1.0f);
        kavren::test::tapId(dialog, "btn_ok");
        tick(1.0f);
        EXPECT_EQ(loader->getParent(), nullptr) << c.what;
        EXPECT_EQ(findTransitionLayer(), nullptr) << c.what;
        EXPECT_EQ(director()->getRunningScene(), list) << c.what;
        EXPECT_EQ(shownPlay(), nullptr);
    }
}

TEST_F(SpecialGameLoaderTest, ABrokenPackageShowsItsDialogNoEarlierThanOneSecondAfterTheStart) {
    host::SpecialPackageSpec broken;
    // The image of this sheet stays while its plist is gone, which makes the load fail after the
    // file was found.
    broken.omit = {"sheet_1.plist"};
    engine::Scene* list = home();
    auto puzzle = cachedPuzzle(broken);
    auto data = play(puzzle.get(), SpecialGameData::kFromList);
    // Lets the scene run for 0.3 seconds before the loader starts. A delay counted from the
    // scene's start would end too early and fail the check at 0.98 seconds.
    tick(0.3f);
    SpecialGameLoader* loader = addLoader(data.get());
    engine::RefPtr<SpecialGameLoader> held(loader);
    ASSERT_TRUE(waitUntil([&] { return !failReports().empty(); }));
    // A play from the list is reported as "home", one from the offer as "popup".
    EXPECT_EQ(failReports()[0]["from"], "home");
    EXPECT_EQ(failReports()[0]["replay"], false);
    EXPECT_EQ(failReports()[0]["restart"], 0);
    EXPECT_FALSE(exists(downloader()->getStorageFile(puzzle.get()))) << "the next start downloads it again";
    // The two ticks close in on the limit from both sides: no dialog after 0.98 seconds, one after
    // 1.02.
    tick(0.98f);
    EXPECT_EQ(dialogOn<NoInternetDialog>(list), nullptr);
    tick(0.04f);
    ASSERT_NE(dialogOn<NoInternetDialog>(list), nullptr);

    // Later than a second after the start: at once.
    tick(1.0f);
    // Calls the loader directly for a second error. Its second is long over, so no delay is left
    // and a tick of 0 is enough.
    loader->showError(kPuzzleLoadBroken);
    tick(0);
    // The first dialog was never closed, so a second one must be found beside it.
    int dialogs = 0;
    for (engine::Node* child : list->getChildren()) dialogs += dynamic_cast<NoInternetDialog*>(child) != nullptr;
    EXPECT_EQ(dialogs, 2);
}

TEST_F(SpecialGameLoaderTest, EachErrorDialogLeavesTheLoaderAndOverlayGoneWhenClosed) {
    struct Case {
        PuzzleLoadResult result;
        const char* dialog;
    } cases[] = {
        {kPuzzleLoadStorageFull, "StorageFullDialog"},
        {kPuzzleLoadBroken, "NoInternetDialog"},
        {kPuzzleLoadNoMore, "ComingSoonDialog"},  // no play scene runs
    };
    for (const Case& c : cases) {
        engine::Scene* scene = home();
        // Made without a play, so it starts no load; that is why the overlay is shown by hand and
        // the error passed in directly.
        auto* loader = kavren::create<SpecialGameLoader>();
        scene->addChild(loader, kavren::kDialogZOrder);
        ZindleTransitionLayer::show();
        engine::RefPtr<SpecialGameLoader> held(loader);
        loader->showError(c.result);
        // Goes past the one second for which an error dialog may be held back.
        tick(1.1f);
        kavren::DialogBase* dialog = nullptr;
        // The dialogs are of different types, so they are found through their common base and told
        // apart by their description.
        for (engine::Node* child : scene->getChildren())
            if (auto* d = dynamic_cast<kavren::DialogBase*>(child); d && d->getDescription() == c.dialog) dialog = d;
        ASSERT_NE(dialog, nullptr) << c.dialog;
        kavren::test::tapId(dialog, "btn_ok");
        tick(1.0f);
        EXPECT_EQ(loader->getParent(), nullptr) << c.dialog;
        EXPECT_EQ(findTransitionLayer(), nullptr) << c.dialog;
        // This holds for ComingSoonDialog too: outside a play scene its close leaves the running
        // scene alone.
        EXPECT_EQ(director()->getRunningScene(), scene) << c.dialog;
    }
}

TEST_F(SpecialGameLoaderTest, ComingSoonInsideAPlaySceneGoesBackToTheSavedScene) {
    home();
    // The saved state is what the dialog's close goes back to; it stands for the list left behind
    // when the play began.
    kavren::SceneStack::globalStack.push(kavren::makeState<ProbeHomeScene>());
    auto puzzle = cachedPuzzle(host::SpecialPackageSpec{});
    bool loaded = false;
    // The play scene is built from the loaded package and cannot be made without its background,
    // so the load has to finish first.
    puzzle->loadData([&](PuzzleLoadResult result) { loaded = result == kPuzzleLoadSuccess; });
    ASSERT_TRUE(waitUntil([&] { return loaded; }));
    auto data = play(puzzle.get(), SpecialGameData::kFromList);
    auto* running = kavren::create<SpecialGameScene>(data.get());
    ASSERT_NE(running, nullptr);
    director()->replaceScene(running);
    tick(0);
    auto* loader = kavren::create<SpecialGameLoader>();
    running->addChild(loader, kavren::kDialogZOrder);
    ZindleTransitionLayer::show();
    // Called directly and not through showError, so the dialog is there without any wait.
    loader->showComingSoon();
    auto* dialog = dialogOn<ComingSoonDialog>(running);
    ASSERT_NE(dialog, nullptr);
    tick(1.0f);
    kavren::test::tapId(dialog, "btn_ok");
    tick(3.0f);
    auto* back = dynamic_cast<ProbeHomeScene*>(director()->getRunningScene());
    ASSERT_NE(back, nullptr);
    // Tells the scene rebuilt from the saved state from a newly made home scene, which would pass
    // the type check as well.
    EXPECT_TRUE(back->restored());
    EXPECT_TRUE(kavren::SceneStack::globalStack.empty());
    EXPECT_EQ(findTransitionLayer(), nullptr);
}

TEST_F(SpecialGameLoaderTest, TwoStartsOfOnePuzzleShareOneDownload) {
    ASSERT_TRUE(_server.start());
    const std::string bytes = host::specialPackageBytes({});
    // The route's path is a pattern, hence the escaped dot.
    _server.route("GET", "/s/twice\\.zip", Reply::text(bytes));
    auto puzzle = puzzleFor(_server.url("/s/twice.zip"), bytes);
    home();
    // Two separate plays of the same puzzle object: the download is shared through the puzzle,
    // while each loader has its own play, which shows whose answer won.
    auto first = play(puzzle.get(), SpecialGameData::kFromList);
    auto second = play(puzzle.get(), SpecialGameData::kFromList);
    SpecialGameLoader* a = addLoader(first.get());
    SpecialGameLoader* b = addLoader(second.get());
    engine::RefPtr<SpecialGameLoader> heldB(b);
    ASSERT_NE(a, nullptr);
    waitIdle();
    EXPECT_EQ(_server.requestCount(), 1u);
    EXPECT_EQ(shownPlay(), first.get()) << "the first load answered; the second was dropped";
    // The scene and `heldB` make two. A callback still kept for the second loader would make
    // three.
    EXPECT_EQ(heldB->getReferenceCount(), 2u) << "the dropped answer let its loader go (parent and test)";
}

TEST_F(SpecialGameLoaderTest, AnAnswerAfterTheLoaderLeftItsSceneDoesNothing) {
    ASSERT_TRUE(_server.start());
    const std::string bytes = host::specialPackageBytes({});
    Reply late = Reply::text(bytes);
    // The gate holds the answer back until the test opens it, which leaves time to change the
    // scene during the download.
    late.pauseGate = _server.makeGate();
    _server.route("GET", "/s/late\\.zip", late);
    auto puzzle = puzzleFor(_server.url("/s/late.zip"), bytes);
    home();
    auto data = play(puzzle.get(), SpecialGameData::kFromList);
    SpecialGameLoader* loader = addLoader(data.get());
    engine::RefPtr<SpecialGameLoader> held(loader);
    // The request must have reached the server before the scene changes, or there would be no
    // download under way to answer late.
    ASSERT_TRUE(waitUntil([&] { return _server.requestCount() == 1; }));
    // An account change replaces the scene before the package arrives.
    director()->replaceScene(kavren::create<ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    // Leaving the scene marks the loader, although `held` keeps the object itself alive for the
    // answer to reach.
    EXPECT_TRUE(loader->hasLeft());
    late.pauseGate->open();
    waitIdle();
    // The download is not cancelled: the file is stored for a later start, and only the steps
    // after it are dropped.
    EXPECT_TRUE(downloader()->isDownloaded(puzzle.get()));
    tick(2.0f);
    EXPECT_EQ(shownPlay(), nullptr);
    EXPECT_EQ(puzzle->package, nullptr) << "no package load started";
    EXPECT_TRUE(kavren::SceneStack::globalStack.empty());
    // The scene and the callback have both let go, so the test's own reference is the last.
    EXPECT_EQ(held->getReferenceCount(), 1u) << "the answer let the loader go";
}

TEST_F(SpecialGameLoaderTest, ALoaderNeedsAPlayWithAPuzzle) {
    home();
    // The cast picks the form of create that takes a play. A null play is refused there, while
    // create without arguments gives a loader, as the dialog tests rely on.
    EXPECT_EQ(kavren::create<SpecialGameLoader>(static_cast<SpecialGameData*>(nullptr)), nullptr);
    // A play may exist without a puzzle, so the loader has to check for both.
    auto data = play(nullptr, SpecialGameData::kFromList);
    EXPECT_EQ(kavren::create<SpecialGameLoader>(data.get()), nullptr);
    EXPECT_EQ(findTransitionLayer(), nullptr) << "nothing started";
}

}  // namespace
}  // namespace special_test
