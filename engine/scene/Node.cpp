/*
 * Keeps the scene tree and carries position, opacity, colour and running state through it. Adding
 * a child sorts it in by z, hands down the parent's displayed opacity and colour, and enters it if
 * the parent is running; removal clears references to it, runs the exit hooks and then cuts the
 * link. Timers, actions and listeners live in the director's services with the node as their
 * target: `_running` decides whether timers and actions start paused, and onEnter and onExit
 * resume and pause them. Hooks may change the tree, so the loops that call them walk a copy of the
 * child list.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// One counter for all parents that only grows, so among siblings of equal z the later arrival has
// the higher number.
uint64_t gArrival = 0;
Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    if (node->init()) {
        // Hands the creator's count to the autorelease pool: the caller must add the node to a
        // parent or retain it to keep it. A node whose init failed is held by nobody else and is
        // deleted directly.
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

Node::~Node() {
    // Children get neither exit hooks nor cleanup from here; one that is retained elsewhere lives
    // on without a parent.
    clearChildRefs();
    // Children outlive no parent: they lose their link before the vector releases them.
    for (auto* child : _children) {
        child->_parent = nullptr;
        child->clearChildRefs();
    }
    // A later node may get this address: it must not inherit timers, pauses or listeners.
    scheduler()->unscheduleAllForTarget(this);
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0, child ? child->_name : std::string()); }
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->_name : std::string()); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->_tag = tag;
    addChild(child, localZOrder, child->_name);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child == this) {
        log(LogLevel::Error, "node: refused to add a null node or a node to itself");
        return;
    }
    // A child is not moved between parents: it must be removed from the first before it is added
    // to the second.
    if (child->_parent) {
        log(LogLevel::Error, "node: child already has a parent: " + child->_name);
        return;
    }
    child->_name = name;
    insertChild(child, localZOrder);
    child->setParent(this);
    // Done after the parent is set and before the child enters, so its hooks see the final values.
    // 255 and white are the neutral factors, used when this node does not cascade.
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    // Under a parent that is not running the child waits, and the parent's own onEnter enters it
    // later.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->_localZOrder = z;
    child->_orderOfArrival = ++gArrival;
    auto& raw = _children.rawData();
    // Keeps the children sorted by z, which visit relies on. upper_bound lands behind equals: with
    // z values 0, 0, 5, a new 0 goes to index 2 and is drawn after the older two.
    auto pos = std::upper_bound(raw.begin(), raw.end(), z, [](int zz, Node* n) { return zz < n->_localZOrder; });
    _children.insert(static_cast<size_t>(pos - raw.begin()), child);
}

void Node::setLocalZOrder(int z) {
    if (!_parent) {
        _localZOrder = z;
        return;
    }
    // An unchanged z returns early, so the node keeps its place among equals.
    if (z == _localZOrder) return;
    // Re-insert: a new z counts as a new arrival among equals.
    Node* parent = _parent;
    // The parent may hold the last count, and erasing would then destroy this node before it is
    // inserted again. No hooks run and references to the node stay set.
    retain();
    parent->_children.eraseObject(this);
    parent->insertChild(this, z);
    release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    long index = _children.getIndex(child);
    if (index >= 0) detachChild(child, static_cast<size_t>(index), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Keeps the child alive until the end, even if a hook drops the other counts.
    child->retain();
    // Before the hooks, so that no keeper reaches a part on its way out.
    child->clearChildRefs();
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Cleared only after the hooks and cleanup, so these can still reach the parent.
    child->setParent(nullptr);
    long i = _children.getIndex(child);  // the hooks may have reordered the children
    // The index is -1 when a hook has already removed the child; there is nothing left to erase
    // then.
    if (i >= 0) _children.erase(static_cast<size_t>(i));
    child->release();
    (void)index;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Removes only the first match, the one with the lowest place in z order.
    if (auto* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (auto* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    Vector<Node*> children = _children;  // hooks may touch the list
    // All references go before the first hook runs, so the hook of one child cannot reach a
    // sibling that is about to leave.
    for (auto* child : children) child->clearChildRefs();
    for (auto* child : children) {
        // An earlier child's hook may have removed this one, which has then been through its exit
        // already.
        if (child->_parent != this) continue;
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
    }
    _children.clear();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// Each unlink moves the head to the next link, so the loop ends with an empty list.
void Node::clearChildRefs() {
    while (_childLinks) _childLinks->unlink();
}

Node* Node::getChildByTag(int tag) const {
    for (auto* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto* c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

// Climbs to the root and gives null when that is not a Scene, as in a subtree not yet added to
// one.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- geometry ---

void Node::setPosition(const Vec2& p) { _position = p; }
void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
void Node::setContentSize(const Size& size) { _contentSize = size; }

AffineTransform Node::getNodeToParentTransform() const {
    double rad = static_cast<double>(_rotation) * std::numbers::pi / 180.0;
    float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
    AffineTransform t;
    // Clockwise rotation in a y-up space.
    t.a = c * _scaleX;
    t.b = -s * _scaleX;
    t.c = s * _scaleY;
    t.d = c * _scaleY;
    Vec2 anchor = _ignoreAnchorPointForPosition ? Vec2::ZERO : getAnchorPointInPoints();
    // Shifts the result so that the anchor lands on the position. With scale 2, no rotation,
    // position (100, 50) and anchor (10, 10), tx is 80 and ty is 30, and the anchor maps back to
    // (100, 50).
    t.tx = _position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = _position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The nearest parent's transform wraps the node's own first and the root's comes last; the
    // order matters once rotation or scale is involved.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// The box is in the parent's space, not the world's.
Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

// --- opacity and colour ---

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    updateDisplayedOpacity(_parent && _parent->_cascadeOpacityEnabled ? _parent->_displayedOpacity : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer arithmetic cuts the fraction: 128 under a parent at 128 gives 16384 / 255 = 64. A
    // parent value of 255 leaves the node's own opacity unchanged.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacityEnabled)
        for (auto* c : _children) c->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacityEnabled = enabled;
    // Updates the children directly, because updateDisplayedOpacity stops at a node that does not
    // cascade; with cascading off they return to their own opacity.
    for (auto* c : _children) c->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(_parent && _parent->_cascadeColorEnabled ? _parent->_displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parent) {
    // Each channel is scaled by the parent's: 200 under 100 gives 20000 / 255 = 78, and white
    // changes nothing.
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parent.r / 255),
                              static_cast<uint8_t>(_realColor.g * parent.g / 255),
                              static_cast<uint8_t>(_realColor.b * parent.b / 255));
    if (_cascadeColorEnabled)
        for (auto* c : _children) c->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColorEnabled = enabled;
    for (auto* c : _children) c->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
}

// --- life in the running scene ---

void Node::onEnter() {
    if (_onEnterCallback) _onEnterCallback();
    // Set before the children enter: a child added by one of their hooks is not in the copy below,
    // and addChild enters it at once because this node is running.
    _running = true;
    Vector<Node*> children = _children;
    // A hook may remove a later sibling, or remove it and add it again. The parent test skips the
    // first case, and the running test keeps the second from entering twice.
    for (auto* c : children)
        if (c->_parent == this && !c->_running) c->onEnter();
    // Comes last, so what was scheduled paused in the callback above starts once the children have
    // entered.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    Vector<Node*> children = _children;
    for (auto* c : children)
        if (c->_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    Vector<Node*> children = _children;
    for (auto* c : children)
        if (c->_parent == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    if (_onExitCallback) _onExitCallback();
    // Only pauses, so a node removed without cleanup keeps its timers, actions and listeners and
    // goes on with them when it enters again.
    pause();
    _running = false;
    Vector<Node*> children = _children;
    for (auto* c : children)
        if (c->_parent == this && c->_running) c->onExit();
}

// Ends actions, timers and listeners for good in the whole subtree, where onExit merely pauses
// them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Vector<Node*> children = _children;
    for (auto* c : children) c->cleanup();
}

void Node::visit() {
    if (!_visible) return;
    size_t i = 0;
    const auto& raw = _children.data();
    // Children with negative z are drawn behind this node and the rest in front: z values -1, 0, 3
    // give -1, the node itself, 0, 3. This works only because the list is sorted.
    for (; i < raw.size() && raw[i]->_localZOrder < 0; ++i) raw[i]->visit();
    draw();
    for (; i < raw.size(); ++i) raw[i]->visit();
}

// --- timers ---

void Node::scheduleUpdate() {
    // The callback holds a bare `this`; the destructor unschedules the target, so it cannot
    // outlive the node. Outside a running scene the timer starts paused and waits for onEnter.
    scheduler()->scheduleUpdate(this, 0, !_running, [this](float dt) { update(dt); });
}
void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, Scheduler::kRepeatForever, 0.0f, !_running, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler()->schedule(std::move(callback), this, 0.0f, 0, delay, !_running, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node that is not running yet starts paused, and the resume in onEnter
    // sets it going.
    actions()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }

// Affects this node alone and leaves `_running` as it is; onExit reaches the children by its own
// loop.
void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

}  // namespace engine
