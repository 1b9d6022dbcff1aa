#pragma once
// The layout's progress timer ("ProgressTimer"): the engine's timer whose sprite also fades. The
// engine's timer holds its sprite outside the tree, so a fading parent or a fade of the timer
// would leave the picture opaque; this one hands its displayed opacity on to the sprite whenever
// its own is updated.
// Element keys: "img" the sprite, frame first; "radial" (default false) the radial type, else a
// horizontal bar filling from the left (midpoint (0, 0.5), change rate (1, 0)); "midpoint" and
// "changeRate" replace those when present; "percent" the shown percentage (0 when absent). A
// missing image gives a timer that shows nothing, as the engine's does.
#include <nlohmann/json.hpp>

#include "engine/sprite/ProgressTimer.h"

namespace kavren {

class NodeMaker;

class KavrenProgressTimer : public engine::ProgressTimer {
public:
    static KavrenProgressTimer* create(engine::Sprite* sprite);
    ~KavrenProgressTimer() override = default;

    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    // The "ProgressTimer" element: a new timer added to no parent.
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
};

}  // namespace kavren
