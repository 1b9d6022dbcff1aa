#pragma once
// A full-screen picture viewer: the picture on opaque black, shrunk to fit the visible size when
// it holds more pixels than the screen (never enlarged) and centred, with no zoom or panning.
// While in the scene it swallows every touch and takes the keys; a touch that ends, or the
// release of key 6 (back, escape) or 7 (backspace), closes it: once only, with touches blocked,
// fading out while it scales to 0 over 0.1 s, then removing itself.
// Made with kavren::make/create<PictureView>(image), image a frame name or else a file; init
// fails when the picture cannot be loaded. The caller adds it (the feedback screen at z 500).
#include <string>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace kavren {

class PictureView : public engine::ui::Widget {
public:
    static constexpr float kDismissDuration = 0.1f;

    PictureView() = default;
    ~PictureView() override = default;
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::ui::Widget::init;

public:
    bool init(const std::string& image);
    std::string getDescription() const override { return "PictureView"; }

    engine::Sprite* getPicture() const { return _picture; }
    bool isDismissing() const { return _dismissing; }
    void dismiss();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    virtual void onKeyPressed(engine::KeyCode code, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);

private:
    bool _dismissing = false;
    engine::Sprite* _picture = nullptr;  // child
};

}  // namespace kavren
