/*
 * Base class for whatever lives in a scene, from whole scenes to colour layers. Geometry setters
 * defined inline just store their value, and no field caches a transform, so there is no dirty
 * flag for a subclass to maintain. Several convenience overloads funnel into one virtual method,
 * which gives a subclass a single place to hook in. Opacity and colour are each kept twice, as the
 * node's own value and as the displayed one. Links upward are bare pointers, so the parent pointer
 * does not keep the parent alive.
 */
#pragma once
// The scene-graph node: a tree kept in draw order (local z, then arrival), a transform relative
// to the parent, opacity and colour that can cascade to children, and the hooks of entering and
// leaving the running scene. A node that leaves the scene pauses its actions, timers and
// listeners; cleanup on removal stops them. Leaving its parent (or its end) clears every
// ChildRef to the node.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class ChildLink;
class Scene;

class Node : public Ref {
public:
    // Nodes start with this tag, so it means "not tagged" and does not identify a particular
    // child.
    static constexpr int kInvalidTag = -1;

    static Node* create();
    // Second step of construction, which can report failure through its result where a constructor
    // cannot. A subclass overrides it and has its factory check the result.
    virtual bool init() { return true; }
    ~Node() override;

    // --- identity ---
    const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    void* getUserData() const { return _userData; }
    // The pointer is stored bare and its type is lost, so whoever sets it remains responsible for
    // the object's lifetime. Use setUserObject() for something that the node should keep alive.
    void setUserData(void* data) { _userData = data; }
    Ref* getUserObject() const { return _userObject.get(); }
    // Assigning to the RefPtr makes the node hold a reference until another object, or null, is
    // set.
    void setUserObject(Ref* object) { _userObject = object; }
    // Kind of node for the host's snapshot ("Node", "Sprite", "Label", ...).
    virtual std::string getDescription() const { return "Node"; }

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // With cleanup false the node's actions and timers are left paused instead of stopped, which
    // suits a node that will be added again. A caller that wants to keep the node needs its own
    // reference to it.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Goes through the virtual method, so a subclass that overrides removeFromParentAndCleanup()
    // handles this call too.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // This is the live list, not a copy: adding or removing children inside a loop over it changes
    // the list being walked.
    const Vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // Here this records the pointer and nothing else; it does not put the node into the parent's
    // child list. Use addChild() to attach a node.
    virtual void setParent(Node* parent) { _parent = parent; }
    Scene* getScene() const;

    int getLocalZOrder() const { return _localZOrder; }
    virtual void setLocalZOrder(int z);
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }

    // --- geometry ---
    virtual void setPosition(const Vec2& p);
    // This and the single-axis setters end in the virtual setPosition(const Vec2&), so overriding
    // that one method catches them as well.
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    // The anchor is a fraction of the size: anchor (0.5, 0.5) on a 200 x 100 node gives (100, 50).
    // The field _contentSize is read directly, so an override of getContentSize() has no effect on
    // this result.
    Vec2 getAnchorPointInPoints() const {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    virtual void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return _contentSize; }
    // Writes both fields directly, without calling setScaleX() or setScaleY(). A subclass that
    // reacts to scale changes has to override this method as well as those two.
    virtual void setScale(float scale) { _scaleX = _scaleY = scale; }
    // Reports the x scale alone: after setScale(2, 3) it returns 2.
    float getScale() const { return _scaleX; }
    virtual void setScaleX(float s) { _scaleX = s; }
    virtual void setScaleY(float s) { _scaleY = s; }
    // Unlike the one-argument form, this goes through the two virtual setters.
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) { _rotation = degrees; }
    float getRotation() const { return _rotation; }
    // Changes this node's flag and leaves the children's flags as they are. They disappear with it
    // because visit() skips an invisible node's subtree, and isVisible() on a child can still
    // return true.
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    // The inverse is worked out again on each call, so keep the result when converting many points
    // against an unchanged tree.
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The AR pair measures from the anchor point instead of the node's origin. On a 200 x 100 node
    // with anchor (0.5, 0.5), node-space point (120, 60) becomes (20, 10); the reverse conversion
    // adds (100, 50) back first.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const { return convertToNodeSpace(worldPoint) - getAnchorPointInPoints(); }
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const { return convertToWorldSpace(nodePoint + getAnchorPointInPoints()); }
    Rect getBoundingBox() const;  // in the parent's space

    // --- opacity and colour ---
    virtual void setOpacity(uint8_t opacity);
    // Returns the node's own value; what is shown after a parent's influence is
    // getDisplayedOpacity(). getColor() and getDisplayedColor() are split the same way.
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }

    // --- life in the running scene ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // There is one slot for each callback, so a new function replaces the previous one and an
    // empty function removes it.
    void setOnEnterCallback(std::function<void()> fn) { _onEnterCallback = std::move(fn); }
    void setOnExitCallback(std::function<void()> fn) { _onExitCallback = std::move(fn); }

    // Walks the subtree in draw order, skipping invisible nodes; lazy layouts run here.
    virtual void visit();
    virtual void draw() {}

    // --- timers ---
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // The key is the timer's handle for unschedule() and isScheduled(), since two std::function
    // objects cannot be compared with each other.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Pauses or resumes this node's actions, timers and listeners.
    virtual void pause();
    virtual void resume();

protected:
    // Protected, so code outside the class hierarchy gets its nodes from the create() factories,
    // where init() has its place.
    Node() = default;
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);

    std::string _name;
    int _tag = kInvalidTag;
    void* _userData = nullptr;
    RefPtr<Ref> _userObject;

    Node* _parent = nullptr;
    Vector<Node*> _children;
    int _localZOrder = 0;
    // Breaks ties between siblings of equal z: z 0 with arrival 7 comes before z 0 with arrival 9,
    // and both come before z 1 with arrival 3.
    uint64_t _orderOfArrival = 0;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _visible = true;

    // Real and displayed values are separate so that a fading parent can change what is shown
    // without losing the value set on this node.
    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacityEnabled = false, _cascadeColorEnabled = false;

    bool _running = false;
    std::function<void()> _onEnterCallback, _onExitCallback;

private:
    // Gives the link class access to _childLinks, which is private so that subclasses cannot
    // disturb it.
    friend class ChildLink;
    // Every ChildRef to this node is cleared.
    void clearChildRefs();
    ChildLink* _childLinks = nullptr;
};

}  // namespace engine
