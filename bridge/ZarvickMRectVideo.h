#pragma once
// A native video-ad card of the own SDK placed over this widget's screen rectangle (328 x 388
// design units). The card is made at init ("createVideoCard") and destroyed when the widget
// leaves the running scene; visibility and displayed opacity (0-255) pass on as they change, and
// every draw whose screen rectangle changed sends it in frame pixels (origin top left, truncated
// to integers) as (id, x, y, width, height). The game creates none. Main thread only.
#include <string>

#include "engine/ui/Widget.h"

class ZarvickMRectVideo : public engine::ui::Widget {
public:
    static constexpr float kWidth = 328;
    static constexpr float kHeight = 388;

    static ZarvickMRectVideo* create();

    ZarvickMRectVideo() = default;
    std::string getDescription() const override { return "ZarvickMRectVideo"; }

    bool init() override;
    void onExit() override;
    void setVisible(bool visible) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void draw() override;

    int getCardId() const { return _cardId; }

private:
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const PixelRect&) const = default;
    };
    PixelRect screenRect() const;

    int _cardId = 0;
    int _sentOpacity = -1;
    bool _rectSent = false;
    PixelRect _sentRect;
};
