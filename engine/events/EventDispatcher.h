#pragma once
// Delivers touches, keys and custom events to listeners. (Being filled in: touch, keyboard and
// custom listeners with scene-graph and fixed priorities.)
namespace engine {

class Node;

class EventDispatcher {
public:
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void pauseEventListenersForTarget(Node* target, bool recursive = false) {}
    void resumeEventListenersForTarget(Node* target, bool recursive = false) {}
    void removeEventListenersForTarget(Node* target, bool recursive = false) {}
    void removeAllEventListeners() {}

private:
    bool _enabled = true;
};

}  // namespace engine
