#pragma once
// A linear layout whose size follows its widget children: a column of fixed width whose height
// wraps them (vertical, the default: visible width, height from the children), or a row of
// fixed height whose width wraps them (horizontal). The engine layout arranges the widgets by
// their layout parameters; the container then measures from the first widget's outer edge to
// the last one's, with their outer margins. A column also moves every child up so that the
// lowest widget sits its bottom margin above the container's bottom. An optional nine-slice
// background (local z -1) covers the container.
// Lazy like the engine layout: it lays out when drawn or when its size is read while marked
// dirty. A layout run by a size read is repeated at the next drawing, so the widgets end where
// the container puts them even when someone placed them between (the layout builder centres
// children it has measured the container for). Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/ui/Layout.h"

namespace kavren {

class NodeMaker;

class WrapContent : public engine::ui::Layout {
public:
    WrapContent() = default;
    ~WrapContent() override = default;

    bool init() override;
    // A vertical wrap of width `width` (height 0 until laid out).
    void setWidth(float width);
    // A horizontal wrap of height `height` (width 0 until laid out).
    void setHeight(float height);
    // Replaces the background with a nine-slice sprite of the frame (or else file) `frameName`;
    // a missing image leaves none.
    void setBackground(const std::string& frameName, const engine::Rect& capInsets);
    engine::Scale9Sprite* getBackground() const { return _background.get(); }

    // The first / last child that is a UI widget, null when none.
    engine::ui::Widget* getFirstWidget() const;
    engine::ui::Widget* getLastWidget() const;

    // When marked dirty: the engine layout's arrangement, then the wrap.
    void doLayout() override;
    // Lays out first when marked dirty and no layout is running.
    const engine::Size& getContentSize() const override;
    void visit() override;

    std::string getDescription() const override { return "WrapContent"; }

    // The "WrapContent" element: "width", then "height" (the later decides), "bg" with "inset".
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    void wrap(engine::ui::Widget* first, engine::ui::Widget* last);

    engine::RefPtr<engine::Scale9Sprite> _background;
    bool _inLayout = false;
    // A size read laid out before the first drawing: lay out again when drawn.
    bool _layoutAtVisit = false;
};

}  // namespace kavren
