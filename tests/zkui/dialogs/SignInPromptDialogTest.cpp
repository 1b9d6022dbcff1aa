// The cloud-save invitation: its bottom-up stacking, its buttons and its analytics events.
#include <ostream>
#include <string>
#include <vector>

#include "Melvo/Classes/zkui/account/dialogs/SignInDialog.h"
#include "Melvo/Classes/zkui/account/dialogs/SignInPromptDialog.h"
#include "tests/zkui/dialogs/DialogsFixture.h"

namespace dialogs_test {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;
using zkui::SignInPromptDialog;

class SignInPromptDialogTest : public DialogsTest {
protected:
    // Keeps only the prompt's own events, in the order they were sent, so events from other parts
    // of the account code do not disturb the exact comparisons.
    std::vector<std::string> promptEvents() const {
        std::vector<std::string> names;
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // rfind a prefix test.
        for (const std::string& name : eventNames())
            if (name.rfind("Sign_in_prompt_", 0) == 0) names.push_back(name);
        return names;
    }
    // Adds a node with a chosen anchor and scale to the parent, which then keeps it alive. The x
    // of 123 is a marker: if it has changed after a layout, the layout moved the node sideways.
    static Node* sizedNode(Node* parent, Size size, Vec2 anchor, float scale) {
        Node* node = Node::create();
        node->setContentSize(size);
        node->setAnchorPoint(anchor);
        node->setScale(scale);
        node->setPositionX(123);
        parent->addChild(node);
        return node;
    }
};

TEST_F(SignInPromptDialogTest, LayoutContentStacksNodesFromTheBottomUp) {
    SignInPromptDialog* dialog = showSettled<SignInPromptDialog>();
    ASSERT_NE(dialog, nullptr);
    Node* content = dialog->getContent();
    const float width = content->getContentSize().width;
    // The three anchors differ on purpose. Stacking has to work from each node's scaled box and
    // not from its position, which means a different point in each of them.
    Node* a = sizedNode(content, {100, 100}, {0.5f, 0.5f}, 1);
    Node* b = sizedNode(content, {50, 40}, {0, 0}, 2);      // 80 high once scaled
    Node* c = sizedNode(content, {10, 30}, {1, 1}, 1);
    // Each gap lies below its node and the last one lies above the top node. So a spans 10 to 110,
    // b 130 to 210 and c 240 to 270, and the final 40 makes the content 310 high. The width is
    // left alone.
    dialog->layoutContent({a, b, c}, {10, 20, 30, 40});
    EXPECT_FLOAT_EQ(bottomOf(a), 10);
    EXPECT_FLOAT_EQ(bottomOf(b), 130);
    EXPECT_FLOAT_EQ(bottomOf(c), 240);
    EXPECT_EQ(content->getContentSize(), Size(width, 310));
    for (Node* node : {a, b, c}) EXPECT_FLOAT_EQ(node->getPositionX(), 123);

    // A missing node takes no room; missing gaps count as 0.
    dialog->layoutContent({a, nullptr, c}, {10, 20});
    // The null entry still uses up its gap: a ends at 110, the 20 belonging to the missing node
    // brings the next bottom to 130, and c follows with a gap of 0. It ends at 160, which is also
    // the height, as there is no top gap either.
    EXPECT_FLOAT_EQ(bottomOf(a), 10);
    EXPECT_FLOAT_EQ(bottomOf(c), 130);
    EXPECT_EQ(content->getContentSize(), Size(width, 160));
}

TEST_F(SignInPromptDialogTest, ItsPartsStandAtTheirGaps) {
    SignInPromptDialog* dialog = showSettled<SignInPromptDialog>();
    ASSERT_NE(dialog, nullptr);
    Node* content = dialog->getContent();
    Node* sign = kavren::findChildById(content, "btn_sign");
    Node* desc = kavren::findChildById(content, "label_desc");
    Node* cloud = kavren::findChildById(content, "icon_cloud");
    Node* title = kavren::findChildById(content, "label_title");
    Node* close = kavren::findChildById(content, "btn_close");
    for (Node* node : {sign, desc, cloud, title, close}) ASSERT_NE(node, nullptr);
    // The five gaps add up to 279, so the height is 279 plus the heights of the four stacked
    // nodes. The close button is outside the stack and hangs 30 below the top edge.
    const float h = content->getContentSize().height;
    EXPECT_FLOAT_EQ(bottomOf(sign), 78);
    EXPECT_FLOAT_EQ(bottomOf(desc), topOf(sign) + 65);
    EXPECT_FLOAT_EQ(bottomOf(cloud), topOf(desc) + 30);
    EXPECT_FLOAT_EQ(bottomOf(title), topOf(cloud) + 67);
    EXPECT_FLOAT_EQ(h, topOf(title) + 39);
    EXPECT_FLOAT_EQ(topOf(close), h - 30);
}

TEST_F(SignInPromptDialogTest, TheShowEventIsSentOnceWhenBuiltAndCloseSendsItsOwn) {
    SignInPromptDialog* dialog = showSettled<SignInPromptDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(promptEvents(), (std::vector<std::string>{"Sign_in_prompt_show"}));
    tapId(dialog, "btn_close");
    EXPECT_TRUE(dialog->isDismissing());
    // The dialog is held by a plain pointer here, so it is not touched after this tick. Its
    // removal is checked through the scene instead.
    tick(1);
    EXPECT_EQ(promptEvents(), (std::vector<std::string>{"Sign_in_prompt_show", "Sign_in_prompt_close"}));
    EXPECT_TRUE(dialogsOnScene<SignInPromptDialog>().empty());
    EXPECT_TRUE(dialogsOnScene<zkui::SignInDialog>().empty());
}

TEST_F(SignInPromptDialogTest, TheSignButtonOpensTheProviderChoiceInItsPlace) {
    SignInPromptDialog* dialog = showSettled<SignInPromptDialog>();
    ASSERT_NE(dialog, nullptr);
    tapId(dialog, "btn_sign");
    EXPECT_TRUE(dialog->isDismissing());
    // Checked before any tick: the provider choice is already on the scene while the prompt is
    // still closing, so for a moment both are there. Only the prompt is gone after the tick below.
    auto choices = dialogsOnScene<zkui::SignInDialog>();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0]->getLocalZOrder(), kavren::kDialogZOrder);
    EXPECT_FALSE(choices[0]->isDismissing());
    EXPECT_EQ(promptEvents(), (std::vector<std::string>{"Sign_in_prompt_show", "Sign_in_prompt_click"}));
    tick(1);
    EXPECT_TRUE(dialogsOnScene<SignInPromptDialog>().empty());
    EXPECT_EQ(dialogsOnScene<zkui::SignInDialog>().size(), 1u);
}

}  // namespace
}  // namespace dialogs_test
