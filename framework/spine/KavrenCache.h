#pragma once
// Node pools for effects that recur (particles of opened gifts, the light-collect Spine
// animation, progress-bar particles), so they are not rebuilt each time.
// A pool set keeps, per key, the nodes it made, one reference each. A node is free exactly when
// it has no parent: a caller takes one, adds it to a parent, and it is free again once removed.
// `get` hands out the first free node (after the reset callback), making one more batch (one
// node) when none is free; pools shrink only through `clear`, which drops the pools' references
// (nodes still shown live on through their parents). A file that cannot be loaded gives no node,
// so `get` answers null for it. Main thread only.
//
// KavrenCache is the process-wide registry of the three pool sets, made on first use and never
// destroyed. Its Spine pool is keyed by the skeleton file alone: a node made with one atlas may be
// handed out for another. ParticleCache is a second, separate particle pool set.
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/sprite/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "framework/spine/SpineAnimation.h"

// The key list: the pool key first; the other texts only serve `create`.
using CacheKeys = std::vector<std::string>;

class CacheBase {
public:
    using ResetCallback = std::function<void(engine::Node*)>;

    virtual ~CacheBase() = default;

    // Drops every pool and its references.
    virtual void clear();
    // A free node of the pool keys[0]; null for an empty key list or a file that does not load.
    virtual engine::Node* get(const CacheKeys& keys);
    // Makes sure the pool exists, then appends `count` new nodes to it (0: only the empty pool).
    void preload(const CacheKeys& keys, int count);

    // Run on every node handed out, before the pool set's own restart.
    void setResetCallback(ResetCallback callback) { _onReset = std::move(callback); }
    int getBatchSize() const { return _batchSize; }
    // The nodes of a pool, in order; empty when there is no such pool.
    std::vector<engine::Node*> getPool(const std::string& key) const;
    bool hasPool(const std::string& key) const { return _pools.count(key) > 0; }

protected:
    // One new node from the key list, or null.
    virtual engine::Node* create(const CacheKeys& keys) = 0;
    virtual bool isObjectValid(engine::Node* node) const { return node->getParent() == nullptr; }
    virtual void resetNodeStates(engine::Node* node);

private:
    engine::Node* firstFree(const std::string& key);

    std::unordered_map<std::string, engine::Vector<engine::Node*>> _pools;
    ResetCallback _onReset;
    int _batchSize = 1;
};

// Quad particle systems from keys[0] (a particle file); handed out restarted: active, no live
// particles, elapsed time and emission counter 0.
class ParticleCacheImpl : public CacheBase {
public:
    engine::Node* get(const CacheKeys& keys) override;

protected:
    engine::Node* create(const CacheKeys& keys) override;
};

// kavren::SpineAnimation nodes of skeleton keys[0] and atlas keys[1] (empty when absent); handed
// out with rotation 0 and opacity 255. A node whose init failed stays in the pool and shows nothing.
class SpineAnimationCache : public CacheBase {
public:
    engine::Node* get(const CacheKeys& keys) override;

protected:
    engine::Node* create(const CacheKeys& keys) override;
};

// Sprites of the sprite frame keys[0], else of the image file keys[0].
class SpriteCache : public CacheBase {
protected:
    engine::Node* create(const CacheKeys& keys) override;
};

class KavrenCache {
public:
    enum Type : int { kParticle = 0, kSpineAnimation = 1, kSprite = 2 };

    static KavrenCache* shared();

    static engine::ParticleSystem* getParticle(const std::string& plist);
    static engine::Sprite* getSprite(const std::string& name);
    static kavren::SpineAnimation* getSpineAnimation(const std::string& skeleton, const std::string& atlas = "");
    // Null for a type without a pool set.
    static engine::Node* getCachedObject(const CacheKeys& keys, Type type);

    static void preload(const CacheKeys& keys, Type type, int count);
    static void preloadCachedObject(const CacheKeys& keys, Type type, int count) { preload(keys, type, count); }
    static void preloadParticle(const std::string& plist, int count) { preload({plist}, kParticle, count); }
    static void preloadSpineAnimation(const std::string& skeleton, int count) {
        preload({skeleton, ""}, kSpineAnimation, count);
    }

    static void setParticleResetCallback(CacheBase::ResetCallback callback);
    static void setSpineAnimationResetCallback(CacheBase::ResetCallback callback);
    static void setSpriteResetCallback(CacheBase::ResetCallback callback);

    static void clearAll();
    static void clearAllCachedObjects() { clearAll(); }

    // The pool set of a type, or null.
    static CacheBase* getCache(Type type);

private:
    KavrenCache();

    static KavrenCache* _kavrenCache;
    static std::map<Type, CacheBase*> _cacheEngineBuckets;
};

// A particle pool set of its own; nothing in the app uses it.
class ParticleCache {
public:
    static ParticleCache* shared();

    engine::ParticleSystem* getParticle(const std::string& plist);
    void preload(const std::string& plist, int count) { _cache.preload({plist}, count); }
    void clear() { _cache.clear(); }

private:
    ParticleCache() = default;
    ParticleCacheImpl _cache;
};
