#pragma once
// A single-line text input framed by a thin rectangle: an edit box 16 x 8 points smaller than
// the field, centred in it, with dark grey (51, 51, 51) text of the given font size and a frame
// of line width 2 in the same grey, which setOutlineColor redraws in another colour. The field
// is the box's delegate and reports each change of the text through onTextChanged.
// Made with kavren::make<TextField>(parent, size, fontSize); anchor in the middle. Layout element
// "Input": "size", font size 28.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"

namespace engine {
class DrawNode;
}

namespace kavren {

class NodeMaker;

class TextField : public engine::Node, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kLayoutFontSize = 28;

    TextField() = default;
    ~TextField() override;
    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::Node::init;

public:
    bool init(const engine::Size& size, float fontSize);
    std::string getDescription() const override { return "TextField"; }

    std::function<void(const std::string& text)> onTextChanged;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontColor(const engine::Color4B& color);
    void setInputMode(engine::ui::EditBox::InputMode mode);
    void setInputFlag(engine::ui::EditBox::InputFlag flag);
    void setOutlineColor(const engine::Color4B& color);

    engine::ui::EditBox* getEditBox() const { return _editBox; }
    engine::DrawNode* getFrame() const { return _frame; }

    void editBoxEditingDidBegin(engine::ui::EditBox* box) override;
    void editBoxEditingDidEndWithAction(engine::ui::EditBox* box, EditBoxEndAction action) override;
    void editBoxReturn(engine::ui::EditBox* box) override;
    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;

    // The "Input" layout element: a new field added to no parent.
    static engine::Node* buildElement(NodeMaker& maker, engine::Node* parent, const nlohmann::json& element);

private:
    engine::ui::EditBox* _editBox = nullptr;  // child
    engine::DrawNode* _frame = nullptr;       // child
};

}  // namespace kavren
