#pragma once
// The green "LEVEL n" button of the home scene and the result dialogs: a flat button with a
// repeating light sweep and pulse. The sweep's clipping node follows the button's press offset,
// so the light stays on the pressed face. Made with kavren::make<ZindlePlayButton>(parent) or by
// the layout type "ZindlePlayButton" (the framework button's attributes). Main thread only.
#include <nlohmann/json.hpp>

#include "engine/scene/ChildRef.h"
#include "framework/widget/FlatButton.h"

namespace kavren {
class NodeMaker;
}

class ZindlePlayButton : public kavren::FlatButton {
public:
    ZindlePlayButton() = default;
    std::string getDescription() const override { return "ZindlePlayButton"; }

    // Layout builder of the type "ZindlePlayButton".
    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

    using kavren::FlatButton::init;

    // Normal look, then the sweep moves back by the click offset.
    void onPressStateChangedToNormal() override;
    // Pressed look, then the sweep moves by the click offset.
    void onPressStateChangedToPressed() override;

    // The sweep and pulse after `delay`; built once per button (later calls do nothing).
    void runFlashAni(float delay);
    // The sweep's clipping node, null until `runFlashAni`.
    engine::Node* getFlashClip() const { return _flashClip.get(); }

private:
    engine::ChildRef<engine::Node> _flashClip;
    // Whether the sweep sits at the pressed offset, so a repeated look change moves it once.
    bool _flashPressed = false;
};
