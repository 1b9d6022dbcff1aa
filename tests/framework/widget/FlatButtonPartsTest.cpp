// The parts a flat button keeps (icon, label, backgrounds, underline, click mask) taken away by
// other code: the button forgets each one, still clicks and shows its looks, and makes a new
// part when asked again.
#include <functional>
#include <string>

#include "engine/label/Label.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/DrawNode.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "tests/framework/widget/FlatButtonTestSupport.h"

namespace kavren {
namespace {

using engine::Color4B;
using engine::Size;

// Takes a part away from a flat button from outside and checks that the button drops its pointer,
// still answers a tap and can build the part again. Each case pairs a getter with the call that
// remakes the part, and the parameterized test runs it through two ways of removal. The order
// matters: build the full button, remove the part, expect null, tap and change state, and then
// remake. The colour background has a test of its own, because setting a colour removes the normal
// and pressed images that the full button carries.
struct PartCase {
    const char* what;
    // Asks the button for its current pointer, so null after a removal means that the button has
    // forgotten the part.
    std::function<engine::Node*(FlatButton*)> part;
    // Asks for the part again.
    std::function<void(FlatButton*)> remake;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of PartCase.
// Without it, failures would print the raw bytes of the parameter.
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.what; }

class FlatButtonPartsTest : public test::FlatButtonTest, public ::testing::WithParamInterface<PartCase> {
protected:
    // A button with every part: icon, label with underline, image backgrounds, click mask.
    FlatButton* makeFullButton(int& clicks) {
        addImage("ok.png", 30, 20);
        addBackgroundImages("bg", 60, 40);
        FlatButton* button = makeButton("ok.png");
        button->setBackground("bg");
        button->setText("Play", 30);
        button->enableUnderline();
        button->enableBtnClickMask(Color4B(0, 0, 0, 128));
        button->setContentSize(Size(200, 100));
        // The callback holds a reference to the caller's counter, so the counter has to live as
        // long as the button can be tapped.
        button->setCallBack([&clicks] { ++clicks; });
        tick(0);
        return button;
    }
};

TEST_P(FlatButtonPartsTest, APartRemovedFromOutsideIsForgottenAndTheButtonGoesOn) {
    const PartCase& c = GetParam();
    struct Route {
        const char* how;
        std::function<void(FlatButton*, engine::Node*)> take;
    } routes[] = {
        {"its own removeFromParent", [](FlatButton*, engine::Node* part) { part->removeFromParent(); }},
        {"the button's removeAllChildren", [](FlatButton* button, engine::Node*) { button->removeAllChildren(); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.how);
        int clicks = 0;
        FlatButton* button = makeFullButton(clicks);
        engine::Node* part = c.part(button);
        // Without this check, a part that was never made would pass the null check below.
        ASSERT_NE(part, nullptr);
        route.take(button, part);
        EXPECT_EQ(c.part(button), nullptr);

        tapNode(button);  // the press and release looks run without the part
        tick(0.6f);
        EXPECT_EQ(clicks, 1);
        // Selecting, laying out and deselecting run the pressed look, the placement and the normal
        // look while the part is gone.
        button->setSelected(true);
        button->forceLayout();
        button->setSelected(false);
        // None of these steps may bring the part back by itself; that is left to remake().
        EXPECT_EQ(c.part(button), nullptr);

        c.remake(button);
        // Asked for anew, because the removal may have freed the node behind the old pointer.
        engine::Node* remade = c.part(button);
        ASSERT_NE(remade, nullptr);
        EXPECT_EQ(remade->getParent(), button);
        // The callback refers to this pass's counter, so the button leaves the scene before the
        // counter goes out of scope.
        button->removeFromParent();
    }
}

// The last argument turns the text in "what" into the test's name, so it has to be unique and made
// of letters, digits or underscores. The normal and disabled backgrounds come back through
// setBackground(), which derives its images from "bg", while the pressed one is set by its full
// file name.
INSTANTIATE_TEST_SUITE_P(
    Parts, FlatButtonPartsTest,
    ::testing::Values(
        PartCase{"Icon", [](FlatButton* b) -> engine::Node* { return b->getIcon(); },
                 [](FlatButton* b) { b->setIcon("ok.png"); }},
        PartCase{"Label", [](FlatButton* b) -> engine::Node* { return b->getLabel(); },
                 [](FlatButton* b) { b->setText("Again"); }},
        PartCase{"NormalBackground", [](FlatButton* b) -> engine::Node* { return b->getNormalBackground(); },
                 [](FlatButton* b) { b->setBackground("bg"); }},
        PartCase{"PressedBackground", [](FlatButton* b) -> engine::Node* { return b->getPressedBackground(); },
                 [](FlatButton* b) { b->setClickBackground("bg_click.png"); }},
        PartCase{"DisabledBackground", [](FlatButton* b) -> engine::Node* { return b->getDisabledBackground(); },
                 [](FlatButton* b) { b->setBackground("bg"); }},
        PartCase{"Underline", [](FlatButton* b) -> engine::Node* { return b->getUnderline(); },
                 [](FlatButton* b) { b->enableUnderline(); }},
        PartCase{"ClickMask", [](FlatButton* b) -> engine::Node* { return b->getClickMask(); },
                 [](FlatButton* b) { b->enableBtnClickMask(Color4B(0, 0, 0, 128)); }}),
    [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.what); });

TEST_F(FlatButtonPartsTest, AColourBackgroundRemovedFromOutsideIsMadeAgain) {
    FlatButton* button = makeButton();
    button->setBackgroundColor(Color4B(10, 20, 30, 255), Color4B(40, 50, 60, 255));
    engine::LayerColor* first = button->getColorBackground();
    ASSERT_NE(first, nullptr);
    first->removeFromParent();
    EXPECT_EQ(button->getColorBackground(), nullptr);
    // The first layer is gone, so this call has to create and attach a new one; recolouring
    // through the old pointer would touch a removed node.
    button->setBackgroundColor(Color4B(1, 2, 3, 255), Color4B(4, 5, 6, 255));
    ASSERT_NE(button->getColorBackground(), nullptr);
    EXPECT_EQ(button->getColorBackground()->getParent(), button);
    // The button is not pressed, so the new layer shows the first of the two colours.
    EXPECT_EQ(button->getColorBackground()->getColor(), engine::Color3B(1, 2, 3));
}

}  // namespace
}  // namespace kavren
