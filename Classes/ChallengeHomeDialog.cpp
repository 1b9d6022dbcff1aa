/*
 * Shows the challenges as a stacked screen: a notice board for the current challenge, a scrolling
 * row of tabs and, below them, a grid bound to the selected challenge. Opening, tab taps and
 * refreshes all go through selectCatalog, which feeds the grid and marks the tab. Placement runs
 * from top to bottom, each part measured from the one above, so the board goes first, then the
 * tabs, then the grid. When the board's countdown ends, the current challenge is looked up again
 * and the layout is redone inside the safe area left by the banner ad.
 */
#include "Classes/ChallengeHomeDialog.h"

#include <nlohmann/json.hpp>

#include "Classes/ChallengeCard.h"
#include "Classes/ChallengeListView.h"
#include "Classes/ChallengeManager.h"
#include "Classes/ChallengeNoticeBoard.h"
#include "Classes/ChallengeTipsDialog.h"
#include "Classes/Stats.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/label/Label.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Device.h"
#include "engine/ui/ListView.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/widget/FlatButton.h"

using namespace engine;

namespace {

const Vec2 kMiddle(0.5f, 0.5f);
// The height also tells makeCardList where the row ends and the grid may begin.
const Size kTabListSize(685, 80);
constexpr float kGridWidth = 703;

}  // namespace

// The challenge list and the current challenge must be ready before the base init, because
// makeContent, which reads both, has to have run by the time _contentFailed is checked.
bool ChallengeHomeDialog::init(int source) {
    _source = source;
    _challenges.clear();
    for (Challenge* challenge : ChallengeManager::shared()->getChallenges()) _challenges.emplace_back(challenge);
    updateCurrentChallenge();
    if (!DialogBase::init(0)) return false;
    return !_contentFailed;
}

// An unknown source gives an empty string, which is then sent as the event's "from" value.
std::string ChallengeHomeDialog::sourceName(int source) {
    switch (source) {
        case kSourceHome: return "home";
        case kSourceGame: return "game";
        case kSourceDone: return "done";
        default: return "";
    }
}

// The active challenge wins, then the first unfinished one. With neither, the current challenge
// becomes null and selectCurrent falls back to _selectedIndex.
void ChallengeHomeDialog::updateCurrentChallenge() {
    ChallengeManager* manager = ChallengeManager::shared();
    Challenge* current = manager->getActiveChallenge();
    if (!current) current = manager->getFirstUnfinishedChallenge();
    if (current != _currentChallenge.get()) _currentChallenge = current;
}

void ChallengeHomeDialog::makeContent() {
    _content = kavren::makeNodeWithXml(nullptr, kLayout, nlohmann::json::object());
    auto* back = kavren::findChildById<kavren::FlatButton>(_content, kBackId);
    auto* info = kavren::findChildById<kavren::FlatButton>(_content, kInfoId);
    if (!_content || !back || !info) {
        // makeContent returns nothing, so this flag is how a missing layout or button makes init
        // fail.
        _contentFailed = true;
        return;
    }
    Stats::onEvent("Coll_popup_show", {{"from", sourceName(_source)}});
    back->setCallBack([this] {
        notifyCallback(0);
        dismiss();
    });
    info->setCallBack([] { kavren::show<ChallengeTipsDialog>(0.0f); });

    // Without challenges only the back and info buttons work; the board, tabs and grid stay null.
    if (_challenges.empty()) return;

    _noticeBoard = kavren::make<ChallengeNoticeBoard>(_content);
    if (_noticeBoard) {
        _noticeBoard->setName(kBoardName);
        _noticeBoard->bindChallenge(_currentChallenge.get());
        _noticeBoard->_onCountdownEnd = [this] { refresh(); };
        placeBoard();
    }

    auto* tabs = ui::ListView::create();
    if (tabs) {
        tabs->setName(kTabListName);
        tabs->setDirection(ui::ScrollView::Direction::HORIZONTAL);
        tabs->setContentSize(kTabListSize);
        tabs->setScrollBarEnabled(false);
        tabs->setBounceEnabled(true);
        tabs->setAnchorPoint(kMiddle);
        tabs->setItemsMargin(20);
        _content->addChild(tabs);
        _tabList = tabs;
        placeTabList();
        makeTabs();
    }
    makeCardList();
    // Comes last because the new grid shows no challenge until selectCatalog binds one to it.
    selectCurrent();
}

void ChallengeHomeDialog::makeTabs() {
    const Color3B white(255, 255, 255);
    for (size_t i = 0; i < _challenges.size(); ++i) {
        Challenge* challenge = _challenges[i].get();
        auto* button = kavren::make<kavren::FlatButton>(_tabList.get());
        if (!button) continue;
        const Color4B colour = kavren::toColor4B(challenge->_color);
        button->setClickBackground(kTabImage, Rect(35, 27, 1, 1));
        button->setBackgroundImgColor(white, Color3B(colour.r, colour.g, colour.b));
        button->setText(challenge->getLocalizedName(), 26);
        button->enableBold();
        button->setTextColor(Color4B(0, 0, 0, 255));
        button->enableOutline(kavren::toColor4B("#00000000"), 2);
        button->setClickTextColor(Color4B(255, 255, 255, 255));
        button->setClickTextOutlineColor(kavren::toColor4B("#3f000000"));
        // The button is sized from its text, so the text and font settings come first. A 200 by 30
        // label gives a 240 by 60 button.
        const Size label = button->getLabel() ? button->getLabel()->getContentSize() : Size();
        button->setContentSize({label.width + 40, label.height + 30});
        button->setSelected(false);
        // Copied for the callback, so each tab keeps its own position in _challenges.
        const int index = static_cast<int>(i);
        button->setName(kTabNamePrefix + std::to_string(index));
        button->setCallBack([this, index] { onTab(index); });
        _tabs.emplace_back(button);
    }
    _tabList->refreshView();
}

void ChallengeHomeDialog::onTab(int index) {
    selectCatalog(index);
    if (!_tabList) return;
    ui::ListView* list = _tabList.get();
    // Bounce is off while the scroll to the tapped tab starts, and the zero-delay timer turns it
    // on again. The timer belongs to the list itself, so it can't outlive the pointer it captures.
    list->setBounceEnabled(false);
    list->scheduleOnce([list](float) { list->setBounceEnabled(true); }, 0, kBounceKey);
    list->scrollToItem(index, kMiddle, kMiddle);
}

// An index outside the list is ignored and leaves the present selection as it was. The configs are
// loaded before the grid is bound to the challenge.
void ChallengeHomeDialog::selectCatalog(int index) {
    if (index < 0 || index >= static_cast<int>(_challenges.size())) return;
    Challenge* challenge = _challenges[static_cast<size_t>(index)].get();
    challenge->loadConfigs();
    if (_cardList) _cardList->bindChallenge(challenge);
    _selectedIndex = index;
    Stats::onEvent("Coll_theme_click", {{"placement", challenge->getName()}});
    for (size_t i = 0; i < _tabs.size(); ++i)
        if (_tabs[i]) _tabs[i]->setSelected(static_cast<int>(i) == index);
}

// The manager's index is applied to the copy of the list taken in init, so both must keep the same
// order.
void ChallengeHomeDialog::selectCurrent() {
    if (_currentChallenge)
        selectCatalog(ChallengeManager::shared()->getChallengeIndexById(_currentChallenge->_id));
    else
        selectCatalog(_selectedIndex);
}

// States are checked first, since the choice of the current challenge is made from them. The tabs
// themselves are not rebuilt.
void ChallengeHomeDialog::refresh() {
    ChallengeManager::shared()->checkStates();
    updateCurrentChallenge();
    if (_noticeBoard) _noticeBoard->bindChallenge(_currentChallenge.get());
    refreshLayout();
}

// The grid gets its height when it is made, so it is replaced rather than resized. The reference
// is cleared first because makeCardList can return without setting a new one. The selection goes
// back to the current challenge, even if another tab was open.
void ChallengeHomeDialog::refreshLayout() {
    placeBoard();
    placeTabList();
    if (_cardList) _cardList->removeFromParent();
    _cardList = nullptr;
    makeCardList();
    selectCurrent();
}

// A top banner lowers this edge and a bottom one raises safeBottom, never both. With a safe area
// from 0 to 1280 and a banner of 100, the usable range is 0 to 1180 or 100 to 1280.
float ChallengeHomeDialog::safeTop() {
    const Rect& safe = kavren::getSafeAreaRect();
    return safe.getMaxY() - (kavren::exp::isBannerOnTop() ? kavren::exp::getBannerAdHeight() : 0);
}

float ChallengeHomeDialog::safeBottom() {
    const Rect& safe = kavren::getSafeAreaRect();
    return safe.getMinY() + (kavren::exp::isBannerOnTop() ? 0 : kavren::exp::getBannerAdHeight());
}

void ChallengeHomeDialog::placeBoard() {
    if (!_noticeBoard || !_content) return;
    const float height = _noticeBoard->getContentSize().height;
    _noticeBoard->setPosition(_content->getContentSize().width / 2, safeTop() - kBoardTopGap - height / 2);
}

// Reads the board's position, so placeBoard must run before it. The gap runs from the board's
// lower edge to the middle of the row, not to its top.
void ChallengeHomeDialog::placeTabList() {
    if (!_tabList || !_content) return;
    float boardBottom = 0;
    if (_noticeBoard) boardBottom = _noticeBoard->getPositionY() - _noticeBoard->getContentSize().height / 2;
    _tabList->setPosition(_content->getContentSize().width / 2, boardBottom - kTabListGap);
}

// The grid fills what is left between the tabs and the safe bottom. With the row centred at 900
// its lower edge is 860, so a bottom of 100 leaves 760 less kGridGap. A negative result becomes
// zero.
void ChallengeHomeDialog::makeCardList() {
    if (!_content) return;
    const float bottom = safeBottom();
    const float tabsBottom = _tabList ? _tabList->getPositionY() - kTabListSize.height / 2 : safeTop();
    const float height = tabsBottom - bottom - kGridGap;
    auto* grid = kavren::make<ChallengeListView>(_content, Size(kGridWidth, height > 0 ? height : 0));
    if (!grid) return;
    grid->setName(kCardListName);
    grid->setPosition(_content->getContentSize().width / 2, bottom + grid->getContentSize().height / 2);
    _cardList = grid;
}

// There is no fade: the dialog and its content stay hidden for the delay and then appear at once.
void ChallengeHomeDialog::showEnterAnimation(float delay) {
    setVisible(false);
    runAction(Sequence::create(DelayTime::create(delay), Show::create()));
    if (_content) {
        _content->setVisible(false);
        _content->runAction(Sequence::create(DelayTime::create(delay), Show::create()));
    }
}

void ChallengeHomeDialog::showExitAnimation() { removeFromParent(); }

void ChallengeHomeDialog::onExit() {
    DialogBase::onExit();
    CardTextureCache::shared()->clearAllTexture();
    if (!Device::isAstcSupported()) TextureCache::getInstance()->removeTextureForKey(kBackground);
}
