#pragma once
// An ordered list of listener pointers (not owned) that is safe to change while it is being told
// of an event. A pass works on the listeners registered when it began; one removed during the
// pass is not called afterwards (it may already be destroyed), and one added during the pass is
// told from the next pass on. Adding does not check for duplicates; removing takes the first
// occurrence. Main thread only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavren {

template <class T>
class ListenerList {
public:
    void add(T* listener) {
        if (listener) _entries.push_back({listener, _nextId++});
    }
    void remove(T* listener) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [&](const Entry& e) { return e.listener == listener; });
        if (it != _entries.end()) _entries.erase(it);
    }
    void removeAll(T* listener) {
        std::erase_if(_entries, [&](const Entry& e) { return e.listener == listener; });
    }
    bool contains(const T* listener) const {
        return std::any_of(_entries.begin(), _entries.end(),
                           [&](const Entry& e) { return e.listener == listener; });
    }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    // Calls `tell(listener)` for each listener of the snapshot still registered at its turn.
    template <class F>
    void notify(F&& tell) {
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& entry : snapshot) {
            // Matched by entry, not by address: a listener destroyed during the pass and a new one
            // at the same address must not be mistaken for each other.
            if (isRegistered(entry.id)) tell(entry.listener);
        }
    }

private:
    struct Entry {
        T* listener = nullptr;
        uint64_t id = 0;
    };
    bool isRegistered(uint64_t id) const {
        return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
};

}  // namespace kavren
