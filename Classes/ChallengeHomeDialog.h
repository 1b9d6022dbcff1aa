#pragma once
// The challenge screen: the board of the current challenge at the top, a row of tabs (one per
// challenge of the catalogue, in its colour when selected) and the card grid of the selected
// challenge below. It opens on the running challenge's tab, below the unlock level on the first
// challenge whose cards are not all collected, else on the first tab. When the board's countdown
// ends the rotation takes a step and the board, tabs and grid are placed afresh. Only "btn_back"
// closes it (reporting 0 first); "btn_info" opens the rules page. Leaving empties the card
// texture cache. `init` fails, and the screen is not to be shown, when its layout cannot be built
// or lacks a button. Shown at z 500 in the current scene. Main thread only.
#include <string>
#include <vector>

#include "Classes/Challenge.h"
#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "framework/dialog/DialogBase.h"

namespace engine::ui {
class ListView;
}
namespace kavren {
class FlatButton;
}
class ChallengeListView;
class ChallengeNoticeBoard;

class ChallengeHomeDialog : public kavren::DialogBase {
public:
    // Sent as the analytics value "from": "home", "game", "done"; any other value sends "".
    enum Source : int { kSourceHome = 0, kSourceGame = 1, kSourceDone = 2 };

    static constexpr const char* kLayout = "layout/challenge/challenge_home_dialog.xml";
    static constexpr const char* kBackground = "res/challenge/img_bg.astc";
    static constexpr const char* kTabImage = "special/img_tag_1.png";
    static constexpr const char* kBackId = "btn_back";
    static constexpr const char* kInfoId = "btn_info";
    // Node names for the host's presses: the board and "tab_0", "tab_1", ...
    static constexpr const char* kBoardName = "noticeBoard";
    static constexpr const char* kTabNamePrefix = "tab_";
    static constexpr const char* kTabListName = "tabList";
    static constexpr const char* kCardListName = "cardList";
    static constexpr const char* kBounceKey = "enable_list_bounce";
    static constexpr float kBoardTopGap = 140;
    static constexpr float kTabListGap = 46;
    static constexpr float kGridGap = 10;

    ChallengeHomeDialog() = default;
    ~ChallengeHomeDialog() override = default;
    std::string getDescription() const override { return "ChallengeHomeDialog"; }

    bool init(int source);
    using kavren::DialogBase::init;
    void makeContent() override;
    // Hidden for the delay, then shown at once.
    void showEnterAnimation(float delay) override;
    using kavren::DialogBase::showEnterAnimation;
    // Gone at once.
    void showExitAnimation() override;
    using kavren::DialogBase::showExitAnimation;
    void onExit() override;

    // The active challenge, else (below the unlock level) the first unfinished one, else null.
    void updateCurrentChallenge();
    // Shows challenge `index` of the catalogue in the grid and marks its tab; an index outside
    // the catalogue changes nothing.
    void selectCatalog(int index);
    // The board's countdown end: a rotation step, then the board, tabs and grid placed afresh.
    void refresh();

    static std::string sourceName(int source);

    int getSource() const { return _source; }
    ChallengeNoticeBoard* getNoticeBoard() const { return _noticeBoard.get(); }
    engine::ui::ListView* getTabList() const { return _tabList.get(); }
    ChallengeListView* getCardList() const { return _cardList.get(); }
    const std::vector<engine::ChildRef<kavren::FlatButton>>& getTabs() const { return _tabs; }
    const std::vector<engine::RefPtr<Challenge>>& getChallenges() const { return _challenges; }
    Challenge* getCurrentChallenge() const { return _currentChallenge.get(); }
    int getSelectedIndex() const { return _selectedIndex; }

private:
    void onTab(int index);
    void makeTabs();
    void refreshLayout();
    void placeBoard();
    void placeTabList();
    void makeCardList();
    void selectCurrent();
    // The safe area's top less a top banner, and its bottom above a bottom banner.
    static float safeTop();
    static float safeBottom();

    int _source = kSourceHome;
    engine::ChildRef<ChallengeNoticeBoard> _noticeBoard;
    engine::ChildRef<engine::ui::ListView> _tabList;
    engine::ChildRef<ChallengeListView> _cardList;
    std::vector<engine::ChildRef<kavren::FlatButton>> _tabs;
    std::vector<engine::RefPtr<Challenge>> _challenges;
    engine::RefPtr<Challenge> _currentChallenge;
    int _selectedIndex = 0;
    bool _contentFailed = false;
};
