// The guide, the rules page and the completion dialog, and the two gates that open them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Classes/GameLoader.h"
#include "Classes/MiniEventCompleteDialog.h"
#include "Classes/MiniEventGuideDialog.h"
#include "Classes/MiniEventInfoDialog.h"
#include "Classes/Sounds.h"
#include "Melvo/Classes/zkui/gift/GiftBox.h"
#include "Melvo/Classes/zkui/widget/ProgressBar.h"
#include "Melvo/Classes/zkui/widget/buttons/UnifiedButton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/label/Label.h"
#include "engine/media/TextureCache.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/SkeletonData.h"
#include "engine/sprite/Sprite.h"
#include "framework/base/Kavren.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/strings/StringTables.h"
#include "tests/Classes/events/MiniEventFixture.h"
#include "tests/support/DialogTaps.h"

namespace {

using kavren::test::tapId;
using nlohmann::json;

// Looks at direct children only, in child order, and the dynamic_cast lets subclasses of T match
// too. The pointers are borrowed, so they go stale once the parent drops the child. `parent` must
// not be null.
template <class T>
std::vector<T*> childrenOf(engine::Node* parent) {
    std::vector<T*> found;
    for (engine::Node* child : parent->getChildren())
        if (auto* node = dynamic_cast<T*>(child)) found.push_back(node);
    return found;
}

// Shared ground for the dialog tests: a running scene that the dialogs are added to, and a list
// that collects what the guide's callback reports.
class MiniEventDialogsTest : public MiniEventFixture {
protected:
    void SetUp() override {
        MiniEventFixture::SetUp();
        kavren::loadStrings();
        startAt(10);  // event 0 runs: a coin step of 50, then a gift box
        _scene = runScene();
        // Cleared last, so that sounds and events sent while the fixture starts up do not count in
        // a test's exact numbers.
        engine::AudioEngine::clearCalls();
        stats_test::clearSent();
    }

    // A dialog that is closing still counts here until it leaves the scene, which is why tests
    // tick a second after a close before they expect an empty list.
    template <class T>
    std::vector<T*> dialogsOf() const {
        return childrenOf<T>(_scene);
    }
    // Returns null if the guide could not be created, so callers assert on it. The tick runs past
    // the delay by 0.6 s, so the guide comes back already opened; a test that needs the moments
    // before that has to build the guide itself.
    MiniEventGuideDialog* openGuide(int source, float delay = 0) {
        auto* guide = kavren::create<MiniEventGuideDialog>(source, delay);
        if (guide) {
            guide->setCallback([this](int result) { _results.push_back(result); });
            _scene->addChild(guide, kavren::kDialogZOrder);
        }
        tick(delay + 0.6f);
        return guide;
    }
    // Counts by resolved path among the calls recorded since SetUp cleared them.
    static int effectsPlayed(Sounds::EffectType type) {
        int count = 0;
        for (const auto& call : engine::AudioEngine::getCalls())
            if (call.path == Sounds::effectPath(type)) ++count;
        return count;
    }
    // Adds exactly the finds still missing, then claims the reward: a fresh first step with goal
    // 10 and progress 0 gets 10, a step at 4 of 15 gets 11. Claiming is what moves the event on,
    // so loops over this end in isCompleted().
    static void reachNextStep(MiniEvent* event) {
        const auto [goal, progress] = event->getGoalAndProgress();
        event->addFoundCount(goal - progress);
        event->onRewardClaimed();
    }
    // A copy of `layout` without the element of `id` (an empty id: cut in half), lying over the
    // assets for this test.
    void breakLayout(const std::string& layout, const std::string& id) {
        const std::string text = engine::FileUtils::getInstance()->getStringFromFile(layout);
        std::string broken = text.substr(0, text.size() / 2);
        if (!id.empty()) {
            // The quotes are part of the search, so "bg" cannot match inside a longer id.
            const size_t at = text.find("id=\"" + id + "\"");
            // A failed ASSERT leaves only this helper; the calling test runs on with the layout
            // unbroken.
            ASSERT_NE(at, std::string::npos);
            broken = text;
            // The 5 covers id=" and the closing quote: for "bg" 7 characters are replaced. The
            // element itself stays in the layout under another id, so the file still parses and
            // only the lookup by id fails.
            broken.replace(at, id.size() + 5, "id=\"gone_" + id + "\"");
        }
        const std::string root = writablePath() + "over/";
        // Just this one directory is made, so `layout` has to lie in layout/event.
        ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(root + "layout/event"));
        // The temporary stream closes at the end of the statement, so the copy is fully written
        // before a dialog reads it.
        std::ofstream(root + layout) << broken;
        auto roots = engine::FileUtils::getInstance()->getAssetRoots();
        // The new root goes to the end of the list and has to win the lookup from there; otherwise
        // the dialogs would load the intact layout.
        roots.push_back(root);
        engine::FileUtils::getInstance()->setAssetRoots(roots);
    }

    engine::Scene* _scene = nullptr;
    // Results in the order the guide reported them; one entry per callback, so a double report
    // shows up as a second element.
    std::vector<int> _results;
};

// One way of opening the guide. `button` is the key handed to L_STR, not the text itself; `from`
// is the value expected in the popup event and also becomes the test's name, so it must be unique
// and alphanumeric.
struct SourceCase {
    int source;
    float delay;
    const char* button;
    const char* from;
};

// GoogleTest finds this overload by the argument's type and prints the case by name instead of as
// raw bytes.
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.from; }

class MiniEventGuideSourceTest : public MiniEventDialogsTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(MiniEventGuideSourceTest, TheSourceSetsTheDelayTheButtonAndWhatPlayDoes) {
    const SourceCase& c = GetParam();
    // Built by hand instead of through openGuide, whose tick would run past the delay before the
    // silence could be checked.
    auto* guide = kavren::create<MiniEventGuideDialog>(c.source, c.delay);
    ASSERT_NE(guide, nullptr);
    guide->setCallback([this](int result) { _results.push_back(result); });
    _scene->addChild(guide, kavren::kDialogZOrder);
    EXPECT_EQ(guide->getBgOpacity(), 216);
    // Read before any tick: the popup event goes out when the guide is added, not after the delay.
    const auto shows = sentParams("Evt_popup_show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["from"], c.from);

    // With a delay of 0.7 this stops at 0.6, just short of the pop. The next tick brings the total
    // to 1.3, or to 0.7 without a delay, and by then it has played exactly once.
    if (c.delay > 0) {
        tick(c.delay - 0.1f);
        EXPECT_EQ(effectsPlayed(Sounds::kSfxPromotionPop), 0) << "the pop waits for the delay";
    }
    tick(0.7f);
    EXPECT_EQ(effectsPlayed(Sounds::kSfxPromotionPop), 1);

    auto* play = kavren::findChildById<zkui::UnifiedButton>(guide->getContent(), "btn_play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getText(), kavren::L_STR(c.button));
    tapId(guide, "btn_play");
    tick(0.1f);
    // From within a game, play just closes the guide and reports 0, so the level underneath goes
    // on. From the other sources it adds a GameLoader to the scene, and neither a report nor a
    // dismissal may happen.
    if (c.source == MiniEventGuideDialog::kSourceGame) {
        EXPECT_EQ(_results, std::vector<int>{0});
        EXPECT_TRUE(guide->isDismissing());
        EXPECT_TRUE(childrenOf<GameLoader>(_scene).empty());
    } else {
        EXPECT_TRUE(_results.empty()) << "a level starts instead";
        EXPECT_FALSE(guide->isDismissing()) << "the guide stays on the old scene";
        EXPECT_EQ(childrenOf<GameLoader>(_scene).size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, MiniEventGuideSourceTest,
                         ::testing::Values(SourceCase{0, 0, "Play", "home"}, SourceCase{1, 0.7f, "MELVO_OK", "game"},
                                           SourceCase{2, 0, "Play", "done"}),
                         [](const auto& info) { return std::string(info.param.from); });

TEST_F(MiniEventDialogsTest, ACoinStepShowsItsAmountAndAGiftBoxStepTheBoxInTheEventsColour) {
    auto event = active();
    MiniEventGuideDialog* coins = openGuide(MiniEventGuideDialog::kSourceHome);
    ASSERT_NE(coins, nullptr);
    auto* bar = kavren::findChildById<zkui::ProgressBar>(coins->getContent(), "progress_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getMaxValue(), 10);
    EXPECT_EQ(bar->getTargetValue(), 0);
    EXPECT_EQ(kavren::findChildById<engine::Label>(coins->getContent(), "label_coin")->getString(), "50");
    EXPECT_TRUE(kavren::findChildById<engine::Sprite>(coins->getContent(), "sprite_coin")->isVisible());
    EXPECT_TRUE(childrenOf<zkui::GiftBox>(bar).empty());
    // The bar hangs 30 below the picture.
    const engine::Node* bg = kavren::findChildById<engine::Node>(coins->getContent(), "bg");
    // Bottom edge of the picture in its parent's space. For a picture at y 0 with anchor 0.5,
    // height 400 and scale 1 that is -200; a bar 40 high then has its centre at -200 - 20 - 30 =
    // -250.
    const float bgBottom = bg->getPositionY() - bg->getAnchorPoint().y * bg->getContentSize().height * bg->getScaleY();
    EXPECT_FLOAT_EQ(bar->getPositionY(), bgBottom - bar->getContentSize().height * bar->getScaleY() / 2 - 30);

    // The first guide stays open. The second one is built after the claim and so reads the gift
    // box step, with goal 15 and 4 found.
    reachNextStep(event.get());
    event->addFoundCount(4);
    MiniEventGuideDialog* box = openGuide(MiniEventGuideDialog::kSourceHome);
    ASSERT_NE(box, nullptr);
    bar = kavren::findChildById<zkui::ProgressBar>(box->getContent(), "progress_bar");
    EXPECT_EQ(bar->getMaxValue(), 15);
    EXPECT_EQ(bar->getTargetValue(), 4);
    EXPECT_FALSE(kavren::findChildById<engine::Sprite>(box->getContent(), "sprite_coin")->isVisible());
    auto boxes = childrenOf<zkui::GiftBox>(bar);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(boxes[0]->getScale(), 0.36f);
    // The box's colour is an animation on a track of its own, named by the event's colour string.
    auto* track = boxes[0]->getBoxAnimation()->getSkeleton()->getCurrent(11);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->getAnimation()->getName(), event->getColor());
    // Pins the literal as well, so the comparison above cannot pass on two equal but wrong names.
    EXPECT_EQ(event->getColor(), "color_orange");
}

TEST_F(MiniEventDialogsTest, ACoinStepWithoutItemsShowsZero) {
    auto event = active();
    // A copy: the change takes effect only through setConfig, and it has to be set before the
    // guide is built.
    MiniEventConfig config = event->getConfig();
    config.rewards[0].items.clear();
    event->setConfig(config);
    MiniEventGuideDialog* guide = openGuide(MiniEventGuideDialog::kSourceHome);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(kavren::findChildById<engine::Label>(guide->getContent(), "label_coin")->getString(), "0");
}

TEST_F(MiniEventDialogsTest, EveryWayOutOfTheGuideReportsOnce) {
    for (const char* way : {"outside", "close", "back"}) {
        SCOPED_TRACE(way);
        _results.clear();
        MiniEventGuideDialog* guide = openGuide(MiniEventGuideDialog::kSourceDone);
        ASSERT_NE(guide, nullptr);
        // Closing removes the guide from the scene. Without this reference the second round and
        // the checks after it would touch a freed object.
        engine::RefPtr<MiniEventGuideDialog> held(guide);
        // The second round repeats the same way out on a guide that is already dismissing; it must
        // not add a second result.
        for (int twice = 0; twice < 2; ++twice) {
            // Compared as std::string, because == on two char pointers would compare addresses.
            if (way == std::string("outside")) tap({5, 5});
            else if (way == std::string("close")) tapId(guide, "btn_close");
            else keyBack();
            tick(0.6f);
        }
        EXPECT_EQ(_results, std::vector<int>{0});
        EXPECT_TRUE(guide->isDismissing());
        tick(1);
        EXPECT_EQ(guide->getParent(), nullptr);
    }
}

TEST_F(MiniEventDialogsTest, TheRulesPageClosesOnlyByContinueOrTheBackKey) {
    MiniEventGuideDialog* guide = openGuide(MiniEventGuideDialog::kSourceGame);
    ASSERT_NE(guide, nullptr);
    tapId(guide, "btn_info");
    tick(0.1f);
    auto pages = dialogsOf<MiniEventInfoDialog>();
    ASSERT_EQ(pages.size(), 1u);
    MiniEventInfoDialog* page = pages[0];
    EXPECT_EQ(page->getBgOpacity(), 216);
    EXPECT_FALSE(guide->isDismissing()) << "the guide stays beneath";
    tick(1.5f);
    for (const char* id : {"node_title", "info_1", "arrow_1", "info_2", "arrow_2", "info_3", "btn_text"})
        EXPECT_GT(kavren::findChildById<engine::Node>(page->getContent(), id)->getScale(), 0) << id << " has popped in";
    for (const char* id : {"label_info_1", "label_info_2", "label_info_3"}) {
        const engine::Node* label = kavren::findChildById<engine::Node>(page->getContent(), id);
        // The position is relative to the picture, so a negative y lies under its bottom edge and
        // half the parent's width centres the label.
        EXPECT_LT(label->getPositionY(), 0) << id << " hangs below its picture";
        EXPECT_FLOAT_EQ(label->getPositionX(), label->getParent()->getContentSize().width / 2);
    }

    tap({5, 5});
    tick(0.1f);
    EXPECT_FALSE(page->isDismissing()) << "a touch outside does nothing";
    // Without ASTC support the page's big pictures do not outlive it.
    auto* textures = engine::TextureCache::getInstance();
    // Asserts that the pictures are loaded while the page is open; otherwise the null checks after
    // closing would prove nothing.
    for (const char* picture : MiniEventInfoDialog::kPictures) ASSERT_NE(textures->getTextureForKey(picture), nullptr) << picture;
    tapId(page, "btn_continue");
    EXPECT_TRUE(page->isDismissing());
    tick(1);
    EXPECT_TRUE(dialogsOf<MiniEventInfoDialog>().empty());
    for (const char* picture : MiniEventInfoDialog::kPictures) EXPECT_EQ(textures->getTextureForKey(picture), nullptr) << picture;
    EXPECT_TRUE(_results.empty()) << "the page reports nothing, the guide is still open";

    // The same guide can open the page again after it has closed.
    tapId(guide, "btn_info");
    tick(0.5f);
    ASSERT_EQ(dialogsOf<MiniEventInfoDialog>().size(), 1u);
    keyBack();
    EXPECT_TRUE(dialogsOf<MiniEventInfoDialog>()[0]->isDismissing());
    EXPECT_FALSE(guide->isDismissing()) << "the page took the key";
}

TEST_F(MiniEventDialogsTest, TheStartGateShowsTheGuideOncePerEvent) {
    setNowHours(1);
    int calls = 0;
    events()->showStartDialogIfNeed([&] { ++calls; });
    // The callback is held back while the guide is open; closing it is what runs it.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sentParams("Evt_open").size(), 1u);
    auto guides = dialogsOf<MiniEventGuideDialog>();
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0]->getSource(), MiniEventGuideDialog::kSourceGame);
    EXPECT_EQ(fileAfterWrites(MiniEvent::getDataPath())["s"], true);
    // Already set while the guide is open, so it does not depend on how or whether the guide gets
    // closed.
    EXPECT_TRUE(active()->isGuideShown());
    tick(1.5f);
    tapId(guides[0], "btn_close");
    EXPECT_EQ(calls, 1);
    tap({5, 5});
    keyBack();
    tick(1);
    EXPECT_EQ(calls, 1) << "once only";

    // The guide has been shown, so the callback runs before the call returns, taking the count
    // from 1 to 2 with no new dialog and no second event sent.
    events()->showStartDialogIfNeed([&] { ++calls; });
    EXPECT_EQ(calls, 2) << "at once the second time";
    EXPECT_TRUE(dialogsOf<MiniEventGuideDialog>().empty());
    EXPECT_EQ(sentParams("Evt_open").size(), 1u);
}

TEST_F(MiniEventDialogsTest, TheStartGateWaitsForTheEventToStart) {
    // Must be set before checkState(), which schedules the next event with it.
    _intervalHours = 3;
    while (!active()->isCompleted()) reachNextStep(active().get());
    events()->checkState();  // the next event waits 3 hours
    int calls = 0;
    events()->showStartDialogIfNeed([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dialogsOf<MiniEventGuideDialog>().empty());
    setNowHours(3);
    // Now the event has started: the guide opens and keeps the callback, so the count stays at 1.
    events()->showStartDialogIfNeed([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dialogsOf<MiniEventGuideDialog>().size(), 1u);
}

TEST_F(MiniEventDialogsTest, TheCompletionGateShowsTheDialogOnceEveryStepIsClaimed) {
    int calls = 0;
    events()->showCompleteDialogIfNeed([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "steps are left";
    EXPECT_TRUE(dialogsOf<MiniEventCompleteDialog>().empty());

    auto event = active();
    // Two finished games are what the completion event later reports as countLv 2.
    event->onGameFinished();
    event->onGameFinished();
    while (!event->isCompleted()) reachNextStep(event.get());
    events()->showCompleteDialogIfNeed([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    auto dialogs = dialogsOf<MiniEventCompleteDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getBgOpacity(), 216);
    const auto completes = sentParams("Evt_complete");
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(completes[0]["round"], event->getClaimedSteps());
    EXPECT_EQ(completes[0]["countLv"], 2);
    EXPECT_EQ(effectsPlayed(Sounds::kSfxEventDone), 1);
    tick(1);
    // Three ways out in a row, with a single report between them: the count goes from 1 to 2 and
    // no further.
    tap({5, 5});
    tapId(dialogs[0], "btn_ok");
    keyBack();
    EXPECT_EQ(calls, 2);
    tick(1);
    EXPECT_TRUE(dialogsOf<MiniEventCompleteDialog>().empty());
}

TEST_F(MiniEventDialogsTest, TheCompletionDialogsButtonsEachReportOnce) {
    auto event = active();
    while (!event->isCompleted()) reachNextStep(event.get());
    for (const char* id : {"btn_ok", "btn_close"}) {
        SCOPED_TRACE(id);
        int calls = 0;
        // Unlike the start gate, this one opens its dialog again for the same completed event, so
        // both buttons can be tried on one event.
        events()->showCompleteDialogIfNeed([&] { ++calls; });
        auto dialogs = dialogsOf<MiniEventCompleteDialog>();
        ASSERT_EQ(dialogs.size(), 1u);
        // Keeps the dialog alive for the second tap, which comes 0.6 s after the first one closed
        // it.
        engine::RefPtr<MiniEventCompleteDialog> held(dialogs[0]);
        tick(1);
        tapId(held.get(), id);
        tick(0.6f);
        tapId(held.get(), id);
        EXPECT_EQ(calls, 1);
        // Lets the dialog leave the scene, so the next pass finds exactly one.
        tick(1);
    }
}

// A layout and the id to take out of it. An empty id means the file is cut in half instead, which
// tests a layout that does not parse.
struct BrokenCase {
    const char* layout;
    const char* id;
    bool start;  // the start gate, else the completion gate
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.layout << (*c.id ? " without " : " cut in half") << c.id; }

class MiniEventBrokenLayoutTest : public MiniEventDialogsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(MiniEventBrokenLayoutTest, ADialogMissingAnIdFailsAndItsGateGoesOnAtOnce) {
    const BrokenCase& c = GetParam();
    // Has to come before the gate is called, since the dialog reads its layout when it is created.
    breakLayout(c.layout, c.id);
    int calls = 0;
    if (c.start) {
        events()->showStartDialogIfNeed([&] { ++calls; });
    } else {
        while (!active()->isCompleted()) reachNextStep(active().get());
        events()->showCompleteDialogIfNeed([&] { ++calls; });
    }
    EXPECT_EQ(calls, 1);
    // Asking for the base class catches a dialog of either kind left behind half built.
    EXPECT_TRUE(dialogsOf<kavren::DialogBase>().empty());
    // A dialog that failed to open must not be reported as shown or completed.
    EXPECT_TRUE(sentParams("Evt_popup_show").empty());
    EXPECT_TRUE(sentParams("Evt_complete").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MiniEventBrokenLayoutTest,
    ::testing::Values(BrokenCase{"layout/event/event_guide_dialog.xml", "btn_play", true},
                      BrokenCase{"layout/event/event_guide_dialog.xml", "label_timer", true},
                      BrokenCase{"layout/event/event_guide_dialog.xml", "progress_bar", true},
                      BrokenCase{"layout/event/event_complete_dialog.xml", "btn_ok", false},
                      BrokenCase{"layout/event/event_complete_dialog.xml", "", false},
                      BrokenCase{"layout/event/event_guide_dialog.xml", "", true}),
    [](const auto& info) {
        // Gives names such as guide_btn_play and complete_unparsable. GoogleTest needs them
        // unique, hence the gate's prefix and a word in place of the empty id.
        return std::string(info.param.start ? "guide_" : "complete_") + (*info.param.id ? info.param.id : "unparsable");
    });

TEST_F(MiniEventDialogsTest, TheGuideWithoutItsPictureStillOpensAndTheRulesPageNeedsEveryPart) {
    breakLayout("layout/event/event_guide_dialog.xml", "bg");
    MiniEventGuideDialog* guide = openGuide(MiniEventGuideDialog::kSourceHome);
    ASSERT_NE(guide, nullptr);
    auto* bar = kavren::findChildById<zkui::ProgressBar>(guide->getContent(), "progress_bar");
    // Without the picture the bar hangs from y 0 instead of the picture's bottom edge: a bar 40
    // high at scale 1 sits at -20 - 30 = -50.
    EXPECT_FLOAT_EQ(bar->getPositionY(), -bar->getContentSize().height * bar->getScaleY() / 2 - 30);

    breakLayout("layout/event/event_info_dialog.xml", "arrow_2");
    EXPECT_EQ(kavren::create<MiniEventInfoDialog>(), nullptr);
}

// Derives from the plain fixture, because the SetUp of MiniEventDialogsTest would run a scene.
class MiniEventGatesWithoutSceneTest : public MiniEventFixture {};

TEST_F(MiniEventGatesWithoutSceneTest, WithoutAScreenTheGatesGoOnAtOnce) {
    startAt(10);
    ASSERT_EQ(kavren::getCurrentScene(), nullptr);
    auto event = active();
    int calls = 0;
    events()->showStartDialogIfNeed([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event->isGuideShown()) << "left for when a screen can show it";
    EXPECT_TRUE(sentParams("Evt_open").empty());
    // Spelled out here because reachNextStep belongs to the other fixture.
    while (!event->isCompleted()) {
        const auto [goal, progress] = event->getGoalAndProgress();
        event->addFoundCount(goal - progress);
        event->onRewardClaimed();
    }
    events()->showCompleteDialogIfNeed([&] { ++calls; });
    // Each gate ran its callback once, before returning: the start gate made it 1, the completion
    // gate 2.
    EXPECT_EQ(calls, 2);
}

}  // namespace
