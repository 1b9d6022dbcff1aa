/*
 * Maintains the list of references to a node, threaded through the links themselves, so that
 * adding or removing one needs no search and no allocation.
 */
#include "engine/scene/ChildRef.h"

#include "engine/scene/Node.h"

namespace engine {

void ChildLink::link(Node* node, void* typed) {
    if (node == _node) return;
    unlink();
    if (!node) return;
    _node = node;
    _typed = typed;
    _next = node->_childLinks;
    if (_next) _next->_prev = this;
    node->_childLinks = this;
}

void ChildLink::unlink() {
    if (!_node) return;
    // Without a predecessor this link is the head, which the node holds.
    if (_prev)
        _prev->_next = _next;
    else
        _node->_childLinks = _next;
    if (_next) _next->_prev = _prev;
    _node = nullptr;
    _typed = nullptr;
    _prev = _next = nullptr;
}

}  // namespace engine
