#pragma once
// How a node keeps a pointer to one of its parts (a button's label, a row's children): a
// ChildRef reads as a plain pointer and becomes null by itself the moment that node leaves its
// parent (any removal, or the parent's end) or is destroyed. It holds no count: the parent keeps
// the part alive, where a RefPtr would keep a removed part alive and still written to. Set it
// before or after the node is added; a node that never had a parent clears it only at its end.
// Changing a child's z order is no removal. Main thread only, like the tree.
#include <cstddef>

namespace engine {

class Node;

// The untyped part of every ChildRef: one entry in the list of references its node keeps.
class ChildLink {
public:
    ChildLink(const ChildLink&) = delete;
    ChildLink& operator=(const ChildLink&) = delete;

protected:
    ChildLink() = default;
    ~ChildLink() { unlink(); }
    // Points at `node` (null clears); `typed` is the same object as the holder's type sees it.
    void link(Node* node, void* typed);
    void linkAs(const ChildLink& other) { link(other._node, other._typed); }
    void unlink();
    void* typed() const { return _typed; }

private:
    friend class Node;
    Node* _node = nullptr;
    void* _typed = nullptr;
    ChildLink* _prev = nullptr;
    ChildLink* _next = nullptr;
};

template <class T>
class ChildRef : private ChildLink {
public:
    ChildRef() = default;
    ChildRef(std::nullptr_t) {}
    ChildRef(T* node) { reset(node); }
    ChildRef(const ChildRef& other) : ChildLink() { linkAs(other); }
    ChildRef& operator=(const ChildRef& other) {
        if (this != &other) linkAs(other);
        return *this;
    }
    ChildRef& operator=(T* node) {
        reset(node);
        return *this;
    }
    ~ChildRef() = default;

    void reset(T* node = nullptr) { link(node, node); }
    T* get() const { return static_cast<T*>(typed()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return typed() != nullptr; }
    operator T*() const { return get(); }
};

}  // namespace engine
