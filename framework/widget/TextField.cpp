#include "framework/widget/TextField.h"

#include "engine/base/Log.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/layout/ValueReaders.h"

namespace kavren {

namespace {
const engine::Color4B kInk(51, 51, 51, 255);
// The box sits inside the frame by half of this on each side.
const engine::Size kBoxInset(16, 8);
}  // namespace

TextField::~TextField() {
    // The box may outlive the field when someone else holds it.
    if (_editBox) _editBox->setDelegate(nullptr);
}

bool TextField::init(const engine::Size& size, float fontSize) {
    if (!Node::init()) return false;
    _frame = engine::DrawNode::create(2);
    if (!_frame) return false;
    _frame->drawRect(engine::Vec2::ZERO, {size.width, size.height}, engine::Color4F(kInk));
    addChild(_frame);

    _editBox = engine::ui::EditBox::create({size.width - kBoxInset.width, size.height - kBoxInset.height},
                                           engine::ui::Scale9Sprite::create());
    if (!_editBox) return false;
    _editBox->setFontColor(kInk);
    _editBox->setFontSize(static_cast<int>(fontSize));
    _editBox->setPosition(size.width / 2, size.height / 2);
    _editBox->setDelegate(this);
    addChild(_editBox);

    setContentSize(size);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}

void TextField::setString(const std::string& text) { _editBox->setText(text); }
const std::string& TextField::getString() const { return _editBox->getText(); }
void TextField::setFontColor(const engine::Color4B& color) { _editBox->setFontColor(color); }
void TextField::setInputMode(engine::ui::EditBox::InputMode mode) { _editBox->setInputMode(mode); }
void TextField::setInputFlag(engine::ui::EditBox::InputFlag flag) { _editBox->setInputFlag(flag); }

void TextField::setOutlineColor(const engine::Color4B& color) {
    _frame->clear();
    _frame->drawRect(engine::Vec2::ZERO, {getContentSize().width, getContentSize().height}, engine::Color4F(color));
}

void TextField::editBoxEditingDidBegin(engine::ui::EditBox*) {
    engine::log(engine::LogLevel::Debug, "editBoxEditingDidBegin");
}

void TextField::editBoxEditingDidEndWithAction(engine::ui::EditBox*, EditBoxEndAction) {}

void TextField::editBoxReturn(engine::ui::EditBox*) {}

void TextField::editBoxTextChanged(engine::ui::EditBox*, const std::string& text) {
    if (onTextChanged) onTextChanged(text);
}

engine::Node* TextField::buildElement(NodeMaker&, engine::Node*, const nlohmann::json& element) {
    return kavren::create<TextField>(getSize(element, "size"), static_cast<float>(kLayoutFontSize));
}

}  // namespace kavren
