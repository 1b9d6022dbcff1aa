// The challenge's step bar as the board shows it: which four steps a level count puts on the page,
// their levels from the page's base, the value on four equal segments and the done marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Challenge.h"
#include "Classes/ChallengeProgressBar.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/widget/FlatButton.h"
#include "tests/support/EngineTest.h"

namespace {

// 48 high, so markers stand at 24 + 52 and labels at 24 - 30.
constexpr const char* kBar = "done/progress_bar.png";
constexpr const char* kBarBg = "done/progress_bg.png";
constexpr float kHalfHeight = 24;

// Types run from 0 to 4 and start again by position, so the fifth step has type 4 and the sixth
// type 0. Each step gets one item, which lets a test see that items survive the binding.
std::vector<ChallengeReward> steps(const std::vector<int>& levels) {
    std::vector<ChallengeReward> out;
    int type = 0;
    for (int level : levels) out.push_back({level, type++ % 5, {{0, 100}}});
    return out;
}

const std::vector<int> kEight{3, 6, 10, 15, 21, 28, 36, 45};

class ChallengeProgressBarTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
    }

    ChallengeProgressBar* bar() {
        auto* b = kavren::make<ChallengeProgressBar>(_scene, std::string(kBar), std::string(kBarBg),
                                                     engine::Rect(18, 18, 2, 2));
        EXPECT_NE(b, nullptr);
        return b;
    }

    // The step level labels, left to right.
    static std::vector<std::string> levelTexts(ChallengeProgressBar* b) {
        std::vector<std::string> texts;
        for (engine::Node* child : b->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label != b->getLabel())
                texts.push_back(label->getString());
        return texts;
    }

    // Each step shows either its done mark or its reward box. The check in the loop fails when
    // both or neither are visible, so a test that reads the marks covers the boxes too.
    static std::vector<bool> doneMarks(ChallengeProgressBar* b) {
        std::vector<bool> marks;
        for (size_t i = 0; i < b->getSteps().size(); ++i) {
            EXPECT_NE(b->getDoneIcon(i)->isVisible(), b->getRewardIcon(i)->isVisible()) << i;
            marks.push_back(b->getDoneIcon(i)->isVisible());
        }
        return marks;
    }

    engine::Scene* _scene = nullptr;
};

// page is the index of the first step shown and base the level of the step before it, or 0 on the
// first page. unit is the last shown level, counted from base, divided by 4 and rounded up; max is
// four units. For the second page, 45 - 15 = 30 and 30 / 4 gives 8, so max is 32.
struct PageCase {
    const char* name;
    std::vector<int> levels;
    int count;
    int page, base, unit, max, value;
    std::vector<std::string> shown;
    std::vector<bool> done;
};

// Each step reached fills a whole unit, and the rest is a share of the next gap, rounded down.
// With 12 levels, three steps give 3 * 4 = 12, and 2 of the 5 levels from 10 to 15 add 1.6, so the
// value is 13. Past the last step it stops at max.
TEST_F(ChallengeProgressBarTest, ALevelCountPicksItsPageAndFillsEqualSegments) {
    const PageCase cases[] = {
        {"first page", kEight, 12, 0, 0, 4, 16, 13, {"3", "6", "10", "15"}, {true, true, true, false}},
        {"second page", kEight, 20, 4, 15, 8, 32, 6, {"6", "13", "21", "30"}, {false, false, false, false}},
        // Exactly at a step: reached, and nothing of the next segment yet.
        {"at a step", kEight, 10, 0, 0, 4, 16, 12, {"3", "6", "10", "15"}, {true, true, true, false}},
        {"nothing won", kEight, 0, 0, 0, 4, 16, 0, {"3", "6", "10", "15"}, {false, false, false, false}},
        {"all won", kEight, 60, 4, 15, 8, 32, 32, {"6", "13", "21", "30"}, {true, true, true, true}},
        // Nine steps with the ninth still due: the page moves back to keep it, steps 6 to 9.
        {"nine steps", {3, 6, 10, 15, 21, 28, 36, 45, 55}, 50, 5, 21, 9, 36, 31, {"7", "15", "24", "34"},
         {true, true, true, false}},
        {"nine steps, early", {3, 6, 10, 15, 21, 28, 36, 45, 55}, 16, 4, 15, 8, 32, 1, {"6", "13", "21", "30"},
         {false, false, false, false}},
        {"four steps", {2, 4, 6, 8}, 9, 0, 0, 2, 8, 8, {"2", "4", "6", "8"}, {true, true, true, true}},
        // Fewer than four: the steps there are, on the same segments.
        {"two steps", {5, 9}, 6, 0, 0, 3, 12, 3, {"5", "9"}, {true, false}},
        {"no steps", {}, 4, 0, 0, 0, 0, 0, {}, {}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChallengeProgressBar* b = bar();
        b->bindSteps(steps(c.levels), c.count);
        EXPECT_EQ(b->getPageStart(), c.page);
        EXPECT_EQ(b->getBase(), c.base);
        EXPECT_EQ(b->getUnit(), c.unit);
        EXPECT_EQ(b->getMaxValue(), c.max);
        // In the nine-step case, 50 - 21 = 29 passes the relative levels 7, 15 and 24. That is 27
        // plus 5 of 10 levels on a unit of 9, which makes 31.5 and is cut to 31.
        EXPECT_EQ(b->getTargetValue(), c.value);
        EXPECT_EQ(levelTexts(b), c.shown);
        EXPECT_EQ(doneMarks(b), c.done);
        // The index just past the last shown step gives null, so a page of two steps has no third
        // box, and an empty one has no box at all.
        EXPECT_EQ(b->getRewardIcon(c.shown.size()), nullptr);
    }
}

// Binding a challenge has to give the same page as passing its rewards and level count directly:
// 20 levels select the second page with a value of 6, as in the table above.
TEST_F(ChallengeProgressBarTest, BindsAChallengeByItsStepsAndLevelCount) {
    auto challenge = engine::adoptRef(new Challenge());
    challenge->_rewards = steps(kEight);
    challenge->setCurLv(20);
    ChallengeProgressBar* b = bar();
    b->bindChallenge(challenge.get());
    EXPECT_EQ(b->getPageStart(), 4);
    EXPECT_EQ(b->getTargetValue(), 6);
    ASSERT_EQ(b->getSteps().size(), 4u);
    // The shown steps keep their type and items, their levels made relative.
    EXPECT_EQ(b->getSteps()[0].level, 6);
    EXPECT_EQ(b->getSteps()[0].type, 4);
    EXPECT_EQ(b->getSteps()[0].items.size(), 1u);
    EXPECT_FALSE(b->getLabel()->isVisible());

    // Progress set later counts from the base: 13 levels past it reach two steps.
    b->setProgress(13);
    // 13 is exactly the second relative level, so two whole units of 8 are filled and nothing of
    // the third.
    EXPECT_EQ(b->getTargetValue(), 16);
    EXPECT_EQ(doneMarks(b), (std::vector<bool>{true, true, false, false}));
}

// Fifty levels of nine steps put steps 6 to 9 on the page, so the fourth marker is also the last
// step of the challenge and gets the extra lift.
TEST_F(ChallengeProgressBarTest, MarkersStandAboveEachStepEnd) {
    ChallengeProgressBar* b = bar();
    b->bindSteps(steps({3, 6, 10, 15, 21, 28, 36, 45, 55}), 50);
    const float xs[] = {125, 245, 365, 485};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // The challenge's last step sits a little higher.
        const float lift = k == 3 ? 58 : 52;
        EXPECT_EQ(b->getRewardIcon(k)->getPosition(), engine::Vec2(xs[k], kHalfHeight + lift));
        // The done mark stays at 52 for the last step as well; only the reward box is lifted.
        EXPECT_EQ(b->getDoneIcon(k)->getPosition(), engine::Vec2(xs[k], kHalfHeight + 52));
    }
    int dividers = 0, labels = 0;
    for (engine::Node* child : b->getChildren()) {
        if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->getResourceName() == "challenge/img_progress_line.png") {
            EXPECT_EQ(s->getPosition().y, kHalfHeight + 7);
            // The counter doubles as the index into xs, so the dividers must be children in
            // left-to-right order. The labels below rely on the same.
            EXPECT_EQ(s->getPosition().x, xs[dividers] + 1);
            ++dividers;
        }
        if (auto* l = dynamic_cast<engine::Label*>(child); l && l != b->getLabel()) {
            EXPECT_EQ(l->getPosition(), engine::Vec2(xs[labels], kHalfHeight - 30));
            EXPECT_EQ(l->getTextColor(), engine::Color4B(0x33, 0x33, 0x33, 0xFF));
            ++labels;
        }
    }
    // The first three step ends carry a divider and the fourth has none. The totals are needed
    // because the checks in the loop would also pass if no node matched.
    EXPECT_EQ(dividers, 3);
    EXPECT_EQ(labels, 4);
}

TEST_F(ChallengeProgressBarTest, BoxesFollowTheStepTypeAndUnknownTypesTakeTheFirst) {
    struct Case {
        int type;
        const char* image;
    };
    const Case cases[] = {{0, "challenge/img_box_5.png"}, {1, "challenge/img_box_1.png"},
                          {2, "challenge/img_box_2.png"}, {3, "challenge/img_box_3.png"},
                          {4, "challenge/img_box_4.png"}, {5, "challenge/img_box_5.png"},
                          {-1, "challenge/img_box_5.png"}, {99, "challenge/img_box_5.png"}};
    std::vector<ChallengeReward> rewards;
    // Levels run from 1 to 8, so a level count equals the number of steps reached. A count of 4
    // reaches the fourth step and turns to the second page, which is why the page's start index
    // can be passed as the count.
    for (const Case& c : cases) rewards.push_back({static_cast<int>(rewards.size()) + 1, c.type, {}});
    for (size_t page = 0; page < rewards.size(); page += 4) {
        ChallengeProgressBar* b = bar();
        b->bindSteps(rewards, static_cast<int>(page));
        ASSERT_EQ(b->getPageStart(), static_cast<int>(page));
        for (size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(cases[page + k].type);
            EXPECT_EQ(b->getRewardIcon(k)->getIconName(), cases[page + k].image);
        }
    }
}

}  // namespace
