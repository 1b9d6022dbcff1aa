#pragma once
// The special play's white bottom bar: every clue of the puzzle as a thumbnail (tag = the clue's
// position) in one horizontal scrolling list, the clues still to find first in clue order, then
// the found ones, the most recently found first; a found / total progress bar; the dog ("daisy",
// from the layout); and a streamer tinted in the catalogue's colour with the word "SPECIAL".
// Built by the layout node type "SpecialGameFooter", which gives it its size and children; the
// scene binds the play at set-up and again after a retry. Handles no touches. Main thread only.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/Daisy.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"

#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

class SpecialGameData;
namespace kavren {
class NodeMaker;
}

// One thumbnail: the clue fitted into an 82 x 82 box on a 102 x 102 background (times the scale).
class SpecialTreasureListItem : public engine::ui::Widget {
public:
    static constexpr float kSize = 102;
    static constexpr float kThumbBox = 82;
    static constexpr const char* kBackground = "game/clue_bg_nor.png";
    static constexpr const char* kFoundBackground = "game/clue_bg_found.png";
    static constexpr const char* kFoundSkeleton = "spine/item_found.json";
    static constexpr uint8_t kFoundOpacity = 102;

    SpecialTreasureListItem() = default;
    ~SpecialTreasureListItem() override;
    std::string getDescription() const override { return "SpecialTreasureListItem"; }

    // False without a clue frame. The colour frame (null without colour) is not retained: the
    // package holds it.
    bool init(float scale, engine::SpriteFrame* frame, engine::SpriteFrame* colorFrame);
    using engine::ui::Widget::init;
    void onFound();

    bool isFound() const { return _found; }
    engine::Sprite* getBackground() const { return _background.get(); }
    engine::Sprite* getClueSprite() const { return _clueSprite.get(); }

private:
    bool _found = false;
    float _scale = 1.0f;
    engine::ChildRef<engine::Sprite> _background;
    engine::ChildRef<engine::Sprite> _clueSprite;
    engine::SpriteFrame* _colorFrame = nullptr;
};

class SpecialGameFooter : public engine::LayerColor {
public:
    static constexpr const char* kDogId = "daisy";
    static constexpr const char* kProgressFill = "game/progress_bar.png";
    static constexpr const char* kProgressBackground = "game/progress_bg.png";
    static constexpr const char* kStreamer = "special/img_game_streamer_grey.png";
    static constexpr const char* kStreamerText = "SPECIAL";
    static constexpr float kStreamerTextMaxWidth = 126;
    static constexpr float kListHeight = 190;
    static constexpr float kScrollSeconds = 0.45f;

    SpecialGameFooter() = default;
    ~SpecialGameFooter() override;
    std::string getDescription() const override { return "SpecialGameFooter"; }

    // Opaque white.
    bool init() override;
    // Retains `data` (releasing the one before) and rebuilds the thumbnails and the bar for it.
    void bindData(SpecialGameData* data);
    void createItems(SpecialGameData* data);
    // The world position where the thumbnail of clue `position` will stand once the list has
    // scrolled to it (the scroll starts); (0, 0), with no scroll, when there is none.
    engine::Vec2 getDestPosition(int position);
    void onTreasureReachDest(int position);
    void updateOrder(SpecialTreasureListItem* item);
    // Slot `index`'s position in the list's inner container.
    engine::Vec2 getTreasureItemPosition(int index) const;

    engine::ui::ListView* getListView() const { return _listView.get(); }
    Daisy* getDog() const { return _dog.get(); }
    zkui::ProgressBar* getProgressBar() const { return _progressBar.get(); }
    engine::Sprite* getStreamer() const { return _streamer.get(); }
    SpecialGameData* getData() const { return _data.get(); }
    float getItemScale() const { return _itemScale; }
    // The thumbnail of clue `position`, or null.
    SpecialTreasureListItem* getItem(int position) const;

    // The layout element "SpecialGameFooter": size and children come from the layout.
    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    // The catalogue-coloured streamer with its "SPECIAL" label.
    void makeStreamer(SpecialGameData* data);

    engine::ChildRef<engine::ui::ListView> _listView;
    engine::ChildRef<Daisy> _dog;
    engine::ChildRef<zkui::ProgressBar> _progressBar;
    float _itemScale = 1.0f;
    engine::ChildRef<engine::Sprite> _streamer;
    engine::RefPtr<SpecialGameData> _data;
};
