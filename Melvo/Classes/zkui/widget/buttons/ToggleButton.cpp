#include "Melvo/Classes/zkui/widget/buttons/ToggleButton.h"

#include "framework/base/Kavren.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"

namespace zkui {

engine::Node* ToggleButton::buildElement(kavren::NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return kavren::create<ToggleButton>(element);
}

bool ToggleButton::init(const nlohmann::json& element) {
    if (!FlatButton::init(std::string())) return false;
    _iconBase = kavren::getString(element, "icon");
    _bgBase = kavren::getString(element, "bg");
    _bgCapInsets = kavren::getRect(element, "bgRect");
    setOn(kavren::getBool(element, "on", false));
    setCallBack(nullptr);
    // The Button element reads "icon", "bg" and "bgRect" as plain images, which would hide the
    // state's images; here they are the state's base names only.
    nlohmann::json buttonKeys = element;
    if (buttonKeys.is_object())
        for (const char* key : {"icon", "bg", "bgRect"}) buttonKeys.erase(key);
    kavren::NodeMaker::setFlatButtonProps(this, buttonKeys);
    return true;
}

void ToggleButton::setCallBack(const std::function<void()>& callback) {
    // Through the base setter, so one click runs one flip whatever is installed later.
    FlatButton::setCallBack([this, callback] {
        setOn(!_on);
        if (callback) callback();
    });
}

void ToggleButton::setOn(bool on) {
    _on = on;
    const char* suffix = on ? "_on" : "_off";
    setIcon(_iconBase + suffix, std::string());
    setBackground(_bgBase + suffix, _bgCapInsets);
}

}  // namespace zkui
