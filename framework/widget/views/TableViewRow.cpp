#include "framework/widget/views/TableViewRow.h"

#include "engine/base/Director.h"

namespace kavren {

bool TableViewRow::init(const std::vector<engine::ui::Widget*>& items) {
    if (!Widget::init()) return false;
    for (engine::ui::Widget* item : items) {
        if (!item) continue;
        addChild(item);
        _items.push_back(item);
    }
    _layoutDirty = true;
    return true;
}

const engine::Size& TableViewRow::getContentSize() const {
    layoutIfDirty();
    return Widget::getContentSize();
}

void TableViewRow::visit() {
    layoutIfDirty();
    Widget::visit();
}

void TableViewRow::layoutIfDirty() const {
    if (!_layoutDirty || _items.empty()) return;
    _layoutDirty = false;
    // Laying out moves children and sets the size; the row's logical state is unchanged.
    auto* self = const_cast<TableViewRow*>(this);
    const engine::Size item = _items.front()->getContentSize();
    const engine::Node* parent = getParent();
    const float width = parent ? parent->getContentSize().width * parent->getScaleX()
                               : engine::Director::getInstance()->getVisibleSize().width;
    self->setContentSize({width, item.height + _margin.top + _margin.bottom});
    const size_t n = _items.size();
    const float gap = n > 1 ? (width - _margin.left - _margin.right - static_cast<float>(n) * item.width) /
                                  static_cast<float>(n - 1)
                            : 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float fi = static_cast<float>(i);
        _items[i]->setPosition((fi + 0.5f) * item.width + _margin.left + gap * fi,
                               item.height / 2 + _margin.bottom);
    }
}

}  // namespace kavren
