#pragma once
// The level-task panel of the result dialogs: the "REWARDS" streamer, the grey chest and the bar of
// levels won in the current cycle. The owner animates the bar and, when the cycle is full, opens
// the chest: its coins (multiplied after a video of placement 10) fly to the coin display, the
// cycle is claimed once, before they fly, and the next cycle's chest comes in. The level task is
// TaskManager's, read anew at each step. Made with kavren::make<WinChest>(parent). Main thread.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/label/Label.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Node.h"

#include "Melvo/Classes/zkui/gift/GiftBox.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"

class WinChest : public engine::Node {
public:
    static constexpr int kAdPlacement = 10;
    static constexpr const char* kSliderSkeleton = "spine/sliding_block.json";
    static constexpr const char* kChestSkeleton = "spine/box/grey_chest.skel";
    static constexpr const char* kChestAtlas = "spine/box/grey_chest.atlas";

    WinChest() = default;
    ~WinChest() override;
    std::string getDescription() const override { return "WinChest"; }

    bool init() override;

    // Finished below 1: the bar shows 0 at once; else it moves to the finished count after `delay`.
    void showProgressAnimationDelayed(float delay);
    // A full cycle opens the chest with the slider; otherwise the done callback runs at once.
    void openBoxIfNeed();
    engine::Node* createOpenGiftNode(int count);
    // With a chest present the callback at once; else the next cycle's chest, then the callback.
    void showNextRound(std::function<void()> callback);
    void runDelay(float delay, std::function<void()> callback);

    void setDoneCallback(std::function<void()> callback) { _doneCallback = std::move(callback); }

    zkui::GiftBox* getBox() const { return _box.get(); }
    zkui::ProgressBar* getTaskBar() const { return _taskBar.get(); }
    engine::Label* getCountLabel() const { return _countLabel.get(); }

private:
    zkui::GiftBox* makeChest(bool comeIn);
    void claim(int amount);

    engine::RefPtr<zkui::GiftBox> _box;
    engine::ChildRef<zkui::ProgressBar> _taskBar;
    engine::ChildRef<engine::Label> _countLabel;
    std::function<void()> _doneCallback;
};
