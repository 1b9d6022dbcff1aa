// The level loader opening the level scene: the overlay's minimum time, push or replace, the
// synchronous retry, the error dialogs and where the player ends up after them.
#include <gtest/gtest.h>

#include <string>

#include "Classes/ComingSoonDialog.h"
#include "Classes/GameData.h"
#include "Classes/GameLoader.h"
#include "Classes/GameScene.h"
#include "Classes/NoInternetDialog.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleData.h"
#include "Classes/SpecialPuzzleDownloader.h"
#include "Classes/UserData.h"
#include "Classes/ZindleTransitionLayer.h"
#include "Melvo/Classes/zkui/dialog/StorageFullDialog.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Kavren.h"
#include "framework/scene/SceneStack.h"
#include "host/PackageMaker.h"
#include "host/SpecialPackageMaker.h"
#include "tests/Classes/levels/LevelFixture.h"
#include "tests/framework/scene/ProbeScenes.h"
#include "tests/support/DialogTaps.h"
#include "tests/support/SentEvents.h"

namespace {

using nlohmann::json;

// Sets the stage for a loader: a plain home scene, a level in play or a loaded package. The tests
// then move the clock in two steps, past the overlay's minimum time and past the scene transition.
// In between they look at the running scene and at the states saved on the global scene stack.
class GameLoaderTest : public levels_test::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
    }
    void TearDown() override {
        // The scene stack is global and outlives a test; states left on it would spoil the size
        // checks of the next one.
        kavren::SceneStack::globalStack.popToRoot();
        LevelTest::TearDown();
    }
    // A plain stateful scene running, as the home scene would be.
    engine::Scene* home() {
        // A null state makes a fresh scene, as opposed to one restored from the stack.
        auto* scene = kavren::create<kavren::test::ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr));
        // runWithScene() is for the first scene of a director; once one is running, it has to be
        // replaced. The empty tick lets the change take effect.
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        tick(0);
        return scene;
    }
    engine::RefPtr<GameData> loadedLevel() {
        _puzzle = cachedPuzzle(smallPackage());
        // Starts at -1, so a load that never answers is not taken for success, which is 0. The
        // callback writes to this local, so waitIdle() has to see the answer in before the method
        // returns.
        int result = -1;
        _puzzle->loadData([&result](PuzzleLoadResult r) { result = r; });
        waitIdle();
        EXPECT_EQ(result, 0);
        return engine::adoptRef(new GameData(_puzzle.get()));
    }
    // With null data the loader has to find and load the current level itself; with data it opens
    // that level.
    GameLoader* addLoader(GameData* data) {
        auto* loader = kavren::create<GameLoader>(data);
        if (loader) kavren::getCurrentScene()->addChild(loader, kavren::kDialogZOrder);
        return loader;
    }
    // Looks for overlays by type among the scene's children, because an overlay already being
    // dismissed can no longer be found by its id.
    int overlays() const {
        int n = 0;
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            n += dynamic_cast<ZindleTransitionLayer*>(child) != nullptr;
        return n;
    }
    GameScene* running() const { return GameScene::getCurrent(); }
    // A level scene on the data running, as a level in play would be.
    GameScene* level(GameData* data) {
        // Stage and goals are loaded before the scene is made, work that the loader does when it
        // opens a level.
        data->loadStage();
        data->loadGoals();
        auto* scene = kavren::create<GameScene>(data);
        EXPECT_NE(scene, nullptr);
        director()->replaceScene(scene);
        tick(0);
        return running();
    }

    engine::RefPtr<Puzzle> _puzzle;
};

TEST_F(GameLoaderTest, RetryWithTheLevelLoadedOpensItPushedAfterTheMinimumTime) {
    auto data = loadedLevel();
    // Stored after the data was made: the loader has to read the stage itself for the check on
    // stage 1 to hold.
    UserData::shared()->setCurrentStage(1);
    data->onWrongClick();
    data->retry();
    engine::Scene* scene = home();
    ASSERT_NE(addLoader(data.get()), nullptr);
    // Answered inside init: the stage and goals are ready at once.
    EXPECT_EQ(data->getStage(), 1);
    EXPECT_EQ(data->getCurrentGoals().size(), 1u);
    EXPECT_EQ(overlays(), 1) << "dismissal already timed: it gives up its id at once";
    // 1.45 s is still inside the minimum time and 1.55 s is past it, even though the level was
    // ready from the start.
    tick(1.45f);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(overlays(), 1);
    tick(0.1f);
    EXPECT_NE(director()->getRunningScene(), scene) << "the transition into the level runs";
    // Lets the transition finish; until then the level is not yet the scene to ask about.
    tick(2.0f);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getData(), data.get());
    EXPECT_EQ(running()->getData()->getHp(), 5);
    // Opened from home, the level is pushed, so there is one state to come back to.
    EXPECT_EQ(kavren::SceneStack::globalStack.size(), 1u) << "the home scene's state is saved";
}

TEST_F(GameLoaderTest, FromAPlaySceneTheLevelReplacesItWithoutSavingState) {
    auto data = loadedLevel();
    home();
    GameScene* before = level(data.get());
    ASSERT_NE(before, nullptr);
    data->retry();
    // The running scene is now a level, which is what makes the loader replace instead of push.
    addLoader(data.get());
    tick(1.6f);
    tick(2.0f);
    ASSERT_NE(running(), nullptr);
    EXPECT_NE(running(), before);
    EXPECT_EQ(running()->getData(), data.get());
    // Pushing would have saved the old level, and leaving the new one would lead back into it.
    EXPECT_TRUE(kavren::SceneStack::globalStack.empty());
    EXPECT_NE(_puzzle->data, nullptr) << "a retry keeps the package loaded";
}

TEST_F(GameLoaderTest, FromASpecialPlayTheLevelReplacesItWithoutSavingState) {
    auto data = loadedLevel();
    home();
    installSpecialPackageLinks();
    const std::string folder = writablePath() + "special_puzzle_cache/data/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    SpecialPuzzleDownloader::shared()->init(folder);
    const std::string bytes = host::specialPackageBytes({});
    engine::RefPtr<SpecialPuzzle> puzzle = engine::adoptRef(new SpecialPuzzle());
    puzzle->resource = "https://cdn.example/special/a.zip";
    // The digest is taken from the very bytes written to the downloader's storage file, so the
    // load has a matching package at hand.
    puzzle->md5 = host::packageDigest(bytes);
    writeFile(SpecialPuzzleDownloader::shared()->getStorageFile(puzzle.get()), bytes);
    bool loaded = false;
    puzzle->loadData([&](PuzzleLoadResult result) { loaded = result == kPuzzleLoadSuccess; });
    // The load answers later, through a callback that writes to `loaded`, so the test waits for
    // it.
    ASSERT_TRUE(waitUntil([&] { return loaded; }));
    auto play = engine::adoptRef(new SpecialGameData(puzzle.get(), SpecialGameData::kFromPopup));
    auto* special = kavren::create<SpecialGameScene>(play.get());
    ASSERT_NE(special, nullptr);
    director()->replaceScene(special);
    tick(0);
    // The special scene must really be the current one, or the loader would see the home scene and
    // push.
    ASSERT_EQ(SpecialGameScene::getCurrent(), special);
    addLoader(data.get());
    tick(1.6f);
    tick(2.0f);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getData(), data.get());
    EXPECT_TRUE(kavren::SceneStack::globalStack.empty()) << "the special play's state is not saved";
}

TEST_F(GameLoaderTest, CurrentLevelFromThePackedListLoadsAndOpens) {
    UserData::shared()->setCurrentLevel(0, false);
    home();
    ASSERT_NE(addLoader(nullptr), nullptr);
    // The load has to answer before the clock is moved; then the minimum time and the transition
    // follow as with a loaded level.
    waitIdle();
    tick(1.6f);
    tick(2.0f);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getData()->getPuzzle()->index, 0);
}

TEST_F(GameLoaderTest, NoLevelSceneLeavesNoLoaderBehind) {
    auto data = loadedLevel();
    engine::Scene* scene = home();
    GameLoader* loader = addLoader(data.get());
    // The loader is expected to leave the scene, and its parent is asked for afterwards.
    engine::RefPtr<GameLoader> held(loader);
    // Still within the minimum time, so the level scene has not been made and the missing layout
    // will be met.
    tick(1.0f);
    // The level scene's layout cannot be found: no level scene can be made.
    auto* files = engine::FileUtils::getInstance();
    const auto roots = files->getAssetRoots();
    files->setAssetRoots({_packedRoot});
    tick(0.6f);
    // Put back before the checks, so that a failing one does not leave the narrowed roots behind.
    files->setAssetRoots(roots);
    EXPECT_EQ(loader->getParent(), nullptr);
    // The player stays on the scene they came from, and the overlay must go too, or it would cover
    // it.
    EXPECT_EQ(director()->getRunningScene(), scene);
    tick(0.1f);
    EXPECT_EQ(findTransitionLayer(), nullptr);
}

TEST_F(GameLoaderTest, EachFailureShowsItsDialogAboveTheOverlayAfterOneSecond) {
    // Storage and the end of the level list have dialogs of their own; the three other failures
    // share one.
    struct Case {
        PuzzleLoadResult result;
        const char* dialog;
    } cases[] = {
        {kPuzzleLoadStorageFull, "StorageFullDialog"}, {kPuzzleLoadNoMore, "ComingSoonDialog"},
        {kPuzzleLoadFailed, "NoInternetDialog"},       {kPuzzleLoadBroken, "NoInternetDialog"},
        {kPuzzleLoadBusy, "NoInternetDialog"},
    };
    for (const Case& c : cases) {
        engine::Scene* scene = home();
        UserData::shared()->setCurrentLevel(4, false);
        stats_test::clearSent();
        // A loader whose load has not answered yet, failing as its answer would.
        auto* loader = kavren::create<GameLoader>();
        scene->addChild(loader, kavren::kDialogZOrder);
        ZindleTransitionLayer::show();
        tick(0.3f);
        loader->showError(c.result);
        bool sent = false;
        for (const auto& event : stats_test::sentTo("firebase"))
            if (event.name == "Game_load_fail" && event.params) {
                sent = true;
                // Levels are counted from 0 in the user data and from 1 in the event, so 4 is sent
                // as 5. The loader was made without level data, hence -1 for the puzzle and zero
                // retries and duration.
                EXPECT_EQ((*event.params)["lv"], 5);
                EXPECT_EQ((*event.params)["pId"], -1);
                EXPECT_EQ((*event.params)["retryCount"], 0);
                EXPECT_EQ((*event.params)["duration"], 0);
                EXPECT_EQ((*event.params)["reason"], static_cast<int>(c.result));
            }
        EXPECT_TRUE(sent) << c.dialog;
        auto dialogOnScene = [scene, &c]() -> kavren::DialogBase* {
            for (engine::Node* child : scene->getChildren())
                if (auto* d = dynamic_cast<kavren::DialogBase*>(child); d && d->getDescription() == c.dialog) return d;
            return nullptr;
        };
        // The second runs from the overlay's showing, not from the failure: 0.3 + 0.69 = 0.99 s is
        // too early, and 0.02 s more brings the dialog.
        tick(0.69f);
        EXPECT_EQ(dialogOnScene(), nullptr) << c.dialog << " not before 1 s";
        tick(0.02f);
        kavren::DialogBase* dialog = dialogOnScene();
        ASSERT_NE(dialog, nullptr) << c.dialog;
        EXPECT_EQ(dialog->getLocalZOrder(), 1002);

        // Held because closing the dialog takes the loader off the scene, while its parent is
        // still asked for below.
        engine::RefPtr<GameLoader> held(loader);
        // Gives the dialog time to finish entering before its button is tapped.
        tick(1.0f);
        kavren::test::tapId(dialog, "btn_ok");
        tick(1.0f);
        EXPECT_EQ(loader->getParent(), nullptr) << c.dialog;
        EXPECT_EQ(findTransitionLayer(), nullptr) << c.dialog;
    }
}

TEST_F(GameLoaderTest, ComingSoonInsideALevelGoesBackToTheSavedScene) {
    home();
    // Stands for the state that opening a level from home leaves behind; level() replaces scenes
    // and saves nothing itself.
    kavren::SceneStack::globalStack.push(kavren::makeState<kavren::test::ProbeHomeScene>());
    auto data = loadedLevel();
    ASSERT_NE(level(data.get()), nullptr);
    auto* loader = kavren::create<GameLoader>();
    kavren::getCurrentScene()->addChild(loader, kavren::kDialogZOrder);
    ZindleTransitionLayer::show();
    loader->showError(kPuzzleLoadNoMore);
    // Past the one second that an error dialog waits for.
    tick(1.1f);
    kavren::DialogBase* dialog = nullptr;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if (auto* d = dynamic_cast<ComingSoonDialog*>(child)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    tick(1.0f);
    kavren::test::tapId(dialog, "btn_ok");
    // Covers the closing of the dialog and the transition back.
    tick(3.0f);
    auto* back = dynamic_cast<kavren::test::ProbeHomeScene*>(director()->getRunningScene());
    ASSERT_NE(back, nullptr);
    // restored() tells a scene built from the saved state from a fresh home scene. The empty stack
    // shows that the state was used up.
    EXPECT_TRUE(back->restored());
    EXPECT_TRUE(kavren::SceneStack::globalStack.empty());
}

TEST_F(GameLoaderTest, AnswerAfterTheLoaderLeftItsSceneDoesNothing) {
    home();
    UserData::shared()->setCurrentLevel(0, false);
    GameLoader* loader = addLoader(nullptr);
    // The scene that owned the loader is about to go, so without this reference hasLeft() could
    // not be asked.
    engine::RefPtr<GameLoader> held(loader);
    // An account change replaces the scene before the package arrives.
    director()->replaceScene(kavren::create<kavren::test::ProbeHomeScene>(static_cast<kavren::SceneState*>(nullptr)));
    tick(0);
    EXPECT_TRUE(loader->hasLeft());
    // The package's answer arrives now, with the loader already off its scene.
    waitIdle();
    // Longer than the minimum time and the transition together, so a level wrongly opened would be
    // running by now.
    tick(3.0f);
    EXPECT_EQ(running(), nullptr);
}

}  // namespace
