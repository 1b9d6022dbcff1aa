#pragma once
// A challenge's way through its reward steps, one page of four steps at a time: four equally wide
// segments whatever their level spans, above each step's end its reward box (a done mark once the
// step is reached), below it the step's level counted from the page's base. The page is the
// group of four holding the first step still due, moved back so that it shows four steps where
// there are; fewer steps than four show as many markers. Made with kavren::make(parent, bar
// image, background image, cap insets); bindChallenge once per bar. Main thread only.
#include <string>
#include <vector>

#include "Classes/Challenge.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/scene/ChildRef.h"

namespace engine {
class Sprite;
}
namespace kavren {
class FlatButton;
}

class ChallengeProgressBar : public zkui::ProgressBar {
public:
    static constexpr int kPageSize = 4;

    ChallengeProgressBar() = default;
    ~ChallengeProgressBar() override = default;
    std::string getDescription() const override { return "ChallengeProgressBar"; }

    // The base bar with its text hidden.
    bool init(const std::string& barImage, const std::string& bgImage, const engine::Rect& capInsets) override;
    using zkui::ProgressBar::init;

    void bindChallenge(Challenge* challenge);
    // The same from the steps and the level count themselves.
    void bindSteps(const std::vector<ChallengeReward>& steps, int levels);
    // The value for `levels` counted from the page's base.
    void setProgress(int levels);

    // The box image of a step type; type 0's for a type outside 0-4.
    static const char* boxImage(int type);
    // The first step shown for these steps at this level count.
    static int pageStart(const std::vector<ChallengeReward>& steps, int levels);

    int getPageStart() const { return _pageStart; }
    int getBase() const { return _base; }
    int getUnit() const { return _unit; }
    const std::vector<ChallengeReward>& getSteps() const { return _steps; }
    kavren::FlatButton* getRewardIcon(size_t i) const { return i < _rewardIcons.size() ? _rewardIcons[i].get() : nullptr; }
    engine::Sprite* getDoneIcon(size_t i) const { return i < _doneIcons.size() ? _doneIcons[i].get() : nullptr; }

private:
    int _unit = 0;
    int _pageStart = 0;
    int _base = 0;
    std::vector<engine::ChildRef<kavren::FlatButton>> _rewardIcons;
    std::vector<engine::ChildRef<engine::Sprite>> _doneIcons;
    std::vector<ChallengeReward> _steps;
};
