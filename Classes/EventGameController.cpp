#include "Classes/EventGameController.h"

#include <vector>

bool EventGameController::init(PictureWidget* picture, GameScene* scene) {
    if (!Node::init()) return false;
    _picture = picture;
    _scene = scene;
    return true;
}

void EventGameController::addItem(engine::Node* item) {
    if (item && !item->getParent()) addChild(item);
}

bool EventGameController::findItemAt(const engine::Vec2& worldPoint) {
    const auto& items = getChildren();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        engine::Node* item = *it;
        if (!item->isVisible()) continue;
        const engine::Rect box(engine::Vec2(), item->getContentSize());
        if (!box.containsPoint(item->convertToNodeSpace(worldPoint))) continue;
        ++_foundCount;
        item->removeFromParent();
        return true;
    }
    return false;
}

void EventGameController::reset() {
    removeAllChildrenWithCleanup(true);
    _foundCount = 0;
}

void EventGameController::clear() { removeAllChildrenWithCleanup(true); }

void EventGameController::runEnterAnimation(const std::function<void()>& then) {
    if (then) then();
}
