#pragma once
// The kit's row of hearts: `max` sprites of icon + "_on.png", 8 units apart, sized from the first
// one. Lost hearts change to icon + "_off.png" (after a sideways shake); they are never removed.
// A maximum of 0 or less makes no hearts and leaves the widget empty. Made through kavren::make
// with init(json) (layout element "HP": "icon", "max") or init(icon, max). Main thread only.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Widget.h"
#include "framework/layout/ElementTypes.h"

namespace engine {
class Sprite;
}

namespace zkui {

class HpWidget : public engine::ui::Widget {
public:
    HpWidget() = default;
    ~HpWidget() override = default;
    std::string getDescription() const override { return "HpWidget"; }

    virtual bool init(const nlohmann::json& element);
    virtual bool init(const std::string& icon, int max);
    using engine::ui::Widget::init;

    void setMaxHp(int n);
    void setCurrentHp(int n);
    void loseHp();

    int getMaxHp() const { return _maxHp; }
    int getCurrentHp() const { return _currentHp; }
    const std::string& getIcon() const { return _icon; }
    const std::vector<engine::Sprite*>& getHpSprites() const { return _hearts; }

    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    std::string heartImage(bool on) const { return _icon + (on ? "_on.png" : "_off.png"); }

    std::string _icon;
    std::vector<engine::Sprite*> _hearts;  // our children
    int _maxHp = 0;
    int _currentHp = 0;
};

}  // namespace zkui
