// The provider choice: its layout height, the provider buttons and their looks, and how it
// follows the account store.
#include <ostream>
#include <vector>

#include "Melvo/Classes/zkui/account/dialogs/SignInDialog.h"
#include "engine/label/Label.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "framework/label/LabelFactory.h"
#include "framework/layout/NodeMaker.h"
#include "framework/strings/Language.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/zkui/dialogs/DialogsFixture.h"

namespace dialogs_test {
namespace {

using engine::Color3B;
using engine::Color4B;
using kavren::FlatButton;
using zkui::SignInDialog;

// One row of the height table. The layout receives its height as text, so the expected value is
// compared character by character, and the same text names the row when a check fails.
struct HeightCase {
    int buttons;
    float buttonHeight;
    float labelHeight;
    const char* text;
};

// The height is a fixed 356, plus every button's height, plus 38 between neighbouring buttons,
// plus the label's height. The gap is counted one time fewer than the buttons, so a single button
// adds none: 356 + 143 + 45.5 = 544.5. No buttons at all is not covered here.
TEST(SignInDialogHeight, TheLayoutHeightIsPrintedWithSixDecimals) {
    const HeightCase cases[] = {
        {2, 143, 90, "770.000000"},   // 356 + 38 + 286 + 90
        {3, 143, 90, "951.000000"},   // 356 + 76 + 429 + 90
        {1, 143, 45.5f, "544.500000"},
        {2, 71.5f, 0, "537.000000"},  // a button scaled to half height
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SignInDialog::layoutParams(c.buttons, c.buttonHeight, c.labelHeight), (json{{"height", c.text}}));
    }
}

class SignInDialogTest : public DialogsTest {};

TEST_F(SignInDialogTest, TwoProvidersStandAtTheirHeightsUnderTheDescription) {
    // Must come before the dialog is shown: the account file is read on the store's first use, so
    // a file written after that would not be seen.
    startAnonymous();
    SignInDialog* dialog = showSettled<SignInDialog>();
    ASSERT_NE(dialog, nullptr);
    engine::Node* content = dialog->getContent();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(dialog->getButtons().size(), 2u);
    FlatButton* google = dialog->getButtons()[0];
    FlatButton* facebook = dialog->getButtons()[1];
    EXPECT_EQ(google->getName(), "btn_google");
    EXPECT_EQ(facebook->getName(), "btn_facebook");
    // Apple's button is not on the dialog in this setup, although makeButton can still build it,
    // as the look test below shows.
    EXPECT_EQ(kavren::findChildById(content, "btn_apple"), nullptr);

    engine::Label* label = dialog->getDescLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), content);
    EXPECT_EQ(label->getString(), kavren::L_STR("SIGN_IN_DESC"));
    EXPECT_FLOAT_EQ(label->getWidth(), 370);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(label->getTextColor(), Color4B(102, 102, 102, 255));
    EXPECT_GT(label->getStringNumLines(), 1);  // the text wraps at 370

    const float w = content->getContentSize().width;
    const float h = content->getContentSize().height;
    // 394 is the fixed 356 plus the one 38 gap between two buttons. With a label of height L, h is
    // 680 + L and the label's top is at 422 + L, so its bottom is at 422 whatever the text's
    // length. That leaves it above the Google button, which starts at 250 and ends at 393 when 143
    // high.
    EXPECT_FLOAT_EQ(h, 394 + 2 * 143 + heightOf(label));
    EXPECT_FLOAT_EQ(topOf(label), h - 258);
    EXPECT_FLOAT_EQ(label->getPositionX(), w / 2);
    EXPECT_FLOAT_EQ(bottomOf(google), 250);
    EXPECT_FLOAT_EQ(bottomOf(facebook), 80);
    for (FlatButton* button : dialog->getButtons()) {
        EXPECT_EQ(button->getParent(), content);
        EXPECT_FLOAT_EQ(button->getBoundingBox().getMidX(), w / 2);
    }
}

// The expected look of one provider's button. The icon and background are path stems to which the
// test adds "_nor.png", and textKey is looked up in the string tables, so the row holds in
// whichever language is loaded.
struct LookCase {
    int type;
    const char* id;
    const char* icon;
    const char* textKey;
    Color4B textColor;
    Color4B pressedTextColor;
    const char* background;
    Color3B backgroundColor;
};

TEST_F(SignInDialogTest, EachProviderButtonHasItsLook) {
    startAnonymous();
    SignInDialog* dialog = showSettled<SignInDialog>();
    ASSERT_NE(dialog, nullptr);
    // Pressed text is the normal colour at about four fifths of its brightness: 255 gives 204, and
    // 102 gives 81.6, rounded to 82.
    const Color4B white(255, 255, 255, 255);
    const LookCase cases[] = {
        {zkui::kAccountGoogle, "btn_google", "zkui/sign/icon_google", "SIGN_IN_GOOGLE", {102, 102, 102, 255},
         {82, 82, 82, 255}, "zkui/sign/btn_google", {255, 255, 255}},
        {zkui::kAccountFacebook, "btn_facebook", "zkui/sign/icon_fb", "SIGN_IN_FACEBOOK", white, {204, 204, 204, 255},
         "zkui/btn/bg_l", {23, 119, 241}},
        {zkui::kAccountApple, "btn_apple", "zkui/sign/icon_apple", "SIGN_IN_APPLE", white, {204, 204, 204, 255},
         "zkui/btn/bg_l", {68, 68, 68}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.id);
        // The button is built without being added to the dialog, which is why its parent is null.
        // That lets the Apple look be checked even though the dialog does not offer it.
        FlatButton* button = dialog->makeButton(c.type);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getParent(), nullptr);
        EXPECT_EQ(button->getName(), c.id);
        EXPECT_EQ(button->getIconName(), std::string(c.icon) + "_nor.png");
        ASSERT_NE(button->getIcon(), nullptr);
        EXPECT_EQ(button->getText(), kavren::L_STR(c.textKey));
        EXPECT_EQ(button->getTextColor(), c.textColor);
        EXPECT_EQ(button->getClickTextColor(), c.pressedTextColor);
        EXPECT_EQ(button->getBackgroundName(), std::string(c.background) + "_nor.png");
        ASSERT_NE(button->getNormalBackground(), nullptr);
        ASSERT_NE(button->getPressedBackground(), nullptr);
        // Both states are tinted with the same colour, so a change to one background's tint has to
        // be made to the other too.
        EXPECT_EQ(button->getNormalBackground()->getColor(), c.backgroundColor);
        EXPECT_EQ(button->getPressedBackground()->getColor(), c.backgroundColor);
        EXPECT_EQ(button->getContentSize(), engine::Size(585, 143));
        EXPECT_TRUE(button->isAutoScale());
        EXPECT_FLOAT_EQ(button->getAutoScaleWidth(), 450);
        EXPECT_FLOAT_EQ(kavren::getFontSize(button->getLabel()), 38);
        EXPECT_EQ(button->getClickInnerOffset(), engine::Vec2(0, -6));
        // The icon's left edge 30 and the label's 116 from the button's left edge.
        button->forceLayout();
        EXPECT_FLOAT_EQ(leftOf(button->getIcon()), 30);
        EXPECT_FLOAT_EQ(leftOf(button->getLabel()), 116);
    }
    // Types outside the three providers give null instead of a default button, so a caller has to
    // check the result. 0 is the type that startAnonymous writes for an account with no provider.
    for (int type : {0, 4, -1, 50}) EXPECT_EQ(dialog->makeButton(type), nullptr) << type;
}

TEST_F(SignInDialogTest, InARightToLeftLanguageTheButtonIsMirrored) {
    startAnonymous();
    // The language is first made a supported one and then selected. Neither setting is put back,
    // which is harmless to the other tests because each runs in its own process.
    kavren::setSupportedLangs({kavren::kLangEnglish, 12});
    kavren::setLang(12);
    // Stops the test here if the language did not take effect, since the mirrored positions below
    // would then fail for an unrelated reason.
    ASSERT_TRUE(kavren::isRightToLeftLanguage());
    SignInDialog* dialog = showSettled<SignInDialog>();
    ASSERT_NE(dialog, nullptr);
    FlatButton* button = dialog->makeButton(zkui::kAccountFacebook);
    ASSERT_NE(button, nullptr);
    button->forceLayout();
    // The same insets are now measured from the right edge: the icon ends at 585 - 30 = 555 and
    // the label at 585 - 116 = 469. The label is anchored on its right side, so longer text grows
    // to the left.
    EXPECT_FLOAT_EQ(rightOf(button->getIcon()), 585 - 30);
    EXPECT_FLOAT_EQ(rightOf(button->getLabel()), 585 - 116);
    EXPECT_EQ(button->getLabel()->getAnchorPoint(), engine::Vec2(1, 0.5f));
}

TEST_F(SignInDialogTest, AProviderTapStartsItsSignInAndTheDialogWaits) {
    startAnonymous();
    SignInDialog* dialog = showSettled<SignInDialog>();
    ASSERT_NE(dialog, nullptr);
    tapNode(dialog->getButtons()[0]);
    EXPECT_EQ(javaCallCount("signInGoogle"), 1u);
    EXPECT_EQ(lastEventParams("Sign_in_click"), (json{{"type", "google"}}));
    // Starting a sign-in is not enough to close the dialog. It waits for the account itself to
    // stop being a guest.
    EXPECT_FALSE(dialog->isDismissing());

    // The store's overlay covers everything until the Java side answers; closed here by hand.
    EXPECT_TRUE(loadingShown());
    kavren::exp::LoadingLayer::dismiss();
    tick(1);
    tapNode(dialog->getButtons()[1]);
    EXPECT_EQ(javaCallCount("signInFacebook"), 1u);
    EXPECT_FALSE(dialog->isDismissing());
}

TEST_F(SignInDialogTest, ClosesItselfWhenASignInCompletes) {
    startAnonymous();
    // The route has to exist before the provider's answer is handed over, because that answer
    // makes the store post the binding request.
    apiServer().route("POST", api("user/bindGoogle"), Reply::json("{}"));
    // The scene drops the dialog once it has closed, so this reference keeps it alive for the
    // checks on its parent and its listening state.
    engine::RefPtr<SignInDialog> dialog(showSettled<SignInDialog>());
    ASSERT_NE(dialog, nullptr);
    tapNode(dialog->getButtons()[0]);
    ASSERT_EQ(javaCallCount("signInGoogle"), 1u);

    // A non-empty token makes this a successful answer. The account changes only when the server
    // has replied, hence waitIdle before the checks.
    store()->onGoogleRsp("", "id-token", "", "");
    waitIdle();
    EXPECT_FALSE(store()->isGuest());
    // Dismissal has begun but its animation has not run. The dialog leaves the scene during the
    // tick below.
    EXPECT_TRUE(dialog->isDismissing());
    EXPECT_EQ(shownResults(), (std::vector<int>{zkui::SignInResultDialog::kSuccess}));
    tick(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(dialog->isListening());
}

TEST_F(SignInDialogTest, StaysOpenWhenTheAccountChangesButIsStillAGuest) {
    startAnonymous();
    SignInDialog* dialog = showSettled<SignInDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isListening());
    // A change notice alone does not close the dialog. It looks at the account's state when told,
    // and this account is still a guest.
    store()->notifyChanged();
    EXPECT_FALSE(dialog->isDismissing());
    // A failed provider answer leaves the player free to try another provider.
    store()->onGoogleRsp("", "", "", "");
    EXPECT_FALSE(dialog->isDismissing());
    EXPECT_EQ(shownResults(), (std::vector<int>{zkui::SignInResultDialog::kFailure}));
}

// Counts what the store tells it.
class CountingSignInDialog : public SignInDialog {
public:
    // Counts first and then passes the call on, so the dialog still reacts to the store as the
    // real one does.
    void onAccountChanged() override {
        ++changes;
        SignInDialog::onAccountChanged();
    }
    int changes = 0;
};

TEST_F(SignInDialogTest, TheCloseButtonDismissesAndTheStoreTellsTheDialogOnlyWhileItIsShown) {
    startAnonymous();
    engine::RefPtr<CountingSignInDialog> dialog(showSettled<CountingSignInDialog>());
    ASSERT_NE(dialog, nullptr);
    store()->notifyChanged();
    // Exactly one call for one notice: the dialog is registered once, and showing it does not
    // count as a change.
    EXPECT_EQ(dialog->changes, 1);

    tapId(dialog.get(), "btn_close");
    EXPECT_TRUE(dialog->isDismissing());
    tick(1);
    ASSERT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(dialog->isListening());
    // The dialog is still alive here through the reference, so an unchanged count shows that it
    // stopped listening, not that it was destroyed.
    store()->notifyChanged();
    EXPECT_EQ(dialog->changes, 1);
}

}  // namespace
}  // namespace dialogs_test
