/*
 * Turns a list of reward steps and a level count into one page of markers and a bar value.
 * `bindSteps` picks the page, copies its steps with levels counted from the page's base, creates
 * the markers and fixes the bar's scale; it ends in `setProgress`, which needs all of these. The
 * icon lists and `_steps` share one index, so they must grow together.
 */
#include "Classes/ChallengeProgressBar.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/base/NodeHelpers.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/ValueReaders.h"
#include "framework/widget/FlatButton.h"

namespace {

// Indexed by step type, so the order matters: type 0 takes `img_box_5.png`.
constexpr const char* kBoxImages[] = {
    "challenge/img_box_5.png", "challenge/img_box_1.png", "challenge/img_box_2.png",
    "challenge/img_box_3.png", "challenge/img_box_4.png",
};
constexpr const char* kDoneIcon = "challenge/icon_done.png";
constexpr const char* kDivider = "challenge/img_progress_line.png";
constexpr float kStepSpacing = 120;
constexpr float kStepOffset = 5;

}  // namespace

bool ChallengeProgressBar::init(const std::string& barImage, const std::string& bgImage,
                                const engine::Rect& capInsets) {
    if (!zkui::ProgressBar::init(barImage, bgImage, capInsets)) return false;
    setTextVisible(false);
    return true;
}

const char* ChallengeProgressBar::boxImage(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kBoxImages)) ? kBoxImages[type] : kBoxImages[0];
}

// Expects steps in rising level order. With six steps and the fifth due, `first` is 4, rounded to
// 4 and capped at 6 - 4 = 2, so steps three to six show. With all of eight steps reached, `first`
// is 8 and the cap gives 4, the last page.
int ChallengeProgressBar::pageStart(const std::vector<ChallengeReward>& steps, int levels) {
    const int count = static_cast<int>(steps.size());
    auto due = std::find_if(steps.begin(), steps.end(), [levels](const ChallengeReward& s) { return s.level > levels; });
    const int first = static_cast<int>(due - steps.begin());
    // Rounding before the cap keeps the step still due on the page when the count is no
    // multiple of four.
    return std::min(first / kPageSize * kPageSize, std::max(count - kPageSize, 0));
}

void ChallengeProgressBar::bindChallenge(Challenge* challenge) {
    if (challenge) bindSteps(challenge->_rewards, challenge->getCurLv());
}

void ChallengeProgressBar::bindSteps(const std::vector<ChallengeReward>& steps, int levels) {
    const int count = static_cast<int>(steps.size());
    _pageStart = pageStart(steps, levels);
    // The level of the step just before the page; that step is already reached, so `levels -
    // _base` does not fall below 0 on a later page.
    _base = _pageStart > 0 ? steps[_pageStart - 1].level : 0;
    const int shown = std::min(kPageSize, count - _pageStart);
    const float h = getContentSize().height;
    const engine::Color4B levelColour = kavren::toColor4B("#FF333333");

    for (int k = 0; k < shown; ++k) {
        const int index = _pageStart + k;
        // A copy, so that subtracting the base leaves the challenge's own rewards unchanged.
        ChallengeReward step = steps[index];
        step.level -= _base;
        // The markers stand at x 125, 245, 365 and 485.
        const float x = (k + 1) * kStepSpacing + kStepOffset;

        auto* box = kavren::make<kavren::FlatButton>(this, std::string(boxImage(step.type)));
        if (box) box->setPosition(x, h / 2 + (index == count - 1 ? 58 : 52));
        // Added even when null, to keep the index in line with `_steps`; `setProgress` checks for
        // null.
        _rewardIcons.emplace_back(box);

        engine::Sprite* done = kavren::makeSprite(this, kDoneIcon);
        if (done) {
            done->setPosition(x, h / 2 + 52);
            done->setVisible(false);
        }
        _doneIcons.emplace_back(done);

        if (engine::Label* label = kavren::makeBoldLabel(this, std::to_string(step.level), 36, levelColour))
            label->setPosition(x, h / 2 - 30);
        if (k < kPageSize - 1)
            if (engine::Sprite* divider = kavren::makeSprite(this, kDivider)) divider->setPosition(x + 1, h / 2 + 7);
        _steps.push_back(std::move(step));
    }

    // Rounds up: a last level of 10 gives a unit of 3 and a maximum of 12.
    _unit = _steps.empty() ? 0 : (_steps.back().level + 3) / kPageSize;
    setMaxValue(kPageSize * _unit);
    setProgress(levels - _base);
}

// For goals 3, 8, 15, 20 the unit is 5. At level 6 the first step adds 5 and the second (6 - 3) *
// 5 / (8 - 3) = 3, so the value is 8.
void ChallengeProgressBar::setProgress(int levels) {
    int value = 0;
    int previous = 0;
    for (size_t i = 0; i < _steps.size(); ++i) {
        const int goal = _steps[i].level;
        if (levels < goal) {
            // Here `goal` exceeds `levels` and `levels` exceeds `previous`, so the divisor is at
            // least 2.
            if (levels - previous >= 1) value += (levels - previous) * _unit / (goal - previous);
            break;
        }
        if (auto* box = _rewardIcons[i].get()) box->setVisible(false);
        if (auto* done = _doneIcons[i].get()) done->setVisible(true);
        value += _unit;
        previous = goal;
    }
    setCurValue(value);
}
