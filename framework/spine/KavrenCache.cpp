/*
 * Reuses nodes through pools, one set per kind of object. A request takes the first node that
 * isObjectValid accepts, and makes another batch when none is free. The particle and spine sets
 * then bring the node back to a starting state. KavrenCache routes requests by type to the sets
 * its constructor registered, while ParticleCache goes through its own _cache.
 */
#include "framework/spine/KavrenCache.h"

#include "engine/media/SpriteFrameCache.h"

// --- CacheBase ---

void CacheBase::clear() { _pools.clear(); }

// Copies the pointers without retaining the nodes, so later pool changes do not disturb a caller's
// loop. An unknown key gives an empty list and adds no pool.
std::vector<engine::Node*> CacheBase::getPool(const std::string& key) const {
    auto it = _pools.find(key);
    if (it == _pools.end()) return {};
    return {it->second.begin(), it->second.end()};
}

// Adds to what is already there: a count of 3 on a pool of 3 makes 6 if each creation succeeds.
// The pool is named by the first key alone; further keys reach only create.
void CacheBase::preload(const CacheKeys& keys, int count) {
    if (keys.empty()) return;
    auto& pool = _pools[keys[0]];
    for (int i = 0; i < count; ++i) pool.pushBack(create(keys));  // a null node is not kept
}

// The chosen node stays in the pool and nothing here marks it as taken, so a second call returns
// it again for as long as isObjectValid accepts it.
engine::Node* CacheBase::firstFree(const std::string& key) {
    for (engine::Node* node : _pools[key]) {
        if (isObjectValid(node)) {
            resetNodeStates(node);
            return node;
        }
    }
    return nullptr;
}

engine::Node* CacheBase::get(const CacheKeys& keys) {
    if (keys.empty()) return nullptr;
    if (!hasPool(keys[0])) preload(keys, _batchSize);
    if (engine::Node* node = firstFree(keys[0])) return node;
    // No pooled node is free, so the pool grows by one batch; if create yields nothing, the result
    // is null.
    preload(keys, _batchSize);
    return firstFree(keys[0]);
}

void CacheBase::resetNodeStates(engine::Node* node) {
    if (_onReset) _onReset(node);
}

// --- the three pool sets ---

engine::Node* ParticleCacheImpl::create(const CacheKeys& keys) { return engine::ParticleSystemQuad::create(keys[0]); }

engine::Node* ParticleCacheImpl::get(const CacheKeys& keys) {
    engine::Node* node = CacheBase::get(keys);
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(node)) system->resetSystem();
    return node;
}

engine::Node* SpineAnimationCache::create(const CacheKeys& keys) {
    auto* node = new kavren::SpineAnimation();
    node->init(keys[0], keys.size() > 1 ? keys[1] : std::string());  // kept even when it fails
    node->autorelease();
    return node;
}

engine::Node* SpineAnimationCache::get(const CacheKeys& keys) {
    engine::Node* node = CacheBase::get(keys);
    if (node) {
        // Runs after the reset callback and wins over it: an opacity of 128 set there ends as 255.
        // Position and scale are left to the callback.
        node->setRotation(0);
        node->setOpacity(255);
    }
    return node;
}

engine::Node* SpriteCache::create(const CacheKeys& keys) {
    // A loaded sprite frame of this name wins; otherwise the key is used as a file name.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(keys[0]))
        return engine::Sprite::createWithSpriteFrame(frame);
    return engine::Sprite::create(keys[0]);
}

// --- KavrenCache ---

KavrenCache* KavrenCache::_kavrenCache = nullptr;
std::map<KavrenCache::Type, CacheBase*> KavrenCache::_cacheEngineBuckets;

KavrenCache::KavrenCache() {
    _cacheEngineBuckets[kParticle] = new ParticleCacheImpl();
    _cacheEngineBuckets[kSpineAnimation] = new SpineAnimationCache();
    _cacheEngineBuckets[kSprite] = new SpriteCache();
}

KavrenCache* KavrenCache::shared() {
    if (!_kavrenCache) _kavrenCache = new KavrenCache();
    return _kavrenCache;
}

CacheBase* KavrenCache::getCache(Type type) {
    // Makes sure the constructor has filled the map, which is empty until then.
    shared();
    auto it = _cacheEngineBuckets.find(type);
    return it == _cacheEngineBuckets.end() ? nullptr : it->second;
}

engine::Node* KavrenCache::getCachedObject(const CacheKeys& keys, Type type) {
    CacheBase* cache = getCache(type);
    return cache ? cache->get(keys) : nullptr;
}

engine::ParticleSystem* KavrenCache::getParticle(const std::string& plist) {
    return dynamic_cast<engine::ParticleSystem*>(getCachedObject({plist}, kParticle));
}

engine::Sprite* KavrenCache::getSprite(const std::string& name) {
    return dynamic_cast<engine::Sprite*>(getCachedObject({name}, kSprite));
}

kavren::SpineAnimation* KavrenCache::getSpineAnimation(const std::string& skeleton, const std::string& atlas) {
    return dynamic_cast<kavren::SpineAnimation*>(getCachedObject({skeleton, atlas}, kSpineAnimation));
}

void KavrenCache::preload(const CacheKeys& keys, Type type, int count) {
    if (CacheBase* cache = getCache(type)) cache->preload(keys, count);
}

void KavrenCache::setParticleResetCallback(CacheBase::ResetCallback callback) {
    getCache(kParticle)->setResetCallback(std::move(callback));
}

void KavrenCache::setSpineAnimationResetCallback(CacheBase::ResetCallback callback) {
    getCache(kSpineAnimation)->setResetCallback(std::move(callback));
}

void KavrenCache::setSpriteResetCallback(CacheBase::ResetCallback callback) {
    getCache(kSprite)->setResetCallback(std::move(callback));
}

void KavrenCache::clearAll() {
    shared();
    // Empties the pools but keeps the sets and their reset callbacks, so the next get fills a pool
    // afresh.
    for (auto& [type, cache] : _cacheEngineBuckets) cache->clear();
}

// --- ParticleCache ---

ParticleCache* ParticleCache::shared() {
    static ParticleCache* instance = new ParticleCache();  // lives until the process ends
    return instance;
}

engine::ParticleSystem* ParticleCache::getParticle(const std::string& plist) {
    return dynamic_cast<engine::ParticleSystem*>(_cache.get({plist}));
}
