/*
 * Wraps a linear layout around its widgets in two steps: the engine layout places them, then wrap
 * measures the span from the first widget to the last, sets the free side of the size and fits the
 * background. setWidth or setHeight chooses which side stays fixed. _doLayoutDirty tells whether a
 * layout is due, _inLayout keeps size reads during a layout from starting another, and
 * _layoutAtVisit makes the next visit repeat a layout that a size read started.
 */
#include "framework/layout/containers/WrapContent.h"

#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/layout/NodeMaker.h"
#include "framework/layout/ValueReaders.h"
#include "framework/layout/elements/ImageElements.h"

namespace kavren {

namespace {

using engine::ui::Margin;
using engine::ui::Widget;

// A widget without a layout parameter counts as having zero margins.
Margin marginOf(const Widget* widget) {
    const engine::ui::LayoutParameter* parameter = widget->getLayoutParameter();
    return parameter ? parameter->getMargin() : Margin();
}

}  // namespace

bool WrapContent::init() {
    if (!Layout::init()) return false;
    setLayoutType(Type::VERTICAL);
    setContentSize({getVisibleSize().width, 0});
    return true;
}

void WrapContent::setWidth(float width) {
    setLayoutType(Type::VERTICAL);
    setContentSize({width, 0});
}

void WrapContent::setHeight(float height) {
    setLayoutType(Type::HORIZONTAL);
    setContentSize({0, height});
}

void WrapContent::setBackground(const std::string& frameName, const engine::Rect& capInsets) {
    // _background holds its own reference, so the old sprite outlives this removal until the next
    // line replaces it.
    if (_background) _background->removeFromParent();
    _background = makeScale9Sprite(frameName, capInsets);
    if (_background) addChild(_background.get(), -1);
}

Widget* WrapContent::getFirstWidget() const {
    for (engine::Node* child : _children)
        if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
    return nullptr;
}

Widget* WrapContent::getLastWidget() const {
    for (auto it = _children.rbegin(); it != _children.rend(); ++it)
        if (auto* widget = dynamic_cast<Widget*>(*it)) return widget;
    return nullptr;
}

void WrapContent::doLayout() {
    if (!_doLayoutDirty) return;
    // Held through the wrap too: the size it sets marks the layout dirty again until the end.
    _inLayout = true;
    Layout::doLayout();
    Widget* first = getFirstWidget();
    // Without a widget there is no span to measure, so the background is not resized either.
    if (first) wrap(first, getLastWidget());
    _inLayout = false;
}

void WrapContent::wrap(Widget* first, Widget* last) {
    // Bounding boxes: the widgets' edges as drawn, whatever their anchor and scale.
    const engine::Rect firstBox = first->getBoundingBox();
    const engine::Rect lastBox = last->getBoundingBox();
    const Margin firstMargin = marginOf(first), lastMargin = marginOf(last);
    // Carries the fixed side over; only the other side is overwritten below.
    engine::Size size = _contentSize;
    if (_layoutType == Type::HORIZONTAL) {
        size.width = lastBox.getMaxX() - firstBox.getMinX() + firstMargin.left + lastMargin.right;
        setContentSize(size);
    } else {
        const float bottom = lastBox.getMinY();
        size.height = firstBox.getMaxY() - bottom + firstMargin.top + lastMargin.bottom;
        setContentSize(size);
        // Say the first widget's top is at -10 with a top margin of 10, and the last one's bottom
        // is at -110 with a bottom margin of 5. The height is 100 + 10 + 5 = 115 and the rise 5 +
        // 110 = 115, which puts the last bottom at 5 and the first top at 105, 10 below the
        // container's top.
        const float rise = lastMargin.bottom - bottom;
        for (engine::Node* child : _children)
            if (child != _background.get()) child->setPositionY(child->getPositionY() + rise);
    }
    if (_background) {
        // The background is left out of the shift above because it is centred on the new size
        // here.
        _background->setContentSize(size);
        _background->setPosition(size.width / 2, size.height / 2);
    }
    _doLayoutDirty = false;
}

const engine::Size& WrapContent::getContentSize() const {
    if (_doLayoutDirty && !_inLayout) {
        auto* self = const_cast<WrapContent*>(this);
        self->doLayout();
        self->_layoutAtVisit = true;
    }
    return Layout::getContentSize();
}

void WrapContent::visit() {
    if (!_visible) return;
    if (_layoutAtVisit) {
        _layoutAtVisit = false;
        requestDoLayout();
    }
    Layout::visit();
}

engine::Node* WrapContent::buildElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    WrapContent* wrap = kavren::create<WrapContent>();
    if (!wrap) return nullptr;
    if (element.contains("width")) wrap->setWidth(getFloat(element, "width", 0));
    // With both keys this call runs second: it turns the column into a row and resets the width to
    // 0.
    if (element.contains("height")) wrap->setHeight(getFloat(element, "height", 0));
    if (element.contains("bg")) wrap->setBackground(getString(element, "bg"), getRect(element, "inset"));
    return wrap;
}

}  // namespace kavren
