// UI widgets from tests/data/framework/elements/widgets.xml: layouts and lists by their
// vocabulary, check boxes, edit boxes and their input modes, and columns.
#include <string>

#include "engine/base/Log.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/strings/StringTables.h"
#include "tests/framework/elements/ElementsTestSupport.h"

namespace kavren {
namespace {

using engine::Color4B;
using engine::Size;
using engine::Vec2;
using engine::ui::EditBox;
using engine::ui::Layout;
using engine::ui::ListView;

// Each test starts with widgets.xml freshly built, so byId finds its elements without further
// setup. Tests that call buildXml build their own small layout on top of that.
class WidgetElementsTest : public test::ElementsTest {
protected:
    void SetUp() override {
        ElementsTest::SetUp();
        // The table must be loaded before the file is built, since the placeholder is translated
        // while the edit box is being made. A failed ASSERT in SetUp also keeps the test body from
        // running against a layout that was not built.
        ASSERT_TRUE(loadExtraStringTable(R"({"hint_name": "Your e-mail"})"));
        ASSERT_NE(buildFile("widgets.xml"), nullptr);
    }
};

// byId with a type returns null for an element of another class, so each ASSERT checks that the
// element exists and that it has the right type before its keys are read.
TEST_F(WidgetElementsTest, FileBuildsEveryWidgetWithItsKeys) {
    auto* widget = byId<engine::ui::Widget>("widget");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->getDescription(), "Widget");
    EXPECT_EQ(widget->getContentSize(), Size(40, 40));

    auto* stack = byId<Layout>("stack");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->getLayoutType(), Layout::Type::VERTICAL);
    EXPECT_EQ(stack->getChildrenCount(), 2u);

    auto* list = byId<ListView>("list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), ListView::Direction::HORIZONTAL);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 12);
    EXPECT_EQ(list->getItems().size(), 2u);

    auto* check = byId<engine::ui::CheckBox>("check");
    ASSERT_NE(check, nullptr);
    // The pictures are compared by the resource name held in the renderers, which shows that the
    // background and the cross were not swapped.
    EXPECT_EQ(check->getRendererBackground()->getResourceName(), "hero.png");
    EXPECT_EQ(check->getRendererFrontCross()->getResourceName(), "coin.png");
    EXPECT_EQ(check->getContentSize(), Size(40, 50));
}

TEST_F(WidgetElementsTest, EditBoxTakesEveryKey) {
    auto* box = byId<EditBox>("name");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(300, 60));
    EXPECT_EQ(box->getInputMode(), EditBox::InputMode::EMAIL_ADDRESS);
    EXPECT_EQ(box->getPlaceHolder(), "Your e-mail");
    EXPECT_EQ(box->getFontSize(), 30);
    // The placeholder has a size of its own, 22 against 30 for the typed text, so neither key may
    // overwrite the other.
    EXPECT_EQ(box->getPlaceholderFontSize(), 22);
    EXPECT_EQ(box->getFontColor(), Color4B(0x11, 0x22, 0x33, 255));
    EXPECT_EQ(box->getPlaceholderFontColor(), Color4B(0x44, 0x55, 0x66, 255));
    EXPECT_EQ(box->getMaxLength(), 12);
    ASSERT_NE(box->getBackgroundSprite(), nullptr);
    // Without a picture the box still has a background sprite, only one with no texture.
    EXPECT_EQ(box->getBackgroundSprite()->getTexture(), nullptr);
}

// The expected values come from a box made directly through the engine, not from numbers written
// here. The test therefore follows the engine's defaults and fails only if the element sets
// something its keys did not ask for.
TEST_F(WidgetElementsTest, EditBoxKeepsTheEngineDefaultsForAbsentKeys) {
    auto* box = static_cast<EditBox*>(buildXml(R"(<EditBox size="200,50"/>)"));
    ASSERT_NE(box, nullptr);
    auto* plain = EditBox::create(Size(200, 50), engine::ui::Scale9Sprite::create());
    EXPECT_EQ(box->getInputMode(), plain->getInputMode());
    EXPECT_EQ(box->getPlaceHolder(), "");
    EXPECT_EQ(box->getFontSize(), plain->getFontSize());
    EXPECT_EQ(box->getFontColor(), plain->getFontColor());
    EXPECT_EQ(box->getPlaceholderFontColor(), plain->getPlaceholderFontColor());
    EXPECT_EQ(box->getMaxLength(), plain->getMaxLength());
}

// A mode that is not spelled exactly like one of the names refuses the whole edit box instead of
// falling back to a default. An empty value is refused too, which differs from leaving the key
// out, as the test above does.
TEST_F(WidgetElementsTest, EditBoxInputModesByExactName) {
    struct Case {
        const char* name;
        bool built;
        EditBox::InputMode mode;
    } cases[] = {
        {"ANY", true, EditBox::InputMode::ANY},
        {"EMAIL_ADDRESS", true, EditBox::InputMode::EMAIL_ADDRESS},
        {"NUMERIC", true, EditBox::InputMode::NUMERIC},
        {"PHONE_NUMBER", true, EditBox::InputMode::PHONE_NUMBER},
        {"URL", true, EditBox::InputMode::URL},
        {"DECIMAL", true, EditBox::InputMode::DECIMAL},
        {"SINGLE_LINE", true, EditBox::InputMode::SINGLE_LINE},
        {"numeric", false, {}},
        {"", false, {}},
        {"PASSWORD", false, {}},
    };
    for (const Case& c : cases) {
        // The capture is opened anew for each row and before the build, so a message from an
        // earlier row cannot satisfy the check.
        engine::LogCapture log;
        auto* box = static_cast<EditBox*>(
            buildXml(std::string(R"(<EditBox size="200,50" inputMode=")") + c.name + R"("/>)"));
        EXPECT_EQ(box != nullptr, c.built) << c.name;
        // The mode is compared only when a box was built; the empty mode in the refused rows is
        // just a filler. A refusal has to name the key in the log so that the mistake in the
        // layout can be found.
        if (box) EXPECT_EQ(box->getInputMode(), c.mode) << c.name;
        else EXPECT_TRUE(log.contains("inputMode")) << c.name;
    }
}

// As the root, a refused edit box makes buildXml return null. As a child it is left out, and the
// builder goes on with the sibling after it.
TEST_F(WidgetElementsTest, RefusedEditBoxLeavesItsSiblingsBuilt) {
    engine::Node* form = buildXml(R"(<Container id="form"><Widget id="a"/><EditBox id="e" inputMode="numeric"/>
                                     <Widget id="b"/></Container>)");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(byId("e"), nullptr);
    EXPECT_NE(byId("a"), nullptr);
    EXPECT_NE(byId("b"), nullptr);
}

// The value that gives a horizontal layout is "horizantal", as the layout files write it. The
// usual spelling is unknown here and ends up ABSOLUTE, like a wrong capital or an absent key, so
// correcting the word in one place only would quietly change how a layout is arranged.
TEST_F(WidgetElementsTest, LayoutOrientationsInTheLayoutFilesSpelling) {
    struct Case {
        const char* keys;
        Layout::Type type;
    } cases[] = {
        {R"(orientation="vertical")", Layout::Type::VERTICAL},
        {R"(orientation="horizantal")", Layout::Type::HORIZONTAL},
        {R"(orientation="horizontal")", Layout::Type::ABSOLUTE},
        {R"(orientation="relative")", Layout::Type::RELATIVE},
        {R"(orientation="Vertical")", Layout::Type::ABSOLUTE},
        {"", Layout::Type::ABSOLUTE},
    };
    for (const Case& c : cases) {
        auto* layout = static_cast<Layout*>(buildXml(std::string("<Layout ") + c.keys + "/>"));
        ASSERT_NE(layout, nullptr) << c.keys;
        EXPECT_EQ(layout->getLayoutType(), c.type) << c.keys;
    }
}

TEST_F(WidgetElementsTest, HorizantalLayoutLinesItsChildrenUp) {
    auto* row = static_cast<Layout*>(
        buildXml(R"(<Layout orientation="horizantal" size="300,100"><Widget size="100,40"/><Widget size="50,40"/></Layout>)"));
    ASSERT_NE(row, nullptr);
    // The layout places its children when it is laid out, not when they are added, so the
    // positions have to be forced before they are read.
    row->forceDoLayout();
    ASSERT_EQ(row->getChildrenCount(), 2u);
    // The second child starts where the first one, 100 wide, ends; no gap is added between them.
    EXPECT_FLOAT_EQ(row->getChildren()[1]->getBoundingBox().getMinX(), 100);
}

// An unknown, wrongly capitalised or absent "dir" gives NONE and still builds the list, unlike a
// bad input mode on an edit box. The margin is read independently of the direction and may be a
// fraction.
TEST_F(WidgetElementsTest, ListDirectionsAndMargin) {
    struct Case {
        const char* keys;
        ListView::Direction direction;
        float margin;
    } cases[] = {
        {R"(dir="horizontal")", ListView::Direction::HORIZONTAL, 0},
        {R"(dir="vertical" itemMargin="8.5")", ListView::Direction::VERTICAL, 8.5f},
        {R"(dir="both")", ListView::Direction::BOTH, 0},
        {R"(dir="none")", ListView::Direction::NONE, 0},
        {R"(dir="Horizontal")", ListView::Direction::NONE, 0},
        {R"(itemMargin="4")", ListView::Direction::NONE, 4},
    };
    for (const Case& c : cases) {
        auto* list = static_cast<ListView*>(buildXml(std::string("<ListView ") + c.keys + "/>"));
        ASSERT_NE(list, nullptr) << c.keys;
        EXPECT_EQ(list->getDirection(), c.direction) << c.keys;
        EXPECT_FLOAT_EQ(list->getItemsMargin(), c.margin) << c.keys;
    }
}

TEST_F(WidgetElementsTest, ColumnsStackTheirChildrenTopDown) {
    engine::Node* column = byId("column");
    ASSERT_NE(column, nullptr);
    // A column is a plain Node, not a Layout widget. Its children already have their places after
    // the build, with no forceDoLayout call.
    EXPECT_EQ(column->getDescription(), "Node");
    EXPECT_EQ(column->getContentSize(), Size(60, 60));
    // Both children sit at x = 60 / 2 = 30, the middle of the column. As y points up, the first
    // child has the larger value, 50 against 15.
    EXPECT_EQ(byId("top")->getPosition(), Vec2(30, 50));
    EXPECT_EQ(byId("bottom")->getPosition(), Vec2(30, 15));
}

}  // namespace
}  // namespace kavren
