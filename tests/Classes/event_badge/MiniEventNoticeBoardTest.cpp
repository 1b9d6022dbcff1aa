// The mini event's home board: locked, waiting and running layouts, the refresh at a countdown's
// end, and the tap that opens the guide only while the event runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MiniEvent.h"
#include "Classes/MiniEventGuideDialog.h"
#include "Classes/MiniEventManager.h"
#include "Classes/MiniEventNoticeBoard.h"
#include "Classes/UserData.h"
#include "Melvo/Classes/zkui/gift/GiftBox.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/label/Label.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/spine/AnimationState.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "tests/Classes/event_badge/EventSteps.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Node;

using event_test::now;
using event_test::step;

// Labels anywhere below `root`, by their text.
void texts(Node* root, std::vector<std::string>& out) {
    // The root's own text is not included. A label's children are searched too, and texts come out
    // in tree order, parents before their children.
    if (!root) return;
    for (Node* child : root->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
        texts(child, out);
    }
}
// The whole text must match, so "50" is not found inside "150" and a countdown has to be written
// out exactly.
bool showsText(Node* root, const std::string& text) {
    std::vector<std::string> all;
    texts(root, all);
    for (const auto& t : all)
        if (t == text) return true;
    return false;
}

int guidesOn(Node* scene) { return static_cast<int>(event_test::all<MiniEventGuideDialog>(scene).size()); }

// The board picks its layout from the user's level and the active event while it is being created,
// so a test sets both before calling board().
class MiniEventNoticeBoardTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kavren::loadStrings();
        UserData::shared()->setCurrentLevel(12, false);
        _scene = runScene();
    }
    void TearDown() override {
        MiniEventManager::shared()->setActiveEvent(nullptr);
        waitIdle();
        EngineTest::TearDown();
    }
    // `start` is a time in seconds on the same clock as now(). A later time gives a waiting event
    // and an earlier one a running or finished event.
    MiniEvent* event(std::vector<MiniEventReward> steps, int64_t start, int found = 0) {
        _event = event_test::holdEvent(std::move(steps), found, start);
        return _event.get();
    }
    MiniEventNoticeBoard* board() {
        auto* b = kavren::make<MiniEventNoticeBoard>(_scene);
        // The board is 683 x 110, and this position gives its middle a place on the scene where
        // tapBoard() can reach it.
        if (b) b->setPosition(200, 1000);
        return b;
    }
    static zkui::ProgressBar* bar(Node* b) {
        return kavren::findChildById<zkui::ProgressBar>(b, MiniEventNoticeBoard::kProgressBarName);
    }
    // (341, 55) is the middle of the 683 x 110 board. It is converted to world coordinates, so the
    // tap follows the board wherever it is placed.
    static void tapBoard(MiniEventNoticeBoard* b) { tap(b->convertToWorldSpace({341, 55})); }

    engine::Scene* _scene = nullptr;
    engine::RefPtr<MiniEvent> _event;
};

TEST_F(MiniEventNoticeBoardTest, BelowTheUnlockLevelItIsLockedAndATapDoesNothing) {
    // Seven levels out of ten give the bar's 7 and 10 below. No event is set here: the locked
    // layout does not need one.
    UserData::shared()->setCurrentLevel(7, false);
    MiniEventNoticeBoard* b = board();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize(), engine::Size(683, 110));
    EXPECT_EQ(b->getShownLayout(), MiniEventNoticeBoard::kLayoutLocked);
    ASSERT_NE(bar(b), nullptr);
    EXPECT_EQ(bar(b)->getTargetValue(), 7);
    EXPECT_EQ(bar(b)->getMaxValue(), 10);
    EXPECT_TRUE(showsText(b, "Complete 10 levels to unlock"));
    EXPECT_NE(kavren::findChildById(b->getClip(), MiniEventNoticeBoard::kLockMaskName), nullptr);
    tapBoard(b);
    tick(0.1f);
    EXPECT_EQ(guidesOn(_scene), 0);
}

TEST_F(MiniEventNoticeBoardTest, WaitingItCountsDownToTheStartAndThenRuns) {
    const int64_t start = now() + 2 * 3600;
    event({step(10, 0, 50)}, start);
    MiniEventNoticeBoard* b = board();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getShownLayout(), MiniEventNoticeBoard::kLayoutWaiting);
    EXPECT_TRUE(showsText(b, "Starts in"));
    auto* countDown = kavren::findChildById<engine::Label>(b, MiniEventNoticeBoard::kCountDownName);
    ASSERT_NE(countDown, nullptr);
    // Two hours are left to the second, so the hours come with zero minutes.
    EXPECT_EQ(countDown->getString(), "2h 0m");
    EXPECT_NE(kavren::findChildById(b->getClip(), MiniEventNoticeBoard::kLockMaskName), nullptr);
    tapBoard(b);
    tick(0.1f);
    EXPECT_EQ(guidesOn(_scene), 0) << "a tap opens nothing before the start";

    // The clock jumps to half a second before the start, so the two seconds of ticks that follow
    // include the moment the countdown reaches zero. The small steps give the board several
    // updates around it.
    engine::Clock::setEpoch(static_cast<double>(start) - 0.5);
    tick(2.0f, 0.25f);
    // The refresh replaces the board's children, so `countDown` from above must not be used any
    // more. The checks look everything up again.
    EXPECT_EQ(b->getShownLayout(), MiniEventNoticeBoard::kLayoutRunning) << "rebuilt at zero";
    EXPECT_EQ(kavren::findChildById(b->getClip(), MiniEventNoticeBoard::kLockMaskName), nullptr);
    EXPECT_FALSE(showsText(b, "Starts in"));
}

TEST_F(MiniEventNoticeBoardTest, RunningItShowsTheStepsProgressAndReward) {
    struct Case {
        const char* name;
        std::vector<MiniEventReward> steps;
        int found, claimed;
        int goal, progress;
        int reward;  // 0 none, 1 coin, 2 gift box
        const char* colour;
    } cases[] = {
        {"a coin step", {step(10, 0, 50)}, 4, 0, 10, 4, 1, ""},
        {"a gift box step", {step(10, 1, 50)}, 4, 0, 10, 4, 2, "color_orange"},
        {"the second gift box", {step(5, 1, 20), step(12, 1, 50)}, 9, 1, 7, 4, 2, "color_pink"},
        {"every step claimed", {step(5, 0, 20)}, 5, 1, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The event started a minute ago, which is enough to be running. `found` is the total for
        // the whole event, as in the badge's tests.
        MiniEvent* e = event(c.steps, now() - 60, c.found);
        // In the third case 9 items are found and the step at 5 is claimed, so the bar runs to 12
        // - 5 = 7 and stands at 9 - 5 = 4. In the last case nothing is left to claim, and goal and
        // progress are both 0.
        for (int i = 0; i < c.claimed; ++i) e->onRewardClaimed();
        MiniEventNoticeBoard* b = board();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getShownLayout(), MiniEventNoticeBoard::kLayoutRunning);
        zkui::ProgressBar* progress = bar(b);
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->getMaxValue(), c.goal);
        EXPECT_EQ(progress->getTargetValue(), c.progress);
        // The reward is a child of the bar and is absent once every step is claimed. One name
        // serves both kinds, so the type tells a coin sprite from a gift box.
        Node* reward = kavren::findChildById(progress, MiniEventNoticeBoard::kRewardName);
        EXPECT_EQ(reward != nullptr, c.reward != 0);
        if (c.reward == 1) {
            EXPECT_NE(dynamic_cast<engine::Sprite*>(reward), nullptr);
            EXPECT_TRUE(showsText(progress, "50")) << "the step's coins";
        }
        if (c.reward == 2) {
            auto* box = dynamic_cast<zkui::GiftBox*>(reward);
            ASSERT_NE(box, nullptr);
            // The colour sits on track 11, as on the badge, and follows the number of gift box
            // steps before this one.
            const auto* track = box->getBoxAnimation()->getSkeleton()->getCurrent(11);
            ASSERT_NE(track, nullptr);
            EXPECT_EQ(track->getAnimation()->getName(), c.colour);
        }
        // The next case creates its board from a different event, so the old board leaves the
        // scene first.
        b->removeFromParent();
    }
}

TEST_F(MiniEventNoticeBoardTest, ATapOpensTheGuideFromHomeOnlyWhileRunning) {
    // A start one minute in the past makes the event run already, the one state in which a tap
    // opens the guide.
    event({step(10, 0, 50)}, now() - 60);
    MiniEventNoticeBoard* b = board();
    ASSERT_NE(b, nullptr);
    tapBoard(b);
    tick(0.1f);
    ASSERT_EQ(guidesOn(_scene), 1);
    for (Node* child : _scene->getChildren())
        if (auto* guide = dynamic_cast<MiniEventGuideDialog*>(child)) {
            EXPECT_EQ(guide->getSource(), 0) << "from home";
            EXPECT_EQ(guide->getLocalZOrder(), kavren::kDialogZOrder);
        }
}

TEST_F(MiniEventNoticeBoardTest, AnEventAlreadyOverShowsRunningAtZeroAndRefreshesAtItsFirstTick) {
    // The start is 80 hours back, past the event's end. The assertion below makes sure of that
    // before the board is created.
    MiniEvent* e = event({step(10, 0, 50)}, now() - 80 * 3600);
    ASSERT_EQ(e->getState(), MiniEvent::kStateOver);
    MiniEventNoticeBoard* b = board();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getShownLayout(), MiniEventNoticeBoard::kLayoutRunning);
    auto* countDown = kavren::findChildById<engine::Label>(b, MiniEventNoticeBoard::kCountDownName);
    ASSERT_NE(countDown, nullptr);
    // The remaining time is held at zero and does not go negative.
    EXPECT_EQ(countDown->getString(), "0s");
    tapBoard(b);
    tick(0.1f);
    EXPECT_EQ(guidesOn(_scene), 0) << "an event that is over opens nothing";
    engine::Node* marker = engine::Node::create();
    // The marker is a child the board did not create itself. A refresh rebuilds the children, so
    // its absence afterwards proves the rebuild, which the unchanged layout could not show.
    marker->setName("before_refresh");
    b->addChild(marker);
    // Only 0.1 s has passed so far, so the countdown's first one-second update falls within this
    // wait.
    tick(1.0f);
    EXPECT_EQ(kavren::findChildById(b, "before_refresh"), nullptr) << "laid out afresh";
    EXPECT_NE(b->getClip(), nullptr);
}

TEST_F(MiniEventNoticeBoardTest, TheHomeLayoutsEventBoardBuildsTheBoard) {
    // The board is created by the layout file here and not by the test. A layout that used another
    // node type under that name would make the typed lookup return null.
    Node* home = kavren::makeNodeWithXml(_scene, "layout/scene_home.xml", nlohmann::json::object());
    ASSERT_NE(home, nullptr);
    auto* b = kavren::findChildById<MiniEventNoticeBoard>(home, "event_board");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize(), engine::Size(683, 110));
}

}  // namespace
