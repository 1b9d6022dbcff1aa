// Dismissing a dialog: a touch ending outside its content, the back keys, the shield during the
// exit, the result callback and the count of dialogs on screen.
#include <ostream>
#include <vector>

#include "engine/base/Director.h"
#include "engine/events/Event.h"
#include "engine/sprite/Sprite.h"
#include "framework/widget/ShallowTouches.h"
#include "tests/framework/dialog/DialogTestSupport.h"
#include "tests/framework/overlays/OverlayProbe.h"

namespace kavren::test {
namespace {

using engine::Vec2;
using engine::test::OverlayProbe;

// Sends touches and keys to a dialog and checks what dismisses it, what reaches the probe below
// and what is reported. A touch is judged by where it ends and a back key by its release, provided
// the dialog saw the press. The first dismissal starts the exit and raises a shield that takes
// further input until the dialog is gone. The tests set callbacks before dismissing and let time
// pass before checking removal.
enum class Spot { Inside, Outside };

struct TouchCase {
    // Also becomes part of the test's name, so it must be unique and limited to letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    bool enabled;
    Spot begin;
    Spot end;
    bool dismisses;
    friend std::ostream& operator<<(std::ostream& out, const TouchCase& c) { return out << c.name; }
};

class DialogTouchTest : public DialogTest, public ::testing::WithParamInterface<TouchCase> {
protected:
    Vec2 at(Spot spot) const { return spot == Spot::Inside ? inside() : outside(); }
};

TEST_P(DialogTouchTest, OnlyATouchEndingOutsideTheContentDismissesAndOnlyWhereEnabled) {
    const TouchCase& c = GetParam();
    auto* below = OverlayProbe::create(scene);
    ProbeDialog* dialog = showSettled({.touchOutside = c.enabled});
    touchBegin(at(c.begin));
    // Moves to the end point before lifting, so the mixed cases cross the content's edge within
    // one touch.
    touchMove(at(c.end));
    touchEnd(at(c.end));
    EXPECT_EQ(dialog->isDismissing(), c.dismisses);
    EXPECT_EQ(dialog->exits, c.dismisses ? 1 : 0);
    // The touch never gets through, whether or not it dismissed: the dialog swallows it even with
    // dismissal switched off.
    EXPECT_EQ(below->touchesBegan, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogTouchTest,
                         ::testing::Values(TouchCase{"outside", true, Spot::Outside, Spot::Outside, true},
                                           TouchCase{"inside", true, Spot::Inside, Spot::Inside, false},
                                           TouchCase{"inside_to_outside", true, Spot::Inside, Spot::Outside, true},
                                           TouchCase{"outside_to_inside", true, Spot::Outside, Spot::Inside, false},
                                           TouchCase{"disabled", false, Spot::Outside, Spot::Outside, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, AnEmptyPartOfTheContentsBoxStillCountsAsInside) {
    ProbeDialog* dialog = showSettled({.touchOutside = true});
    // A small picture in one corner leaves most of the box bare.
    auto* corner = engine::Sprite::create();
    // At 20 x 20 the picture covers none of the points tapped below, so a test against what is
    // drawn would dismiss at the first tap.
    corner->setContentSize(engine::Size(20, 20));
    dialog->getContent()->addChild(corner);
    const engine::Rect box = dialog->getContent()->getBoundingBox();
    // The three points lie just inside two corners and at the middle. They come first because a
    // dismissal would end the test's use of the dialog.
    for (Vec2 p : {Vec2(box.getMaxX() - 1, box.getMaxY() - 1), Vec2(box.getMidX(), box.getMidY()),
                   Vec2(box.getMinX() + 1, box.getMaxY() - 1)}) {
        tap(p);
        EXPECT_FALSE(dialog->isDismissing()) << p.x << "," << p.y;
    }
    // Two units past the right edge is outside, which shows that the taps above failed because of
    // the box and not because dismissal was off.
    tap({box.getMaxX() + 2, box.getMidY()});
    EXPECT_TRUE(dialog->isDismissing());
}

TEST_F(DialogTest, DismissActsOnceAndTheShieldTakesTheRest) {
    auto* below = OverlayProbe::create(scene);
    ProbeDialog* dialog = showSettled({.touchOutside = true, .backKey = true});
    tap(outside());
    tap(outside());
    // A direct call and a back key follow the two taps, making four requests in all; the exit
    // still runs once.
    dialog->dismiss();
    keyBack();
    EXPECT_EQ(dialog->exits, 1);
    EXPECT_EQ(below->touchesBegan, 0);
    EXPECT_EQ(below->keysPressed, 0);
    EXPECT_EQ(below->keysReleased, 0);
    // The shield stands on top of everything inside the dialog.
    int shields = 0;
    // The shield is looked for by type among the dialog's children: repeated requests must not
    // stack a second one.
    for (engine::Node* child : dialog->getChildren()) {
        if (dynamic_cast<ShallowTouches*>(child)) {
            ++shields;
            EXPECT_EQ(child->getLocalZOrder(), DialogBase::kShieldZOrder);
        }
    }
    EXPECT_EQ(shields, 1);
}

struct KeyCase {
    bool enabled;
    // In the table 6 and 7 are back keys and dismiss where that is enabled; 9 is another key,
    // taken by the dialog but without effect.
    int code;
    bool dismisses;
    friend std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
        return out << "key " << c.code << (c.enabled ? " enabled" : " disabled");
    }
};

class DialogKeyTest : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTest, TheDialogTakesEveryKeyAndTheBackKeysDismissWhereEnabled) {
    const KeyCase& c = GetParam();
    auto* below = OverlayProbe::create(scene);
    ProbeDialog* dialog = showSettled({.backKey = c.enabled});
    keyPress(c.code);
    // The press alone must do nothing. The dismissal waits for the release.
    EXPECT_FALSE(dialog->isDismissing());
    keyRelease(c.code);
    EXPECT_EQ(dialog->isDismissing(), c.dismisses);
    // Holds for the disabled cases and the other key as well: the dialog is modal for keys even
    // when it doesn't act on them.
    EXPECT_EQ(below->keysPressed, 0);
    EXPECT_EQ(below->keysReleased, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogKeyTest,
                         ::testing::Values(KeyCase{true, 6, true}, KeyCase{true, 7, true}, KeyCase{true, 9, false},
                                           KeyCase{false, 6, false}, KeyCase{false, 7, false}));

TEST_F(DialogTest, AReleaseWithoutAPressTheDialogSawGoesOnUntouched) {
    auto* below = OverlayProbe::create(scene);
    // Pressed before the dialog exists, so the probe below receives the press and is owed the
    // release.
    keyPress(6);
    ProbeDialog* dialog = showSettled({.backKey = true});
    keyRelease(6);
    EXPECT_FALSE(dialog->isDismissing());
    EXPECT_EQ(below->keysPressed, 1);
    // If the dialog kept this release, the node below would be left with a key that seems to be
    // held down.
    EXPECT_EQ(below->keysReleased, 1);
    // Its own press and release still dismiss.
    keyBack();
    EXPECT_TRUE(dialog->isDismissing());
    // Still 1: this time the dialog saw the press, so it keeps the release too.
    EXPECT_EQ(below->keysReleased, 1);
}

TEST_F(DialogTest, TheBackKeyDuringTheDelayIsTakenButDoesNotDismiss) {
    auto* below = OverlayProbe::create(scene);
    ProbeDialog* dialog = showDialog({.delay = 0.5f, .backKey = true});
    // This is 0.2 s into a 0.5 s delay. The later step brings the total to 0.7 s, when the same
    // key dismisses.
    tick(0.2f);
    keyBack();
    EXPECT_FALSE(dialog->isDismissing());
    EXPECT_EQ(below->keysPressed, 0);
    EXPECT_EQ(below->keysReleased, 0);
    tick(0.5f);
    keyBack();
    EXPECT_TRUE(dialog->isDismissing());
}

// The pattern of dialogs that report their closing: the base handler, then 0 when dismissing.
class ReportingDialog : public ProbeDialog {
public:
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override {
        // Remembers the state before the base handler runs, so that 0 is sent by the release that
        // starts the dismissal and not by one arriving after it.
        bool before = isDismissing();
        ProbeDialog::onKeyReleased(code, event);
        if (!before && isDismissing()) notifyCallback(0);
    }
};

TEST_F(DialogTest, TheCallbackCarriesTheDialogsOwnCodesAndTheBaseSendsNone) {
    auto* dialog = kavren::show<ReportingDialog>(DialogOptions{.backKey = true});
    ASSERT_NE(dialog, nullptr);
    // The dialog leaves its parent during this test, and the reference keeps it alive for the
    // check that follows.
    engine::RefPtr<ReportingDialog> hold(dialog);
    tick(1);
    dialog->notifyCallback(3);  // no callback yet: nothing happens
    std::vector<int> first, codes;
    dialog->setCallback([&](int code) { first.push_back(code); });
    // There is one callback at a time: setting this one replaces the first, whose list has to stay
    // empty.
    dialog->setCallback([&](int code) { codes.push_back(code); });
    // A code can be sent while the dialog is open; it arrives at once and closes nothing.
    dialog->notifyCallback(2);
    keyBack();
    keyBack();
    tick(1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(first.empty());
    // The 2 comes from the direct call and the 0 from the first back key. The second back key adds
    // nothing.
    EXPECT_EQ(codes, (std::vector<int>{2, 0}));

    // Dismissed by the base alone, a dialog reports nothing.
    ProbeDialog* quiet = showSettled({.touchOutside = true});
    bool called = false;
    quiet->setCallback([&](int) { called = true; });
    tap(outside());
    tick(1);
    EXPECT_EQ(quiet->getParent(), nullptr);
    EXPECT_FALSE(called);
}

TEST_F(DialogTest, TheShowingCountFollowsDialogsInAndOutOfTheRunningScene) {
    EXPECT_EQ(DialogBase::getShowingCount(), 0);
    ProbeDialog* first = showDialog({.delay = 0.5f});
    EXPECT_EQ(DialogBase::getShowingCount(), 1);  // counted from entering, delay or not
    ProbeDialog* second = showSettled();
    EXPECT_EQ(DialogBase::getShowingCount(), 2);

    // Made but added to no running scene: not counted.
    engine::RefPtr<ProbeDialog> offstage(kavren::create<ProbeDialog>(DialogOptions{}));
    engine::RefPtr<engine::Node> holder(engine::Node::create());
    // Having a parent isn't enough to be counted, as this holder is itself outside the running
    // scene.
    holder->addChild(offstage.get());
    EXPECT_EQ(DialogBase::getShowingCount(), 2);

    second->dismiss();
    tick(0.1f);
    EXPECT_EQ(DialogBase::getShowingCount(), 2);  // still on screen during its exit
    // Now 0.4 s after the dismissal, past the 0.3 s that the dimmer's fade takes.
    tick(0.3f);
    EXPECT_EQ(DialogBase::getShowingCount(), 1);

    // Its scene replaced, the other leaves without its exit animation or callback.
    bool called = false;
    first->setCallback([&](int) { called = true; });
    director()->replaceScene(engine::Scene::create());
    // The new scene takes over at the next frame, so a step without time is needed before the
    // count can drop.
    tick(0);
    EXPECT_EQ(DialogBase::getShowingCount(), 0);
    EXPECT_FALSE(first->isRunning());
    // Leaving with the scene isn't a dismissal, so code that must run whenever a dialog closes
    // can't rely on the exit or the result callback.
    EXPECT_EQ(first->exits, 0);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace kavren::test
