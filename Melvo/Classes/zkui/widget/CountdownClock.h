#pragma once
// The kit's countdown pill: an optional nine-slice background, a clock animation on the left and
// the time left ("1h 2m") or, once the end time has passed, the localised "Finished" with the
// clock stopped. It refreshes every second while it is in the running scene; setLeftSeconds
// refreshes at once. Made through kavren::make with an element (layout "CountdownClock": "bg",
// "bgRect", "textSize", "textColor"). Main thread only.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "framework/layout/ElementTypes.h"

namespace engine {
class Label;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine

namespace kavren {
class SpineAnimation;
}

namespace zkui {

class CountdownClock : public engine::Node {
public:
    CountdownClock() = default;
    ~CountdownClock() override = default;
    std::string getDescription() const override { return "CountdownClock"; }

    bool init(const nlohmann::json& element);
    using engine::Node::init;

    void setBackground(const std::string& image, const engine::Rect& capInsets);
    void setTextSize(float size);
    void setTextColor(const engine::Color4B& color);
    void setLeftSeconds(int64_t seconds);
    void updateText();
    void doLayout();

    int64_t getEndTime() const { return _endTime; }
    engine::Label* getLabel() const { return _label; }
    kavren::SpineAnimation* getClock() const { return _clock; }
    engine::ui::Scale9Sprite* getBackground() const { return _background; }

    void onEnter() override;

    static engine::Node* buildElement(kavren::NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    engine::ui::Scale9Sprite* _background = nullptr;
    engine::Label* _label = nullptr;
    kavren::SpineAnimation* _clock = nullptr;
    int64_t _endTime = 0;
};

}  // namespace zkui
