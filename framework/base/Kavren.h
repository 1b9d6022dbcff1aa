#pragma once
// The framework's node templates: two-phase construction of reference-counted nodes (`make`,
// `create`, `show`) and lookup of a built node by its layout id (`findChildById`).
// T is a node class with a public default constructor and an `init(...)` returning bool. A
// failed `init` destroys the half-made object at once and yields null; otherwise the object is
// autoreleased, so the caller does not own it and a parent that receives it keeps it alive.
#include <string>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace kavren {

// Local z order of modal dialogs on a scene.
constexpr int kDialogZOrder = 500;

// Where dialogs and overlays go: the running scene, or the incoming scene while a scene
// transition runs; null when there is no running scene (or the transition has no incoming one).
engine::Scene* getCurrentScene();

namespace detail {
template <class T, class... Args>
T* constructAndInit(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    return object;
}
}  // namespace detail

// A new T added to `parent` (when not null) at the default z order.
template <class T, class... Args>
T* make(engine::Node* parent, Args&&... args) {
    T* object = detail::constructAndInit<T>(std::forward<Args>(args)...);
    if (!object) return nullptr;
    if (parent) parent->addChild(object);
    object->autorelease();
    return object;
}

// A new T, added nowhere.
template <class T, class... Args>
T* create(Args&&... args) {
    T* object = detail::constructAndInit<T>(std::forward<Args>(args)...);
    if (object) object->autorelease();
    return object;
}

// A new T added to the current scene at z 500; null, with nothing created, when there is no
// current scene. A dialog whose init takes only a delay and is given no arguments gets delay 0.
template <class T, class... Args>
T* show(Args&&... args) {
    engine::Scene* target = getCurrentScene();
    if (!target) return nullptr;
    T* object = nullptr;
    if constexpr (sizeof...(Args) == 0 && !requires(T* t) { t->init(); })
        object = create<T>(0.0f);
    else
        object = create<T>(std::forward<Args>(args)...);
    if (object) target->addChild(object, kDialogZOrder);
    return object;
}

// Depth first below `root` (the root itself is not tested): the children of a node from the last
// to the first, each child before its subtree. The first node whose name is `id` ends the search
// at its level: it is returned cast to T, or null when it is of another type. A wrong-type match
// directly under the root thus ends the whole search with null; deeper it ends only the search
// of its parent's subtree, which goes on with the parent's next sibling.
template <class T = engine::Node>
T* findChildById(engine::Node* root, const std::string& id) {
    if (!root) return nullptr;
    const auto& children = root->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Node* child = *it;
        if (child->getName() == id) return dynamic_cast<T*>(child);
        if (T* found = findChildById<T>(child, id)) return found;
    }
    return nullptr;
}

}  // namespace kavren
