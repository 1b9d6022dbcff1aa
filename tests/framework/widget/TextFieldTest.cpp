// The framed single-line text field.
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/sprite/DrawNode.h"
#include "framework/widget/TextField.h"
#include "tests/framework/widget/WidgetTestSupport.h"
#include "tests/support/EditBoxInput.h"

namespace kavren {
namespace {

using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::Size;
using engine::Vec2;
using engine::ui::EditBox;

class TextFieldTest : public test::WidgetTest {
protected:
    TextField* makeField() {
        // The fractional font size is deliberate input: the box is expected to hold the whole
        // number 28.
        auto* field = make<TextField>(scene, Size(300, 60), 28.7f);
        if (field) field->setPosition(375, 800);
        return field;
    }

    // Exactly one primitive is required, so a redraw has to replace the old rectangle and not add
    // another on top. The rectangle runs from the field's origin to the given size with a line
    // width of 2.
    static void expectFrame(const TextField* field, const Size& size, const Color4B& colour) {
        const auto& primitives = field->getFrame()->getPrimitives();
        ASSERT_EQ(primitives.size(), 1u);
        EXPECT_EQ(primitives[0].kind, DrawNode::Kind::Rect);
        EXPECT_EQ(primitives[0].points, (std::vector<Vec2>{{0, 0}, {size.width, size.height}}));
        EXPECT_EQ(primitives[0].color, Color4F(colour));
        EXPECT_EQ(primitives[0].lineWidth, 2);
    }
};

TEST_F(TextFieldTest, FramedBoxInsideTheField) {
    TextField* field = makeField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getContentSize(), Size(300, 60));
    EXPECT_EQ(field->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_NE(field->getFrame(), nullptr);
    expectFrame(field, {300, 60}, {51, 51, 51, 255});

    EditBox* box = field->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), field);
    // The box leaves 8 on the left and right and 4 above and below: 300 - 16 = 284 and 60 - 8 =
    // 52. It is centred in the field at (150, 30).
    EXPECT_EQ(box->getContentSize(), Size(284, 52));
    EXPECT_EQ(box->getPosition(), Vec2(150, 30));
    EXPECT_EQ(box->getFontSize(), 28);
    EXPECT_EQ(box->getFontColor(), Color4B(51, 51, 51, 255));
    // The field is the box's delegate, which is how edits reach onTextChanged. This link must be
    // cut when the field goes away first.
    EXPECT_EQ(box->getDelegate(), field);
}

TEST_F(TextFieldTest, TypingReportsEachChange) {
    TextField* field = makeField();
    std::vector<std::string> changes;
    field->onTextChanged = [&changes](const std::string& text) { changes.push_back(text); };
    engine::LogCapture log;
    engine::test::openEditBox(field->getEditBox());
    ASSERT_TRUE(field->getEditBox()->isEditing());
    EXPECT_TRUE(log.contains("editBoxEditingDidBegin"));
    engine::test::typeText(field->getEditBox(), "abc");
    engine::test::pressReturn(field->getEditBox());
    // Each typed character gives one report with the whole text so far. Return ends the editing
    // without a fourth report.
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc"}));
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_FALSE(field->getEditBox()->isEditing());
}

TEST_F(TextFieldTest, SettersReachTheBox) {
    TextField* field = makeField();
    std::vector<std::string> changes;
    field->onTextChanged = [&changes](const std::string& text) { changes.push_back(text); };
    field->setString("secret");
    EXPECT_EQ(field->getString(), "secret");
    EXPECT_TRUE(changes.empty()) << "setting the text is no edit";
    field->setInputFlag(EditBox::InputFlag::PASSWORD);
    // The display must not contain the plain text, while getString still gives it back.
    EXPECT_EQ(field->getEditBox()->getDisplayedText().find("secret"), std::string::npos);
    field->setInputMode(EditBox::InputMode::NUMERIC);
    EXPECT_EQ(field->getEditBox()->getInputMode(), EditBox::InputMode::NUMERIC);
    field->setFontColor({200, 10, 10, 255});
    EXPECT_EQ(field->getEditBox()->getFontColor(), Color4B(200, 10, 10, 255));
}

TEST_F(TextFieldTest, OutlineColourRedrawsTheFrame) {
    TextField* field = makeField();
    field->setOutlineColor({255, 0, 0, 255});
    expectFrame(field, {300, 60}, {255, 0, 0, 255});
    // After a resize, the next colour change must draw the rectangle with the current size, 200 x
    // 40, and not the one the field was made with.
    field->setContentSize({200, 40});
    field->setOutlineColor({0, 0, 255, 128});
    expectFrame(field, {200, 40}, {0, 0, 255, 128});
}

TEST_F(TextFieldTest, BoxForgetsTheFieldItOutlives) {
    // Holds the box beyond its field. The inner scope keeps the raw field pointer from being used
    // after the scene has let go of it.
    engine::RefPtr<EditBox> box;
    {
        TextField* field = makeField();
        box = field->getEditBox();
        field->removeFromParent();
        tick(0);
    }
    // A delegate left set here would point to a field that no longer exists, and the next edit
    // would call into it.
    EXPECT_EQ(box->getDelegate(), nullptr);
}

TEST_F(TextFieldTest, LayoutInputIsAFieldOfFontSize28) {
    ASSERT_NE(buildXml(R"(<Container><Input id="name" size="200,50"/></Container>)"), nullptr);
    auto* field = byId<TextField>("name");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getContentSize(), Size(200, 50));
    EXPECT_EQ(field->getEditBox()->getFontSize(), 28);
    // The margins are the same as for a field made in code: 200 - 16 = 184 and 50 - 8 = 42. The
    // layout gives no font size, so 28 is the default of the element.
    EXPECT_EQ(field->getEditBox()->getContentSize(), Size(184, 42));
    expectFrame(field, {200, 50}, {51, 51, 51, 255});
}

}  // namespace
}  // namespace kavren
