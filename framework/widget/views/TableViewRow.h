#pragma once
// A ready-made table cell that puts several equal widgets side by side across the row: the first
// touches the left margin, the last the right margin, the gaps between them equal. All items are
// taken to be the size of the first. The layout is lazy: a change marks the row dirty, and the
// next measurement or drawing lays it out. A row without items lays out nothing.
#include <vector>

#include "engine/ui/LayoutParameter.h"
#include "framework/widget/views/TableView.h"

namespace kavren {

class TableViewRow : public TableViewCell {
public:
    TableViewRow() = default;
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using TableViewCell::init;

public:
    bool init(const std::vector<engine::ui::Widget*>& items);

    void setMargin(const engine::ui::Margin& margin) { _margin = margin; _layoutDirty = true; }
    const engine::ui::Margin& getMargin() const { return _margin; }
    const std::vector<engine::ui::Widget*>& getItems() const { return _items; }

    const engine::Size& getContentSize() const override;
    void visit() override;

private:
    void layoutIfDirty() const;

    engine::ui::Margin _margin;
    std::vector<engine::ui::Widget*> _items;
    mutable bool _layoutDirty = false;
};

}  // namespace kavren
