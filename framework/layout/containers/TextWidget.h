#pragma once
// A widget the size of its label: its first child, expected to be a label. Each time a child is
// added the widget takes the label's size and puts the label over itself, so that the label's
// box is the widget's box (the label's anchor point lands on the same point of the widget).
// A later change of the text resizes nothing until a child is added again. Opacity cascades
// to the label. Main thread only.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/label/Label.h"
#include "engine/ui/Widget.h"

namespace kavren {

class NodeMaker;

class TextWidget : public engine::ui::Widget {
public:
    TextWidget() = default;
    ~TextWidget() override = default;

    bool init() override;
    // The first child when it is a label, else null.
    engine::Label* getLabel() const;
    // Size and place from the label; nothing without one.
    void doLayout();

    // Every form of adding a child ends in this one.
    using engine::ui::Widget::addChild;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;

    std::string getDescription() const override { return "TextWidget"; }

    // The "TextWidget" element; its label is its first child element.
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);
};

}  // namespace kavren
