#pragma once
// The entry of the special mode: the store's special catalogues as a row of tabs under the title
// and the selected catalogue's cached puzzles as a table of cards, two a row, with a loading row
// while the catalogue has more puzzles on the server. A tap on an unlocked card starts that puzzle
// through the special loader, which pushes this scene's state. Coming back from a special play
// selects the played puzzle's catalogue; else the saved state's catalogue and scroll positions,
// else the last catalogue chosen. Listens to catalogue changes only while on stage; multi-touch is
// off from the end of the enter transition to the start of the exit transition. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "Classes/SpecialPuzzle.h"
#include "Classes/SpecialPuzzleListView.h"
#include "Classes/SpecialPuzzleStore.h"
#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Node.h"
#include "framework/scene/StatefulScene.h"

namespace engine {
namespace ui {
class ListView;
}
}  // namespace engine

namespace kavren {
class FlatButton;
class SceneState;
}  // namespace kavren

class SpecialListScene : public kavren::StatefulScene, public SpecialCatalogChangedListener {
public:
    static constexpr const char* kLayout = "layout/special/scene_special_list.xml";
    static constexpr const char* kBottomTexture = "res/special_bg_bottom.astc";
    static constexpr const char* kBackId = "btn_back";
    static constexpr const char* kTopTitleId = "top_title";
    static constexpr const char* kTitleNameId = "title_name";
    static constexpr const char* kTabImage = "special/img_tag_1.png";
    static constexpr const char* kBounceTimerKey = "enable_list_bounce";
    // Tab k (1 the first) is named "tab_k", for scripts and tests.
    static constexpr const char* kTabNamePrefix = "tab_";
    static constexpr float kTabListHeight = 140;
    static constexpr float kTitleNameY = 44;
    // Saved state keys: the selected catalogue id and the scroll positions by catalogue id.
    static constexpr const char* kCatalogKey = "c";
    static constexpr const char* kPositionsKey = "p";

    SpecialListScene() = default;
    ~SpecialListScene() override;
    std::string getDescription() const override { return "SpecialListScene"; }

    // A new scene (autoreleased) built with no saved state, or from `state`; null when init failed.
    static SpecialListScene* create(kavren::SceneState* state = nullptr);

    using kavren::StatefulScene::init;
    bool init(kavren::SceneState* state) override;
    kavren::SceneState* getState() override;
    void onCatalogChanged() override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // Shows the catalogue at `index` of the copied list; the one already shown only when forced.
    void selectCatalog(int index, bool force);
    void buildCatalogsButtons();
    // A new home scene replaces this one without a transition.
    void backHome();

    void onKeyPressed(engine::KeyCode code, engine::Event* event);
    void onKeyReleased(engine::KeyCode code, engine::Event* event);

    int getSelectedCatalogId() const { return _selectedId; }
    engine::Node* getLayoutRoot() const { return _root.get(); }
    SpecialPuzzleListView* getListView() const { return _listView.get(); }
    engine::ui::ListView* getTabList() const { return _tabList.get(); }
    const std::vector<engine::RefPtr<SpecialPuzzleCatalog>>& getCatalogs() const { return _catalogs; }
    const std::vector<kavren::FlatButton*>& getTabButtons() const { return _tabButtons; }
    const std::map<int, float>& getScrollPositions() const { return _positions; }

private:
    void copyCatalogs();
    void jumpToTab(int index);
    void stopListening();

    int _selectedId = -1;
    engine::ChildRef<engine::Node> _root;
    engine::ChildRef<SpecialPuzzleListView> _listView;
    engine::ChildRef<engine::ui::ListView> _tabList;
    std::vector<engine::RefPtr<SpecialPuzzleCatalog>> _catalogs;
    // Children of the tab list, which holds them.
    std::vector<kavren::FlatButton*> _tabButtons;
    std::map<int, float> _positions;
    bool _listening = false;
};
