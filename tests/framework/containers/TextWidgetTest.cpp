// The widget the size of its label.
#include "engine/label/Label.h"
#include "framework/layout/containers/TextWidget.h"
#include "tests/framework/containers/ContainersTestSupport.h"

namespace kavren {
namespace {

using engine::Label;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Puts labels into text widgets and checks that a widget takes its label's size and that the label
// covers it exactly. The widget measures and places its label when a child is added, so the order
// of calls matters: a label is set up first and added afterwards, and a later change of text goes
// unnoticed until another child arrives. The label counts only as the first child.
class TextWidgetTest : public test::ContainersTest {
protected:
    // With the default empty box the label takes the size of its text. A fixed box such as 80 x 30
    // gives exact numbers that don't depend on the font.
    static Label* label(const std::string& text, Size box = {}) {
        Label* l = Label::createWithTTF(text, "fonts/Nunito-Bold.ttf", 24);
        l->setDimensions(box.width, box.height);
        return l;
    }
};

TEST_F(TextWidgetTest, TakesTheLabelsSizeAndShowsItOverItself) {
    struct Case {
        const char* name;
        Vec2 anchor;
        bool ignoreAnchor;
        // The position differs with the anchor while the covered area doesn't: a centred anchor
        // needs (80 / 2, 30 / 2), and a corner anchor or an ignored one needs the origin.
        Vec2 labelAt;
    } cases[] = {
        {"centre anchor", {0.5f, 0.5f}, false, {40, 15}},
        {"corner anchor", {0, 0}, false, {0, 0}},
        {"ignores anchor", {0.5f, 0.5f}, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextWidget* widget = make<TextWidget>(_root.get());
        Label* text = label("Play", {80, 30});
        // The anchor and the flag are set before the label is added, because adding is what places
        // it.
        text->setAnchorPoint(c.anchor);
        text->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        widget->addChild(text);
        EXPECT_EQ(widget->getLabel(), text);
        EXPECT_EQ(widget->getContentSize(), Size(80, 30));
        EXPECT_EQ(text->getPosition(), c.labelAt);
        EXPECT_EQ(text->getBoundingBox(), Rect(0, 0, 80, 30));
        widget->removeFromParent();
    }
}

TEST_F(TextWidgetTest, FollowsTheTextOnlyWhenAChildIsAdded) {
    TextWidget* widget = make<TextWidget>(_root.get());
    Label* text = label("Go");
    // The overload with a z order and a name has to measure the label just as the plain one does.
    widget->addChild(text, 3, "text");
    const Size first = text->getContentSize();
    ASSERT_GT(first.width, 0);
    EXPECT_EQ(widget->getContentSize(), first);

    text->setString("A much longer text");
    const Size longer = text->getContentSize();
    // Without a real difference in width, the next check would pass even if the widget had
    // followed the text.
    ASSERT_GT(longer.width, first.width);
    EXPECT_EQ(widget->getContentSize(), first);

    // The label stays the first child (z 3, before the new child's 5).
    widget->addChild(Node::create(), 5);
    // The added node is empty; its arrival alone makes the widget measure the label again.
    EXPECT_EQ(widget->getContentSize(), longer);
}

TEST_F(TextWidgetTest, WithoutALabelFirstItKeepsItsSize) {
    TextWidget* widget = make<TextWidget>(_root.get());
    widget->setContentSize({10, 10});
    box(widget, {50, 50}, {0, 0});
    widget->addChild(label("Late", {80, 30}));
    // Both children have the same z order, so the plain box added first stays first. The label
    // behind it is neither found nor measured, and the size set by hand remains.
    EXPECT_EQ(widget->getLabel(), nullptr);
    EXPECT_EQ(widget->getContentSize(), Size(10, 10));
}

TEST_F(TextWidgetTest, CascadesOpacityToItsLabel) {
    TextWidget* widget = make<TextWidget>(_root.get());
    Label* text = label("Fade");
    widget->addChild(text);
    widget->setOpacity(100);
    // The label's own opacity is still full, so what it displays is the widget's 100.
    EXPECT_EQ(text->getDisplayedOpacity(), 100);
}

TEST_F(TextWidgetTest, TextWidgetElementsWrapTheirLabelElement) {
    buildXml(R"(<TextWidget id="tw"><Label id="label" text="Hello" textSize="30"/></TextWidget>)");
    drawFrame();
    auto* widget = byId<TextWidget>("tw");
    ASSERT_NE(widget, nullptr);
    auto* text = byId<Label>("label");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(widget->getLabel(), text);
    EXPECT_GT(text->getContentSize().width, 0);
    // The text's size depends on the font, so the widget is compared with its label and not with
    // fixed numbers.
    EXPECT_EQ(widget->getContentSize(), text->getContentSize());
    const Size size = widget->getContentSize();
    EXPECT_EQ(text->getBoundingBox(), Rect(0, 0, size.width, size.height));
}

}  // namespace
}  // namespace kavren
