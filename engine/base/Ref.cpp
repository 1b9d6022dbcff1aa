/*
 * Deletes an object when its last reference is released, and lets a pool put off releases until it
 * is cleared.
 */
#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<long> gLiveObjects{0};
}

Ref::Ref() { ++gLiveObjects; }
Ref::~Ref() { --gLiveObjects; }

void Ref::release() {
    assert(_referenceCount > 0);
    if (--_referenceCount == 0) delete this;
}

// Takes over one existing count without retaining; an object added twice is released twice.
Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

long Ref::liveObjects() { return gLiveObjects.load(); }

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

void AutoreleasePool::clear() {
    // Releasing can autorelease more objects; those wait for the next drain.
    std::vector<Ref*> objects;
    // The swap keeps the loop's vector from growing while it is walked.
    objects.swap(_objects);
    for (Ref* obj : objects) obj->release();
}

}  // namespace engine
