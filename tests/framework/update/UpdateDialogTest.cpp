// The kit's update dialog: the message bound into its labels and buttons, what each button does
// (result, dismissal, what it leaves behind) and the layout figures for one to three buttons,
// with and without the logo.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "framework/layout/Align.h"
#include "framework/widget/FlatButton.h"
#include "tests/framework/update/UpdateTestSupport.h"

namespace update_test {
namespace {

using kavren::BaseUpdateDialog;
using zkui::UpdateDialog;

class UpdateDialogTest : public engine::test::EngineTest {
protected:
    // The recorded Java calls are cleared before each test, so `linksOpened` counts only links
    // opened by the test itself. The scene must be running before `open` is used, since `open`
    // adds the dialog to it.
    void SetUp() override {
        EngineTest::SetUp();
        engine::JavaCalls::clearCalls();
        runScene();
    }

    // A kit dialog bound to `result` on the running scene (settled unless told otherwise);
    // `removeLogo` takes the layout's logo out first.
    UpdateDialog* open(const json& result, bool removeLogo = false, bool settle = true) {
        // The logo has to go before `bindMessage`, because binding already lays the parts out.
        // Taken out later, its height and the gap under it would still be counted in the box.
        auto* dialog = kavren::create<UpdateDialog>(0.0f);
        if (!dialog) return nullptr;
        if (removeLogo)
            if (engine::Node* logo = kavren::findChildById(dialog->getContent(), "logo")) logo->removeFromParent();
        dialog->bindMessage(result);
        // The callback writes to the fixture, so a test can read the codes in the order the
        // buttons reported them.
        dialog->setCallback([this](int code) { _results.push_back(code); });
        director()->getRunningScene()->addChild(dialog, kavren::kDialogZOrder);
        if (settle) tick(1);
        return dialog;
    }
    // The dialog tags each button with its index. The cast gives null for a child of another type,
    // so tests that go on to read the button assert on it first.
    static kavren::FlatButton* buttonOf(UpdateDialog* dialog, int index) {
        return dynamic_cast<kavren::FlatButton*>(dialog->getContent()->getChildByTag(index));
    }
    // Returns the first argument of each recorded `openLink` call, in call order. A call recorded
    // without arguments throws at `at(0)` and so fails the test rather than being passed over.
    std::vector<std::string> linksOpened() const {
        std::vector<std::string> links;
        for (const auto& call : engine::JavaCalls::getCalls(melvo::kMelvoClass, "openLink"))
            links.push_back(std::get<std::string>(call.args.at(0)));
        return links;
    }
    // Only compares the pointer with the dialogs found on the scene and never reads through it, so
    // it can still be asked after a dismissal has taken the dialog away.
    bool onScene(UpdateDialog* dialog) const {
        for (UpdateDialog* d : dialogsOn(director()->getRunningScene()))
            if (d == dialog) return true;
        return false;
    }

    // Codes reported through the dialog's callback. gtest builds a new fixture object for each
    // test, so the list starts empty every time.
    std::vector<int> _results;
};

TEST_F(UpdateDialogTest, TheMessageFillsTheLabelsAndButtons) {
    UpdateDialog* dialog = open(message(3));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "A new version");
    EXPECT_EQ(dialog->getMessageLabel()->getString(), "Fresh pictures are waiting for you.");
    EXPECT_EQ(dialog->getButtonCount(), 3);
    EXPECT_EQ(dialog->getBgOpacity(), UpdateDialog::kDimmerOpacity);
    const char* texts[] = {"Update", "News", "Skip"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        kavren::FlatButton* button = buttonOf(dialog, i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getText(), texts[i]);
        EXPECT_EQ(button, dialog->getButton(i));  // made once
    }
    // The first two buttons must be of the filled kind. Their tints are compared only with each
    // other, so a change of palette passes as long as the two still differ.
    auto* green = dynamic_cast<zkui::UnifiedButton*>(buttonOf(dialog, 0));
    auto* blue = dynamic_cast<zkui::UnifiedButton*>(buttonOf(dialog, 1));
    ASSERT_NE(green, nullptr);
    ASSERT_NE(blue, nullptr);
    EXPECT_FALSE(green->getTint() == blue->getTint());
    for (auto* unified : {green, blue}) {
        EXPECT_FLOAT_EQ(unified->getContentSize().width, 530);
        EXPECT_FLOAT_EQ(unified->getContentSize().height, zkui::UnifiedButton::HEIGHT_BIG);
        // An alpha of 153 out of 255 is black at 60 percent.
        EXPECT_EQ(unified->getOutlineColor(), engine::Color4B(0, 0, 0, 153));
        EXPECT_EQ(unified->getOutlineWidth(), 4);
    }
    // The third button is a plain `FlatButton`: the cast to `UnifiedButton` has to fail and an
    // underline has to exist. Its 200 by 100 size also enters the layout test, where it decides
    // how far the link hangs below the box.
    kavren::FlatButton* link = buttonOf(dialog, 2);
    EXPECT_EQ(dynamic_cast<zkui::UnifiedButton*>(link), nullptr);
    EXPECT_NE(link->getUnderline(), nullptr);
    EXPECT_FLOAT_EQ(link->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(link->getContentSize().height, 100);
}

TEST_F(UpdateDialogTest, MissingTextsBindAsEmpty) {
    // The keys are removed rather than set to empty text, so this covers the lookup of an absent
    // key. The id and the button list stay in place.
    json result = message(1);
    result.erase("title");
    result.erase("msg");
    UpdateDialog* dialog = open(result);
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "");
    EXPECT_EQ(dialog->getMessageLabel()->getString(), "");
}

TEST_F(UpdateDialogTest, NeitherATouchOutsideNorTheBackKeyClosesIt) {
    UpdateDialog* dialog = open(message(1));
    tap(engine::Vec2(5, 5));
    keyBack();
    tick(1);
    EXPECT_TRUE(onScene(dialog));
    // A dialog on its way out may still be on the scene, so the dismissing flag is checked as well
    // as its presence.
    EXPECT_FALSE(dialog->isDismissing());
}

// --- the buttons ---

struct ActionCase {
    // One row per button action. It gives the single button to show and everything a press on it
    // may change: the reported code, the dismissal, the opened link and the stored id.
    const char* name;
    json button;
    json id;                  // the message's "id"; null: none
    int result;               // -1: none reported
    bool dismissed;
    const char* link;         // opened link (prefix), or null
    int skipped;              // "skip_update" afterwards
};

// gtest finds this overload through the namespace of `ActionCase`, so it must stay beside the
// struct. Failures then print the case name instead of the raw bytes.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class UpdateActionTest : public UpdateDialogTest, public ::testing::WithParamInterface<ActionCase> {};

// The codes are 0 for update, 1 for openUrl, 2 for cancel and 3 for skip. For openUrl only the
// http, https and market addresses here reach `openLink`, and MARKET in capitals counts too. A
// refused, absent or non-text url still reports 1 and closes the dialog, but opens nothing. An
// unknown action does nothing at all and leaves the dialog open.
const ActionCase kActionCases[] = {
    {"update", button("Update", "update"), 7, 0, false, "market://details?id=", -1},
    {"open_https", {{"title", "News"}, {"action", "openUrl"}, {"url", "https://example.org/news"}}, 7, 1, true,
     "https://example.org/news", -1},
    {"open_http", {{"title", "News"}, {"action", "openUrl"}, {"url", "http://example.org/a"}}, 7, 1, true,
     "http://example.org/a", -1},
    {"open_market_upper", {{"title", "Store"}, {"action", "openUrl"}, {"url", "MARKET://details?id=x"}}, 7, 1, true,
     "MARKET://details?id=x", -1},
    {"open_javascript", {{"title", "X"}, {"action", "openUrl"}, {"url", "javascript:alert(1)"}}, 7, 1, true, nullptr,
     -1},
    {"open_file", {{"title", "X"}, {"action", "openUrl"}, {"url", "file:///data/data/app/prefs"}}, 7, 1, true, nullptr,
     -1},
    {"open_intent", {{"title", "X"}, {"action", "openUrl"}, {"url", "intent://scan/#Intent;end"}}, 7, 1, true,
     nullptr, -1},
    {"open_no_url", button("X", "openUrl"), 7, 1, true, nullptr, -1},
    {"open_url_number", {{"title", "X"}, {"action", "openUrl"}, {"url", 5}}, 7, 1, true, nullptr, -1},
    {"cancel", button("Later", "cancel"), 7, 2, true, nullptr, -1},
    {"skip", button("Skip", "skip"), 7, 3, true, nullptr, 7},
    {"skip_without_id", button("Skip", "skip"), nullptr, 3, true, nullptr, -1},
    {"unknown", button("Hm", "later"), 7, -1, false, nullptr, -1},
};

TEST_P(UpdateActionTest, EachActionReportsDismissesAndRecordsAsItSays) {
    const ActionCase& c = GetParam();
    json result = {{"title", "T"}, {"msg", "M"}, {"buttons", json::array({c.button})}};
    // With a null id the key is left out altogether. In "skip_without_id" the press still reports
    // 3 and dismisses, but there is nothing to store, so `skippedId` stays at its default of -1.
    if (!c.id.is_null()) result["id"] = c.id;
    UpdateDialog* dialog = open(result);
    ASSERT_NE(dialog, nullptr);
    tapNode(buttonOf(dialog, 0));
    // A negative expected code stands for no callback at all, hence the empty list. Comparing
    // whole lists also catches a code reported twice.
    EXPECT_EQ(_results, c.result < 0 ? std::vector<int>{} : std::vector<int>{c.result});
    EXPECT_EQ(dialog->isDismissing(), c.dismissed);
    const auto links = linksOpened();
    if (c.link) {
        // This has to be an ASSERT, because the next line reads `links[0]`.
        ASSERT_EQ(links.size(), 1u);
        // `rfind` with position 0 can match only at the very start, which makes it a prefix test.
        // The update case needs that, as its expected text stops at "id=" and leaves the value
        // after it open.
        EXPECT_EQ(links[0].rfind(c.link, 0), 0u) << links[0];
    } else {
        EXPECT_TRUE(links.empty());
    }
    EXPECT_EQ(skippedId(), c.skipped);
    // The flag was read straight after the tap. These two seconds let a dismissal run to its end,
    // so the next check sees whether the dialog has really left the scene.
    tick(2);
    EXPECT_EQ(onScene(dialog), !c.dismissed);
}

// The case names become part of the test names, so gtest needs them to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Actions, UpdateActionTest, ::testing::ValuesIn(kActionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateDialogTest, UpdateStaysOpenAndCanBePressedAgain) {
    UpdateDialog* dialog = open(message(1));
    tapNode(buttonOf(dialog, 0));
    tick(1);  // past the button's click mute
    tapNode(buttonOf(dialog, 0));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(_results, (std::vector<int>{0, 0}));
    EXPECT_EQ(linksOpened().size(), 2u);
    EXPECT_TRUE(onScene(dialog));
}

// Follows the skipped id from the button press to the next check. The two answers verified at the
// end differ only in their id, 7 against 8, so nothing else can explain why one is refused. The
// refused one has one button instead of three, so a changed message under the same id stays
// skipped.
TEST_F(UpdateDialogTest, ASkippedMessageIsRejectedByTheNextCheckButAnotherIdIsNot) {
    UpdateDialog* dialog = open(message(3, 7));
    tapNode(buttonOf(dialog, 2));
    EXPECT_EQ(skippedId(), 7);
    EXPECT_FALSE(kavren::UpdateCheckerImpl::verifyResponse(json{{"result", message(1, 7)}}));
    EXPECT_TRUE(kavren::UpdateCheckerImpl::verifyResponse(json{{"result", message(1, 8)}}));
}

// --- the layout ---

struct LayoutCase {
    const char* name;
    int buttons;
    bool logo;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class UpdateLayoutTest : public UpdateDialogTest, public ::testing::WithParamInterface<LayoutCase> {};

const LayoutCase kLayoutCases[] = {
    {"one_button_logo", 1, true},   {"two_buttons_logo", 2, true},   {"three_buttons_logo", 3, true},
    {"one_button_plain", 1, false}, {"two_buttons_plain", 2, false}, {"three_buttons_plain", 3, false},
};

// These three helpers work in the parent's coordinates, where a node's position is the place of
// its anchor point. With y 100, anchor 0.5, height 40 and scale 1, the bottom is 80 and the top
// 120. The scale is included because a title may have been shrunk.
float bottomOf(const engine::Node* node) {
    return node->getPositionY() - node->getAnchorPoint().y * node->getContentSize().height * node->getScaleY();
}
float topOf(const engine::Node* node) {
    return node->getPositionY() + (1 - node->getAnchorPoint().y) * node->getContentSize().height * node->getScaleY();
}
float centreXOf(const engine::Node* node) {
    return node->getPositionX() + (0.5f - node->getAnchorPoint().x) * node->getContentSize().width * node->getScaleX();
}

// Works out the box height from its parts and then checks each part from the top down and from the
// bottom up. The two agree only if the gaps add up, so a changed figure usually has to be changed
// in several expectations.
TEST_P(UpdateLayoutTest, TheBoxFitsTheMessageAndStacksItsParts) {
    const LayoutCase& c = GetParam();
    json result = message(c.buttons);
    result["msg"] = "A longer message that needs more than one line in a box of this width, so that its "
                    "height counts twice or more.";
    UpdateDialog* dialog = open(result, !c.logo);
    ASSERT_NE(dialog, nullptr);
    engine::Node* box = dialog->getContent();
    engine::Label* msg = dialog->getMessageLabel();
    auto* logo = kavren::findChildById<engine::Sprite>(box, "logo");
    // Makes sure the case really has, or lacks, the logo. Otherwise the branches below could pass
    // without testing what the case name says.
    ASSERT_EQ(logo != nullptr, c.logo);
    EXPECT_FLOAT_EQ(msg->getDimensions().width, 530);
    EXPECT_GT(msg->getStringNumLines(), 1);

    const float msgHeight = msg->getContentSize().height * msg->getScaleY();
    // 128 is kept above the first part, and 298 or 466 below the message. With one button, no logo
    // and a message 100 high, the box is 298 + 100 + 128 = 526, and the message runs from 398 down
    // to 298. A logo adds its own height and a gap of 30. Three buttons need no more than two,
    // since the third lies outside the box.
    float height = (c.buttons == 1 ? 298.0f : 466.0f) + msgHeight + 128;
    if (logo) height += logo->getContentSize().height * logo->getScaleY() + 30;
    const float width = box->getContentSize().width;
    EXPECT_FLOAT_EQ(box->getContentSize().height, height);
    EXPECT_FLOAT_EQ(width, 620);  // the layout's width, kept
    EXPECT_FLOAT_EQ(box->getScale(), 1);

    engine::Label* title = dialog->getTitleLabel();
    EXPECT_NEAR(topOf(title), height - 40, 0.01);
    EXPECT_NEAR(centreXOf(title), width / 2, 0.01);
    if (logo) {
        EXPECT_NEAR(topOf(logo), height - 128, 0.01);
        EXPECT_NEAR(centreXOf(logo), width / 2, 0.01);
        EXPECT_NEAR(topOf(msg), bottomOf(logo) - 30, 0.01);
    } else {
        EXPECT_NEAR(topOf(msg), height - 128, 0.01);
    }
    EXPECT_NEAR(centreXOf(msg), width / 2, 0.01);

    for (int i = 0; i < c.buttons; ++i) {
        SCOPED_TRACE(i);
        kavren::FlatButton* button = buttonOf(dialog, i);
        ASSERT_NE(button, nullptr);
        // A single button stands at 80. Otherwise the bottoms are 244, 50 and -144, in steps of
        // 194. The link at -144 is 100 high, so its top is at -44, under the lower edge of the
        // box.
        EXPECT_NEAR(bottomOf(button), c.buttons == 1 ? 80.0f : 244.0f - 194.0f * i, 0.01);
        EXPECT_NEAR(centreXOf(button), width / 2, 0.01);
    }
    if (c.buttons == 3) {
        EXPECT_LT(topOf(buttonOf(dialog, 2)), 0);  // the link lies below the box
    }
    const engine::Size visible = kavren::getVisibleSize();
    // Two buttons leave the box in the middle, one puts it 50 lower and three put it 50 higher,
    // which makes room for the link hanging below.
    EXPECT_NEAR(box->getPositionY(), visible.height / 2 + (c.buttons - 2) * 50.0f, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Layouts, UpdateLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateDialogTest, ALongTitleShrinksToFitAndTheEnterAnimationKeepsItsScale) {
    json result = message(2);
    result["title"] = "An update with a title far too long to stand on one line of the box";
    // Made directly instead of through `open`, so no frame passes between binding and reading. The
    // title must already have its final scale when `bindMessage` returns, and the box's own scale
    // must be left as it was.
    auto* dialog = kavren::create<UpdateDialog>(0.0f);
    ASSERT_NE(dialog, nullptr);
    const float before = dialog->getContent()->getScale();
    dialog->bindMessage(result);
    EXPECT_FLOAT_EQ(dialog->getContent()->getScale(), before);
    engine::Label* title = dialog->getTitleLabel();
    // The scaled width has to come out at 480, not merely below it. The short title further down
    // keeps scale 1, so titles are shrunk but not stretched.
    EXPECT_NEAR(title->getContentSize().width * title->getScaleX(), 480, 0.01);

    UpdateDialog* shortOne = open(message(2));
    EXPECT_FLOAT_EQ(shortOne->getTitleLabel()->getScale(), 1);
}

TEST_F(UpdateDialogTest, LayingOutAgainMovesNothingFurther) {
    // Three buttons are used because their shift of 50 is not zero. With two, a shift added again
    // on every layout would go unnoticed.
    UpdateDialog* dialog = open(message(3));
    const engine::Vec2 at = dialog->getContent()->getPosition();
    dialog->updateLayout();
    EXPECT_EQ(dialog->getContent()->getPosition(), at);
}

}  // namespace
}  // namespace update_test
