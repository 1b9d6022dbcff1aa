#pragma once
// An instant action that switches the animation of one track of a Spine animation node at the
// moment it runs; on any other node it does nothing. Copies and reverses are the same switch.
#include <string>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace kavren {

class SpineAction : public engine::ActionInstant {
public:
    // Autoreleased.
    static SpineAction* create(int track, const std::string& name, bool loop);

    ~SpineAction() override = default;
    SpineAction* clone() const override { return create(_track, _name, _loop); }
    SpineAction* reverse() const override { return clone(); }
    void step(float dt) override;
    // Sets the animation on the target when it is a Spine animation node.
    virtual void execute();

    int getTrack() const { return _track; }
    const std::string& getName() const { return _name; }
    bool getLoop() const { return _loop; }

private:
    int _track = 0;
    std::string _name;
    bool _loop = false;
};

}  // namespace kavren
