#pragma once
// An on/off button whose icon and background follow its state: icon + "_on"/"_off" and
// background + "_on"/"_off" (the FlatButton naming rule then adds "_nor.png" and the rest).
// Every click flips the state exactly once, before the user's callback runs. Made from the layout
// element "ToggleButton" (init(json)). Main thread only.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/layout/ElementTypes.h"
#include "framework/widget/FlatButton.h"

namespace zkui {

class ToggleButton : public kavren::FlatButton {
public:
    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

    ToggleButton() = default;
    std::string getDescription() const override { return "ToggleButton"; }

    // "icon", "bg", "bgRect", "on" (default false), then the other "Button" keys.
    virtual bool init(const nlohmann::json& element);
    using kavren::FlatButton::init;

    // The click flips the state, then calls `callback` when it is set.
    void setCallBack(const std::function<void()>& callback) override;

    void setOn(bool on);
    bool isOn() const { return _on; }
    const std::string& getIconBase() const { return _iconBase; }
    const std::string& getBackgroundBase() const { return _bgBase; }

private:
    bool _on = false;
    std::string _iconBase;
    std::string _bgBase;
    engine::Rect _bgCapInsets = engine::Rect::ZERO;
};

}  // namespace zkui
