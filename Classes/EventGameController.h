#pragma once
// The mini event's in-level game: event items over the picture that a tap collects before the
// goals are tested. Until the mini events are built the controller generates no items of its own
// and its enter animation ends at once; items are the nodes given to `addItem` (tests, and later
// the generator that replaces it). Made with kavren::make<EventGameController>(parent, picture,
// scene) only while an event runs, added to the scene's layout root. Main thread only.
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

class GameScene;
class PictureWidget;

class EventGameController : public engine::Node {
public:
    EventGameController() = default;
    std::string getDescription() const override { return "EventGameController"; }

    using engine::Node::init;
    // Neither is retained: both outlive the controller (it lives under the scene's root).
    bool init(PictureWidget* picture, GameScene* scene);

    // An item a tap can collect, kept as a child of the controller.
    void addItem(engine::Node* item);
    // Collects the item under a world point (found count + 1, the item removed); whether one was.
    bool findItemAt(const engine::Vec2& worldPoint);
    // A new stage: the remaining items go and the found count restarts.
    void reset();
    // The game ends: every item goes.
    void clear();
    // The intro; `then` runs at its end.
    void runEnterAnimation(const std::function<void()>& then);

    int getFoundCount() const { return _foundCount; }
    size_t getItemCount() const { return getChildren().size(); }
    PictureWidget* getPicture() const { return _picture; }

private:
    PictureWidget* _picture = nullptr;
    GameScene* _scene = nullptr;
    int _foundCount = 0;
};
