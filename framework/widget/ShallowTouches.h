#pragma once
// The touch shield: an invisible node that takes every touch, wherever it lands, and (unless told
// otherwise) stops the back/escape (6) and backspace (7) keys, for as long as it is in the running
// scene. Its listeners have scene-graph priority, so it stops everything drawn below it and
// nothing drawn above it; they are added on entering the running scene and removed on leaving.
// Made with `kavren::make<ShallowTouches>(parent)`. Main thread only.
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

namespace kavren {

class NodeMaker;

class ShallowTouches : public engine::Node {
public:
    ShallowTouches() = default;

    std::string getDescription() const override { return "ShallowTouches"; }

    // Called when a touch the shield took ends.
    void setTouchEndCallback(std::function<void()> callback) { _touchEndCallback = std::move(callback); }
    // Whether keys 6 and 7 are stopped (default true).
    void setSwallowBackKey(bool swallow) { _swallowBackKey = swallow; }
    bool isSwallowBackKey() const { return _swallowBackKey; }

    // Claims every touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onKeyPressed(engine::KeyCode code, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode code, engine::Event* event);

    void onEnter() override;
    void onExit() override;

    // The "ShallowTouches" layout element: a new shield added to no parent.
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    void stopBackKey(engine::KeyCode code, engine::Event* event) const;

    std::function<void()> _touchEndCallback;
    bool _swallowBackKey = true;
};

}  // namespace kavren
