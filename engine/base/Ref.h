#pragma once
// Reference counting as the game expects of its engine: a new object has count 1, `create`
// factories autorelease it, a parent or container retains, and the pool drains once per frame.
// Counts are plain, not atomic: an object crosses threads whole (handed over through the IO
// queue or runOnMainThread, never retained or released on two threads at once), and autorelease
// and the pool belong to the main thread only.
#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++_referenceCount; }
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    // Objects alive right now; tests use it to see that nothing leaked.
    static long liveObjects();

protected:
    Ref();

private:
    unsigned _referenceCount = 1;
};

// Two-phase creation: `object` autoreleased when `ok`, else deleted and nullptr.
template <class T>
T* autoreleasedIf(T* object, bool ok) {
    if (!ok) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void addObject(Ref* object) { _objects.push_back(object); }
    bool contains(const Ref* object) const;
    void clear();
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// Marks a RefPtr that takes over a count its caller already owns instead of retaining.
struct AdoptRef {};
inline constexpr AdoptRef kAdoptRef{};

// Holds one reference to a counted object for as long as it lives.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : _ptr(p) { if (_ptr) _ptr->retain(); }
    // Takes over the count of `p` (a `new` object, or one a call handed over retained).
    RefPtr(T* p, AdoptRef) : _ptr(p) {}
    RefPtr(const RefPtr& o) : RefPtr(o._ptr) {}
    RefPtr(RefPtr&& o) noexcept : _ptr(std::exchange(o._ptr, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { if (_ptr) _ptr->release(); }
    RefPtr& operator=(const RefPtr& o) { reset(o._ptr); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) { T* old = std::exchange(_ptr, std::exchange(o._ptr, nullptr)); if (old) old->release(); }
        return *this;
    }
    RefPtr& operator=(T* p) { reset(p); return *this; }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = std::exchange(_ptr, p);
        if (old) old->release();
    }
    T* get() const { return _ptr; }
    T* operator->() const { return _ptr; }
    T& operator*() const { return *_ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    operator T*() const { return _ptr; }

private:
    T* _ptr = nullptr;
};

// A RefPtr that takes over the count `p` already carries.
template <class T>
RefPtr<T> adoptRef(T* p) {
    return RefPtr<T>(p, kAdoptRef);
}

// A vector that retains what it holds.
template <class T>
class Vector {
public:
    Vector() = default;
    Vector(const Vector& o) : _data(o._data) { for (auto* p : _data) p->retain(); }
    Vector(Vector&& o) noexcept : _data(std::move(o._data)) { o._data.clear(); }
    Vector(std::initializer_list<T> list) { for (auto* p : list) pushBack(p); }
    ~Vector() { clear(); }
    Vector& operator=(const Vector& o) {
        if (this != &o) { for (auto* p : o._data) p->retain(); clear(); _data = o._data; }
        return *this;
    }
    Vector& operator=(Vector&& o) noexcept {
        if (this != &o) { clear(); _data = std::move(o._data); o._data.clear(); }
        return *this;
    }

    void pushBack(T p) { if (p) { p->retain(); _data.push_back(p); } }
    void pushBack(const Vector& o) { for (auto* p : o._data) pushBack(p); }
    void insert(size_t index, T p) {
        if (!p) return;
        p->retain();
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(std::min(index, _data.size())), p);
    }
    void popBack() { if (!_data.empty()) { auto* p = _data.back(); _data.pop_back(); p->release(); } }
    void eraseObject(T p, bool all = false) {
        for (auto it = _data.begin(); it != _data.end();) {
            if (*it == p) { it = _data.erase(it); p->release(); if (!all) return; } else ++it;
        }
    }
    void erase(size_t index) {
        if (index >= _data.size()) return;
        auto* p = _data[index];
        _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(index));
        p->release();
    }
    void replace(size_t index, T p) {
        if (index >= _data.size() || !p) return;
        p->retain(); _data[index]->release(); _data[index] = p;
    }
    void swap(size_t i, size_t j) { std::swap(_data[i], _data[j]); }
    void clear() { auto old = std::move(_data); _data.clear(); for (auto* p : old) p->release(); }
    void reserve(size_t n) { _data.reserve(n); }

    T at(size_t i) const { return _data.at(i); }
    T operator[](size_t i) const { return _data[i]; }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    bool contains(T p) const { return std::find(_data.begin(), _data.end(), p) != _data.end(); }
    long getIndex(T p) const {
        auto it = std::find(_data.begin(), _data.end(), p);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }
    auto begin() const { return _data.begin(); }
    auto end() const { return _data.end(); }
    auto rbegin() const { return _data.rbegin(); }
    auto rend() const { return _data.rend(); }
    const std::vector<T>& data() const { return _data; }
    // Raw access for containers that keep their own order; the caller keeps counts right.
    std::vector<T>& rawData() { return _data; }

private:
    std::vector<T> _data;
};

// A map that retains its values.
template <class K, class V>
class Map {
public:
    Map() = default;
    Map(const Map& o) : _data(o._data) { for (auto& kv : _data) kv.second->retain(); }
    ~Map() { clear(); }
    Map& operator=(const Map& o) {
        if (this != &o) { for (auto& kv : o._data) kv.second->retain(); clear(); _data = o._data; }
        return *this;
    }
    void insert(const K& key, V value) {
        if (!value) return;
        value->retain();
        auto it = _data.find(key);
        if (it != _data.end()) { it->second->release(); it->second = value; } else _data.emplace(key, value);
    }
    V at(const K& key) const { auto it = _data.find(key); return it == _data.end() ? nullptr : it->second; }
    bool contains(const K& key) const { return _data.count(key) != 0; }
    void erase(const K& key) {
        auto it = _data.find(key);
        if (it != _data.end()) { auto* v = it->second; _data.erase(it); v->release(); }
    }
    void clear() { auto old = std::move(_data); _data.clear(); for (auto& kv : old) kv.second->release(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    std::vector<K> keys() const { std::vector<K> k; for (auto& kv : _data) k.push_back(kv.first); return k; }
    auto begin() const { return _data.begin(); }
    auto end() const { return _data.end(); }

private:
    std::map<K, V> _data;
};

}  // namespace engine
