#pragma once
// One card of the special list, 320 x 320: the puzzle's thumbnail cut by the card's shape, and by
// the puzzle's state a dark mask with its 1-based number and a lock (locked: taps ignored), the
// mask with the reward and a Play button (open), or the done mark (completed, replayable). A tap
// on an open card starts the puzzle from the list; taps within 0.5 s of one that started count
// once. Cards are recycled by the table and rebound; the bound puzzle is held by the table, not
// the card. Main thread only.
#include <string>

#include "engine/scene/ChildRef.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

namespace kavren {
class FlatButton;
class UrlSprite;
}  // namespace kavren

class SpecialPuzzle;

class SpecialPuzzleCell : public engine::ui::Widget {
public:
    static constexpr float kSize = 320;
    static constexpr float kClickGuardSeconds = 0.5f;
    static constexpr const char* kClickGuardKey = "unmute_click";
    static constexpr const char* kBackground = "special/card_bg.png";
    static constexpr const char* kPlaceHolder = "special/img_place_holder.png";
    static constexpr const char* kLoadingImage = "special/icon_loading.png";
    static constexpr const char* kFrame = "special/card_frame.png";
    static constexpr const char* kLock = "special/img_lock.png";
    static constexpr const char* kDoneMark = "special/img_pic_done.png";
    static constexpr const char* kCoinIcon = "zkui/coin/hud_nor.png";
    static constexpr const char* kNumberFont = "fonts/Nunito-Black.ttf";
    static constexpr const char* kPlayBackground = "home/btn_home";
    static constexpr int kRewardCoins = 10;
    // A bound card is named "card_k" for the puzzle at position k - 1 of its catalogue.
    static constexpr const char* kNamePrefix = "card_";

    SpecialPuzzleCell() = default;
    ~SpecialPuzzleCell() override = default;
    std::string getDescription() const override { return "SpecialPuzzleCell"; }

    bool init() override;
    // Null hides the card; else the card shows the puzzle's state.
    void bindPuzzle(SpecialPuzzle* puzzle);
    // Starts the bound puzzle's loader on the current scene; nothing without a puzzle or a scene.
    void onClick();

    SpecialPuzzle* getPuzzle() const { return _puzzle; }
    kavren::UrlSprite* getThumbnail() const { return _thumbnail.get(); }
    engine::LayerColor* getMask() const { return _mask.get(); }
    engine::Sprite* getLock() const { return _lock.get(); }
    engine::Sprite* getDoneMark() const { return _doneMark.get(); }
    engine::Label* getNumberLabel() const { return _number.get(); }
    kavren::FlatButton* getPlayButton() const { return _play.get(); }
    bool isClickGuarded() const { return _clickGuard; }

private:
    void onCardClicked();
    void showReward();
    void placeNumber();

    engine::ChildRef<kavren::UrlSprite> _thumbnail;
    engine::ChildRef<engine::LayerColor> _mask;
    engine::ChildRef<engine::Sprite> _lock;
    engine::ChildRef<engine::Sprite> _doneMark;
    engine::ChildRef<engine::Label> _number;
    engine::ChildRef<kavren::FlatButton> _play;
    SpecialPuzzle* _puzzle = nullptr;
    bool _clickGuard = false;
};
