// The badge on its host dialogs: the stage-clear dialog collects into a transparent payout, the
// special done dialog only shows it and opens the guide from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/GameData.h"
#include "Classes/GameProps.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventEntry.h"
#include "Classes/MiniEventGuideDialog.h"
#include "Classes/MiniEventManager.h"
#include "Classes/SpecialDoneDialog.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleStore.h"
#include "Classes/StageZindleDialog.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/scene/SceneStack.h"
#include "framework/strings/StringTables.h"
#include "tests/Classes/event_badge/EventSteps.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PuzzleContent.h"

namespace {

using engine::Node;

using event_test::step;

// The dialogs use several shared objects besides the event: the scene stack, the prop store, the
// task manager and the special puzzle store. SetUp and TearDown bring most of them to a known
// state, so the tests do not depend on their order.
class MiniEventHostsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kavren::loadStrings();
        // Scenes left on the shared stack are dropped before this test's own scene starts running.
        kavren::SceneStack::globalStack.popToRoot();
        UserData::shared()->setCurrentLevel(12, false);
        setUpDefaultPropStore();
        _scene = runScene();
    }
    void TearDown() override {
        MiniEventManager::shared()->setActiveEvent(nullptr);
        // The special dialog's test puts tasks into the shared manager. They are taken out again
        // so that later tests do not see them as claimed.
        TaskManager::shared()->gameTask = nullptr;
        TaskManager::shared()->specialTask = nullptr;
        kavren::SceneStack::globalStack.popToRoot();
        waitIdle();
        EngineTest::TearDown();
    }
    MiniEvent* event(std::vector<MiniEventReward> steps, int found = 0) {
        _event = event_test::holdEvent(std::move(steps), found);
        return _event.get();
    }

    engine::Scene* _scene = nullptr;
    engine::RefPtr<MiniEvent> _event;
};

TEST_F(MiniEventHostsTest, TheStageClearDialogCollectsTheStagesItemsIntoATransparentPayout) {
    // One item is already found and the stage brings one more, so the step at 2 is reached by this
    // dialog's own collecting.
    MiniEvent* e = event({step(2, 0, 50), step(10, 0, 10)}, 1);
    auto puzzle = play_content::puzzleWithContent({{"stages", {{1, 2}, {3, 4}}}}, play_content::itemMaps(4));
    auto data = engine::adoptRef(new GameData(puzzle.get()));
    // The data is taken through loading the stage and its goals and then moved on, and the item
    // count is set after that, so it is in place when the dialog is created.
    data->loadStage();
    data->loadGoals();
    data->setNextStage();
    data->setEventItemCount(1);
    auto* dialog = kavren::create<StageZindleDialog>(data.get(), nullptr);
    ASSERT_NE(dialog, nullptr);
    // Keeps the dialog, and the badge looked up inside it, valid even if the dialog leaves the
    // scene while the test is ticking.
    engine::RefPtr<StageZindleDialog> held(dialog);
    _scene->addChild(dialog, kavren::kDialogZOrder);

    auto* badge = kavren::findChildById<MiniEventEntry>(dialog->getContent(), MiniEventEntry::kName);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getLocalZOrder(), 500);
    EXPECT_FALSE(badge->isDimOnReward());
    const engine::Size visible = kavren::getVisibleSize();
    // Compared with three quarters of the visible size and not with exact coordinates, so the
    // check holds for other screen sizes and small layout changes.
    EXPECT_GT(badge->getPositionX(), visible.width * 0.75f) << "near the top right";
    EXPECT_GT(badge->getPositionY(), visible.height * 0.75f);

    tick(1.8f);
    ASSERT_NE(dialog->getFreeButton(), nullptr);
    tapNode(dialog->getFreeButton());
    // Polls for up to 10 s instead of waiting a fixed time, so the length of the dialog's own
    // animations does not matter. The next loop allows up to 5 s for the payout in the same way.
    for (int i = 0; i < 100 && e->getCollected() < 2; ++i) tick(0.1f);
    EXPECT_EQ(e->getCollected(), 2) << "the stage's item went into the event";
    for (int i = 0; i < 50 && e->getClaimedSteps() < 1; ++i) tick(0.1f);
    EXPECT_EQ(e->getClaimedSteps(), 1) << "the reached step is paid on this dialog";
    engine::LayerColor* layer = badge->getPayoutLayer();
    ASSERT_NE(layer, nullptr);
    // A dimming payout reaches its full opacity within half a second, as the badge's own tests
    // show, so a layer still at 0 after a full second is not going to dim.
    tick(1.0f);
    EXPECT_EQ(layer->getOpacity(), 0) << "the stage-clear payout stays transparent";
}

TEST_F(MiniEventHostsTest, TheSpecialDoneDialogShowsTheBadgeWithoutCollectingAndOpensTheGuide) {
    // The step at 2 is already reached. If the dialog collected anything, even zero items, the
    // step would be paid.
    MiniEvent* e = event({step(2, 0, 50), step(10, 0, 10)}, 2);
    // The store is shared, so old catalogs are removed first. That makes index 2 below the catalog
    // with id 8, which the puzzle belongs to.
    SpecialPuzzleStore::shared()->catalogs.clear();
    for (int id : {5, 6, 8}) {
        auto c = engine::adoptRef(new SpecialPuzzleCatalog());
        c->id = id;
        c->puzzleCount = 4;
        SpecialPuzzleStore::shared()->catalogs.push_back(c);
    }
    TaskManager* tasks = TaskManager::shared();
    tasks->gameTask = engine::adoptRef(new GameTask());
    tasks->gameTask->claimed = 1;
    tasks->specialTask = engine::adoptRef(new SpecialTask());
    tasks->specialTask->claimed = 2;
    tasks->specialTask->preloaded = true;
    auto puzzle = engine::adoptRef(new SpecialPuzzle());
    puzzle->id = 9101;
    puzzle->catalog = SpecialPuzzleStore::shared()->catalogs[2];
    auto data = engine::adoptRef(new SpecialGameData(puzzle.get(), SpecialGameData::kFromPopup));
    auto* dialog = kavren::create<SpecialDoneDialog>(data.get());
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<SpecialDoneDialog> held(dialog);
    _scene->addChild(dialog, kavren::kDialogZOrder);
    tick(0.1f);
    dialog->showStartAnimation();
    // The dialog hands the badge out under a more general type. The cast gives null for another
    // kind of node as well as for no badge.
    auto* badge = dynamic_cast<MiniEventEntry*>(dialog->getEventBadge());
    ASSERT_NE(badge, nullptr);
    tapNode(badge);
    tick(0.1f);
    auto guides = event_test::all<MiniEventGuideDialog>(_scene);
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0]->getSource(), MiniEventGuideDialog::kSourceDone);
    // The guide is taken away so that the long wait runs with the dialog alone on the scene.
    guides[0]->removeFromParent();

    // A badge that collects pays a reached step right after its delay, a fraction of a second.
    // Five seconds without a claim therefore show that collecting was not started.
    tick(5.0f);
    EXPECT_EQ(e->getCollected(), 2);
    EXPECT_EQ(e->getClaimedSteps(), 0) << "a reached step waits for a level's dialog";
    EXPECT_EQ(badge->getPayoutLayer(), nullptr);
}

}  // namespace
