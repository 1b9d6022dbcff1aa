#pragma once
// Taking a recycled object of one type out of a pool of unused ones (table cells, pooled nodes):
// the first object in the pool that is a T is removed from it, the others keep their order, and
// it is handed back autoreleased, so it lives until the frame ends unless someone retains it.
#include "engine/base/Ref.h"

namespace kavren {

template <class T, class Base>
T* dequeueFirstOf(engine::Vector<Base*>& pool) {
    for (size_t i = 0; i < pool.size(); ++i) {
        if (T* object = dynamic_cast<T*>(pool[i])) {
            object->retain();
            object->autorelease();
            pool.erase(i);
            return object;
        }
    }
    return nullptr;
}

}  // namespace kavren
