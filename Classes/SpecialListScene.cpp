/*
 * Builds the screen of catalogue tabs and puzzle cards, and remembers which catalogue is shown and
 * how far each one was scrolled. The set-up copies the store's catalogues, makes one tab per
 * catalogue and then picks the starting one. That first choice, a tap on a tab and a change in the
 * store all end in selectCatalog, which saves the old scroll position, marks the tab and fills the
 * table. Tabs and copied catalogues are matched by index, so the copy must be refreshed before the
 * tabs are rebuilt, and the tabs before a catalogue is selected.
 */
#include "Classes/SpecialListScene.h"

#include <cmath>
#include <limits>
#include <optional>

#include "Classes/HomeScene.h"
#include "Classes/Settings.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameScene.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/Device.h"
#include "engine/ui/ListView.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/base/Json.h"
#include "framework/base/Kavren.h"
#include "framework/base/Listeners.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/scene/SceneNavigation.h"
#include "framework/widget/FlatButton.h"

namespace {

using engine::Vec2;

engine::Director* director() { return engine::Director::getInstance(); }

void setMultiTouch(bool enabled) {
    if (engine::GLView* view = director()->getOpenGLView()) view->setMultipleTouchEnabled(enabled);
}

const Vec2 kMiddle(0.5f, 0.5f);

// With a special play running (the list rebuilt on the way back from it), the catalogue of its
// puzzle: 0 when that is unknown.
std::optional<int> playedCatalogId() {
    // No value means no play is running, and init then looks at the saved state or the settings. A
    // 0 still counts as an answer and keeps init from looking there.
    SpecialGameScene* play = SpecialGameScene::getCurrent();
    if (!play) return std::nullopt;
    const SpecialGameData* data = play->getData();
    const SpecialPuzzle* puzzle = data ? data->getPuzzle() : nullptr;
    return puzzle && puzzle->catalog ? puzzle->catalog->id : 0;
}

// The saved positions: [id, position] pairs whose id is an int and position a finite float;
// anything else in the value is skipped.
std::map<int, float> readPositions(const nlohmann::json& value) {
    std::map<int, float> positions;
    if (!value.is_array()) return positions;
    // nlohmann writes a map with int keys as an array of pairs, which is the form expected here.
    // For example [[3, 120.5], ["x", 1], [4]] yields only 3 with 120.5.
    for (const auto& pair : value) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number()) continue;
        // Both numbers are read in a wider type so that the range can be tested before narrowing:
        // an id of 2147483648 or a position of 1e300 is skipped.
        const int64_t id = pair[0].get<int64_t>();
        const double position = pair[1].get<double>();
        if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) continue;
        if (!std::isfinite(position) || std::fabs(position) > std::numeric_limits<float>::max()) continue;
        // When an id occurs twice, the later pair wins.
        positions[static_cast<int>(id)] = static_cast<float>(position);
    }
    return positions;
}

}  // namespace

SpecialListScene::~SpecialListScene() {
    // Covers a scene destroyed while still registered, so the store keeps no pointer to it.
    if (_listening) stopListening();
}

SpecialListScene* SpecialListScene::create(kavren::SceneState* state) {
    return kavren::create<SpecialListScene>(state);
}

bool SpecialListScene::init(kavren::SceneState* state) {
    if (!StatefulScene::init(state)) return false;
    const engine::Size visible = director()->getVisibleSize();

    _root = kavren::makeNodeWithXml(this, kLayout, nlohmann::json());
    // When the layout yields no root, the scene itself serves as parent, so the tabs can still be
    // added.
    engine::Node* root = _root ? _root.get() : static_cast<engine::Node*>(this);
    if (auto* back = kavren::findChildById<kavren::FlatButton>(root, kBackId))
        back->setCallBack([this] { backHome(); });

    copyCatalogs();

    if (auto* title = kavren::findChildById(root, kTitleNameId)) {
        engine::Size parent = title->getParent() ? title->getParent()->getContentSize() : engine::Size();
        // A parent without a size would put the title at x 0, so the visible size is used for
        // centring instead.
        if (parent.width == 0 && parent.height == 0) parent = visible;
        title->setPosition(parent.width / 2, kTitleNameY);
    }

    float tabY = -kTabListHeight;
    // The strip hangs directly below the title bar: with the bar at y 1280, anchor 1 and height
    // 120, its lower edge is 1160 and tabY becomes 1020.
    if (auto* top = kavren::findChildById(root, kTopTitleId))
        tabY = top->getPositionY() - top->getAnchorPoint().y * top->getContentSize().height - kTabListHeight;
    auto* tabs = engine::ui::ListView::create();
    tabs->setContentSize({visible.width, kTabListHeight});
    root->addChild(tabs);
    tabs->setPosition(0, tabY);
    tabs->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    tabs->setEnabled(true);
    tabs->setBounceEnabled(false);
    tabs->setScrollBarEnabled(false);
    tabs->setPadding(36, 0, 36, 0);
    tabs->setItemsMargin(10);
    _tabList = tabs;

    // Space kept free at the bottom: the safe area, plus the banner's height unless the banner is
    // at the top. With tabY 1020 and an inset of 90 the table is 930 high and placed at y 100.
    float inset = kavren::getSafeAreaRect().origin.y;
    if (!kavren::exp::isBannerOnTop()) inset += kavren::exp::getBannerAdHeight();
    auto* table = kavren::make<SpecialPuzzleListView>(this, engine::Size(visible.width, tabY - inset));
    if (table) table->setPosition(0, inset + 10);
    _listView = table;

    buildCatalogsButtons();

    int id = 0;
    if (const std::optional<int> played = playedCatalogId()) {
        id = *played;
    } else if (state) {
        const nlohmann::json& saved = state->getJson();
        id = kavren::opt<int>(saved, kCatalogKey, 0);
        // Positions must be in place before selectCatalog below, which looks up the one for the
        // starting catalogue.
        _positions = saved.is_object() && saved.contains(kPositionsKey) ? readPositions(saved[kPositionsKey])
                                                                        : std::map<int, float>();
    } else {
        id = Settings::getInt(Settings::kLastSelectedCatalog, 0);
    }
    // The index comes from the store but is used on the copied list, which works because the copy
    // was taken earlier in this method.
    const int index = SpecialPuzzleStore::shared()->getCatalogIndex(id);
    selectCatalog(index, false);
    jumpToTab(index);
    return true;
}

// The copy holds references, so the catalogues behind the tabs stay alive if the store's own list
// changes before onCatalogChanged runs.
void SpecialListScene::copyCatalogs() { _catalogs = SpecialPuzzleStore::shared()->catalogs; }

void SpecialListScene::jumpToTab(int index) {
    if (!_tabList) return;
    // Bounce is off during the jump and on afterwards, even when the index is out of range and no
    // jump takes place.
    _tabList->setBounceEnabled(false);
    if (index >= 0 && index < static_cast<int>(_tabButtons.size())) _tabList->jumpToItem(index, kMiddle, kMiddle);
    _tabList->setBounceEnabled(true);
}

void SpecialListScene::buildCatalogsButtons() {
    if (!_tabList) return;
    // The buttons are plain pointers to the list's children, so both are emptied together.
    _tabList->removeAllItems();
    _tabButtons.clear();
    const engine::Color3B white(255, 255, 255);
    for (size_t i = 0; i < _catalogs.size(); ++i) {
        SpecialPuzzleCatalog* catalog = _catalogs[i].get();
        auto* button = kavren::make<kavren::FlatButton>(_tabList.get());
        if (!button) continue;
        button->setClickBackground(kTabImage, engine::Rect(35, 27, 1, 1));
        button->setBackgroundImgColor(white, engine::Color3B(catalog->color.r, catalog->color.g, catalog->color.b));
        button->setText(catalog->getName(), 28);
        button->setTextColor(engine::Color4B(0, 0, 0, 255));
        button->enableOutline(kavren::toColor4B("#00000000"), 2);
        button->setClickTextOutlineColor(kavren::toColor4B("#42000000"));
        button->setClickTextColor(engine::Color4B(255, 255, 255, 255));
        const engine::Size label = button->getLabel() ? button->getLabel()->getContentSize() : engine::Size();
        // The tab grows with its text: a label of 120 by 34 gives a tab of 160 by 64.
        button->setContentSize({label.width + 40, label.height + 30});
        button->setSelected(false);
        const int tab = static_cast<int>(i);
        button->setName(kTabNamePrefix + std::to_string(tab + 1));
        // Tapping the tab already shown leaves the table alone, since selectCatalog returns early,
        // but still scrolls that tab to the middle.
        button->setCallBack([this, tab] {
            selectCatalog(tab, false);
            if (!_tabList) return;
            engine::ui::ListView* list = _tabList.get();
            list->setBounceEnabled(false);
            // Bounce comes back through a one-shot timer with no delay, after the scroll below has
            // been started. The timer is scheduled on the list it changes.
            list->scheduleOnce([list](float) { list->setBounceEnabled(true); }, 0, kBounceTimerKey);
            list->scrollToItem(tab, kMiddle, kMiddle);
        });
        _tabButtons.push_back(button);
    }
    _tabList->refreshView();
}

void SpecialListScene::selectCatalog(int index, bool force) {
    // An index outside the list leaves the present selection and table as they are.
    if (index < 0 || index >= static_cast<int>(_catalogs.size())) return;
    SpecialPuzzleCatalog* catalog = _catalogs[static_cast<size_t>(index)].get();
    if (!force && catalog->id == _selectedId) return;
    // Must run before _selectedId changes, or the position would be filed under the new catalogue.
    // The id is -1 until the first selection, when there is nothing to save. On a forced refresh
    // the position saved here is read back below, so the table keeps its place.
    if (_selectedId != -1 && _listView) _positions[_selectedId] = _listView->getScrollPosition();
    _selectedId = catalog->id;
    Settings::set(Settings::kLastSelectedCatalog, _selectedId);
    for (size_t i = 0; i < _tabButtons.size(); ++i) {
        kavren::FlatButton* button = _tabButtons[i];
        const bool selected = static_cast<int>(i) == index;
        button->setSelected(selected);
        if (selected)
            button->enableBold();
        else
            kavren::setBold(button->getLabel(), false);
    }
    auto stored = _positions.find(_selectedId);
    const float position = stored == _positions.end() ? SpecialPuzzleListView::kNoPosition : stored->second;
    if (_listView) _listView->bindCatalog(catalog, position);
}

kavren::SceneState* SpecialListScene::getState() {
    // The shown catalogue's position is otherwise saved only when another is selected, so it is
    // fetched from the table first.
    if (_listView) _positions[_selectedId] = _listView->getScrollPosition();
    kavren::SceneState* state = kavren::makeState<SpecialListScene>();
    state->putValue(kCatalogKey, _selectedId);
    state->putValue(kPositionsKey, _positions);
    return state;
}

void SpecialListScene::onCatalogChanged() {
    copyCatalogs();
    buildCatalogsButtons();
    // The selection is kept by id because its index may have moved, say from 2 to 0. It is forced
    // because the id is unchanged and selectCatalog would otherwise return without filling the
    // table.
    const int index = SpecialPuzzleStore::shared()->getCatalogIndex(_selectedId);
    selectCatalog(index, true);
    jumpToTab(index);
}

// --- stage hooks ------------------------------------------------------------------------------

void SpecialListScene::onEnter() {
    StatefulScene::onEnter();
    // Keeps a repeated enter from registering the scene twice.
    if (_listening) return;
    kavren::registerKeyboardEvents(this);
    SpecialPuzzleStore::shared()->addCatalogListener(this);
    _listening = true;
}

void SpecialListScene::onExit() {
    if (_listening) stopListening();
    StatefulScene::onExit();
}

void SpecialListScene::stopListening() {
    director()->getEventDispatcher()->removeEventListenersForTarget(this);
    SpecialPuzzleStore::shared()->removeCatalogListener(this);
    _listening = false;
}

void SpecialListScene::onEnterTransitionDidFinish() {
    // The setting belongs to the view shared by the scenes, not to this one, so it is switched
    // back on when the exit transition starts.
    setMultiTouch(false);
    StatefulScene::onEnterTransitionDidFinish();
}

void SpecialListScene::onExitTransitionDidStart() {
    setMultiTouch(true);
    StatefulScene::onExitTransitionDidStart();
}

// --- actions ----------------------------------------------------------------------------------

void SpecialListScene::backHome() {
    if (!engine::Device::isAstcSupported()) engine::TextureCache::getInstance()->removeTextureForKey(kBottomTexture);
    // The typed null asks for a home scene without saved state. If it cannot be made, this scene
    // stays.
    if (auto* home = kavren::create<HomeScene>(static_cast<kavren::SceneState*>(nullptr))) director()->replaceScene(home);
}

void SpecialListScene::onKeyPressed(engine::KeyCode, engine::Event*) {}

void SpecialListScene::onKeyReleased(engine::KeyCode code, engine::Event*) {
    // The back key acts on release; pressing it does nothing.
    if (kavren::isBackKey(code)) backHome();
}
