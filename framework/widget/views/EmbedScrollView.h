#pragma once
// The scroll view of the layout element "ScrollView": configured from the element's JSON, it can
// size its inner container from its children, and it nests: inside another EmbedScrollView (its
// outer view, found while it is in the running scene) the touch is shared until one of the two
// sees the finger go farther than the child-focus cancel distance along its own direction; that
// view keeps the gesture. The inner view measures along its direction only, so a sideways drag in
// a horizontal strip stays in the strip, and a vertical drag goes to a vertical outer page.
// Distances are in design units, the unit of the engine's cancel distance.
#include <nlohmann/json.hpp>

#include "engine/ui/ScrollView.h"

namespace kavren {

class NodeMaker;

class EmbedScrollView : public engine::ui::ScrollView {
public:
    EmbedScrollView() = default;
    ~EmbedScrollView() override = default;
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::ui::ScrollView::init;

public:
    bool init(const nlohmann::json& element);
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

    EmbedScrollView* getParentScrollView() const { return _parentScroll; }
    void setAutoInnerSize(bool enabled) { _autoInnerSize = enabled; _innerSizeDirty = true; }
    bool isAutoInnerSize() const { return _autoInnerSize; }

    using ScrollView::addChild;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void onEnter() override;
    void onExit() override;
    void visit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void interceptTouchEvent(TouchEventType event, engine::ui::Widget* sender, engine::Touch* touch) override;

protected:
    void handleMoveLogic(engine::Touch* touch) override;

private:
    void updateInnerSize();
    void passUp(TouchEventType event, engine::Touch* touch);

    EmbedScrollView* _parentScroll = nullptr;
    bool _autoInnerSize = false;
    bool _innerSizeDirty = false;
};

}  // namespace kavren
