#pragma once
// One goal slot of the footer: a 178 x 178 widget tagged with the item's id, holding the slot's
// background and the item's picture fitted into 140 x 140; `onFound` gives it the found look.
// Made with kavren::make<GoalItemWidget>(footer, package, item). Main thread only.
#include "Classes/HiddenItem.h"
#include "engine/scene/ChildRef.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Widget.h"

class PuzzleData;

class GoalItemWidget : public engine::ui::Widget {
public:
    static constexpr float kSize = 178;
    static constexpr float kItemSize = 140;
    static constexpr uint8_t kFoundItemOpacity = 102;
    static constexpr const char* kBackground = "game/clue_bg_nor.png";
    static constexpr const char* kFoundBackground = "game/clue_bg_found.png";

    GoalItemWidget() = default;
    ~GoalItemWidget() override;
    std::string getDescription() const override { return "GoalItemWidget"; }

    // An item without a frame in the package shows the background alone.
    bool init(PuzzleData* package, const HiddenItem& item);
    using engine::ui::Widget::init;
    void onFound();

    int getItemId() const { return _itemId; }
    engine::Sprite* getBackground() const { return _background.get(); }
    engine::Sprite* getItemSprite() const { return _item.get(); }

private:
    engine::ChildRef<engine::Sprite> _background;
    engine::ChildRef<engine::Sprite> _item;
    int _itemId = 0;
};
