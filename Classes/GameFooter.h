#pragma once
// The white bar at the bottom of the level scene: one slot per current goal in a centred row, a
// progress bar of the stage's finds and, at the bar's right end, the gift the stage pays (a star
// on the last stage). It holds the level dog ("daisy"), which reacts to each find. A found item
// that lands refills its slot from the pending goals, in order, or hides the slot when none is
// pending. Each stage start swaps in fresh slots and flies the gift in; the callback runs 1.567 s
// later. Built by the layout element "GameFooter"; the level scene binds the level once.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Daisy.h"
#include "Classes/GameData.h"
#include "Classes/GoalItemWidget.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "engine/base/Ref.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Scene.h"

namespace kavren {
class NodeMaker;
class SpineAnimation;
}  // namespace kavren

class GameFooter : public engine::LayerColor {
public:
    enum ProgressBarType : int { kProgressBarNormal = 0, kProgressBarMiniEvent = 1 };

    static constexpr const char* kDogId = "daisy";
    static constexpr const char* kGiftBoxId = "giftbox";
    static constexpr const char* kGiftSkeleton = "spine/box/gift_box.skel";
    static constexpr const char* kGiftAtlas = "spine/box/grey_chest.atlas";
    static constexpr const char* kStar = "done/star.png";
    static constexpr const char* kItemFoundSkeleton = "spine/item_found.json";
    static constexpr const char* kProgressBackground = "game/progress_bg.png";
    static constexpr float kGiftRestScale = 0.6f;
    static constexpr float kStageStartSeconds = 1.567f;
    static constexpr float kQuickFindSeconds = 5;

    // The fill image of a bar type; out of range for any other type.
    static const std::string& progressBarImage(ProgressBarType type);
    // The gift box's animation for a stage: "color_orange", "color_pink", ... by stage mod 5.
    static const std::string& giftColour(int stage);

    GameFooter() = default;
    ~GameFooter() override;
    std::string getDescription() const override { return "GameFooter"; }

    // Opaque white.
    bool init() override;
    void bindData(GameData* data, ProgressBarType type);
    void createItems(GameData* data);
    // A new gift holder at the bar's right end, at scale 0.
    engine::Node* createGiftBox();
    void updateProgressBar(ProgressBarType type);
    // Null on the last stage.
    kavren::SpineAnimation* getGiftbox() const;
    GoalItemWidget* getTutorialGoal() const { return _slots.empty() ? nullptr : _slots.front(); }
    GoalItemWidget* getGoalWidget(int id) const;
    // World position of the slot, (0, 0) when there is none.
    engine::Vec2 getDestPosition(int id) const;
    void onGoalFound(int id);
    void onGoalReachDest(int id);
    // A fresh slot for `item` where `slot` stood, or `slot` hidden when there is no item.
    void replaceItem(GoalItemWidget* slot, const HiddenItem* item);
    void showNextStage(std::function<void()> callback);
    void runStageClearStarAnimation();

    const std::vector<GoalItemWidget*>& getSlots() const { return _slots.data(); }
    ProgressBarType getProgressBarType() const { return _barType; }
    engine::Node* getGiftNode() const { return _giftNode.get(); }
    Daisy* getDaisy() const { return _daisy.get(); }
    zkui::ProgressBar* getProgressBar() const { return _progressBar.get(); }
    GameData* getData() const { return _data.get(); }

    // The layout element "GameFooter": size and children come from the layout.
    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    engine::Size scaledSize() const;
    // Where slot i of n stands.
    engine::Vec2 slotPosition(size_t index, size_t count) const;
    // A new slot for the item at `position`, appended to the list.
    GoalItemWidget* addSlot(const HiddenItem& item, const engine::Vec2& position);
    // The pop-in of a new slot.
    static void popIn(GoalItemWidget* slot);
    // Out of the list and the footer, its actions stopped.
    void dropSlot(GoalItemWidget* slot);
    void makeProgressBar();
    void flyInGift();

    engine::Vector<GoalItemWidget*> _slots;
    ProgressBarType _barType = kProgressBarNormal;
    engine::ChildRef<engine::Node> _giftNode;
    engine::ChildRef<Daisy> _daisy;
    engine::ChildRef<zkui::ProgressBar> _progressBar;
    engine::RefPtr<GameData> _data;
};
