#pragma once
// Counts a number up on its label with an easing curve. A count of n points lasts n / 60 x
// secondsPer60 seconds, held between minDuration and maxDuration; each frame shows start +
// ceil((target - start) x easing(t)) and the last frame shows the target exactly. A new count
// starts from the value shown at that moment. Counting only goes up: a target below the shown
// value leaves it shown. A count whose duration is 0 or less (both bounds 0) jumps to the target
// at once. The text is `format` (printf style, the value as its one int argument) or the plain
// decimal number. Made with create(label), which adds it to the label as a child, or with
// kavren::make under any node (layout element "ScoreController"): the label is the parent, found
// when the controller enters the scene; without one it shows no text, and onUpdate still reports
// each new value. Main thread only.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

namespace kavren {

class NodeMaker;

class ScoreController : public engine::Node {
public:
    using Easing = std::function<float(float)>;

    // Added to `label` as a child; null when `label` is null.
    static ScoreController* create(engine::Node* label);

    ScoreController() = default;
    ~ScoreController() override = default;
    std::string getDescription() const override { return "ScoreController"; }

    float secondsPer60 = 1.0f;
    float minDuration = 0.2f;
    float maxDuration = 0.6f;
    std::string format;
    std::function<void(int current)> onUpdate;

    int getCurrent() const { return _current; }
    int getTarget() const { return _target; }
    bool isCounting() const { return _counting; }
    // Shows the value at once: target and current become it.
    void setScore(int value);
    // Count to target + delta, or to value; the count's duration is returned.
    float increaseBy(int delta, Easing easing = linearEasing());
    float increaseTo(int value, Easing easing = linearEasing());

    void onEnter() override;
    void update(float dt) override;

    // The "ScoreController" layout element: a new controller added to no parent.
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    static Easing linearEasing();
    float startAnimation(Easing easing);
    void startUpdates();
    void stopUpdates();
    void refreshText();

    int _start = 0;
    int _target = 0;
    int _current = 0;
    float _elapsed = 0;
    float _duration = 0.8f;
    engine::Label* _label = nullptr;
    Easing _easing;
    bool _counting = false;
};

}  // namespace kavren
