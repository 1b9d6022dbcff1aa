#pragma once
// One finger on the screen, in design units. The dispatcher makes one per touch id when it
// begins, moves it on every move and drops it when the touch ends or is cancelled; listeners
// may retain it but should not keep it past the end of the touch.
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    // The last move: location minus previous location.
    Vec2 getDelta() const { return _location - _previousLocation; }

    // A new touch: start, previous and current location are all `location`.
    void setTouchInfo(int id, const Vec2& location) {
        _id = id;
        _startLocation = _previousLocation = _location = location;
    }
    void moveTo(const Vec2& location) {
        _previousLocation = _location;
        _location = location;
    }

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
