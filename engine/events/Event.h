#pragma once
// What the event dispatcher delivers: touches, key presses and named custom events. Events are
// short-lived values made by whoever dispatches them (usually on the stack); a listener may call
// `stopPropagation()` so that no later listener receives this event.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Touch;

// Key codes as plain ints, the way the game compares them (6 back/escape, 7 backspace).
enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_ESCAPE = 6,
    KEY_BACK = 6,
    KEY_BACKSPACE = 7,
    KEY_TAB = 8,
    KEY_ENTER = 9,
    KEY_SPACE = 10,
    KEY_MENU = 11,
};

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event();

    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    friend class EventDispatcher;
    void resetPropagation() { _stopped = false; }

    Type _type;
    bool _stopped = false;
};

// Touches of one phase. The dispatcher's own touch events carry exactly one touch.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}
    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _eventCode(code), _touches(std::move(touches)) {}

    EventCode getEventCode() const { return _eventCode; }
    void setEventCode(EventCode code) { _eventCode = code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(std::vector<Touch*> touches) { _touches = std::move(touches); }

private:
    EventCode _eventCode = EventCode::BEGAN;
    std::vector<Touch*> _touches;
};

class EventKeyboard : public Event {
public:
    using KeyCode = engine::KeyCode;

    EventKeyboard(KeyCode keyCode, bool pressed) : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _keyCode;
    bool _pressed;
};

// A named event; the user data belongs to the sender and is valid only during the dispatch.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName) : Event(Type::CUSTOM), _eventName(std::move(eventName)) {}

    const std::string& getEventName() const { return _eventName; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

private:
    std::string _eventName;
    void* _userData = nullptr;
};

}  // namespace engine
