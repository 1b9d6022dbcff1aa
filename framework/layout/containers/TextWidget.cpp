/*
 * Lays out from addChild and not from visit, so the label should have its text before it is added;
 * after a later change, calling doLayout again brings size and place up to date.
 */
#include "framework/layout/containers/TextWidget.h"

#include "framework/base/Kavren.h"
#include "framework/layout/Geometry.h"

namespace kavren {

bool TextWidget::init() {
    if (!Widget::init()) return false;
    setCascadeOpacityEnabled(true);
    return true;
}

engine::Label* TextWidget::getLabel() const {
    return _children.empty() ? nullptr : dynamic_cast<engine::Label*>(_children.at(0));
}

void TextWidget::doLayout() {
    engine::Label* label = getLabel();
    if (!label) return;
    const engine::Size size = label->getContentSize();
    setContentSize(size);
    // With anchor (0.5, 0.5) a label of 120 by 30 goes to (60, 15), the middle of the widget.
    const engine::Vec2 anchor = positioningAnchor(label);
    label->setPosition(anchor.x * size.width, anchor.y * size.height);
}

void TextWidget::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    Widget::addChild(child, localZOrder, name);
    doLayout();
}

engine::Node* TextWidget::buildElement(NodeMaker&, engine::Node*, const nlohmann::json&) {
    return kavren::create<TextWidget>();
}

}  // namespace kavren
