// The event game on a scene laid out like the level scene (pause button top left, hint button
// above the footer on the right, hearts top right, the dog in the footer) over a level picture:
// where its items go at the fit zoom and zoomed in, what a tap finds, the find's flight into the
// counter button, the stage's intro, the tips, and a new stage or the game's end. Seeded through
// the engine's shared generator; the kinds' order is the shuffle's own, so kinds are checked as
// a set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Daisy.h"
#include "Classes/EventGameController.h"
#include "Classes/EventItemButton.h"
#include "Classes/MiniEvent.h"
#include "Classes/MiniEventManager.h"
#include "Classes/PictureWidget.h"
#include "Classes/Settings.h"
#include "Classes/Sounds.h"
#include "Classes/ZindleHpWidget.h"
#include "Melvo/Classes/zkui/widget/TextBubble.h"
#include "bridge/Melvo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/platform/JavaCalls.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/ClippingNode.h"
#include "engine/sprite/ParticleSystem.h"
#include "framework/base/Kavren.h"
#include "framework/layout/Align.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/spine/ZarvickSpine.h"
#include "framework/strings/StringTables.h"
#include "framework/widget/FlatButton.h"
#include "tests/Classes/MiniEventStandIn.h"
#include "tests/Classes/levels/LevelFixture.h"

namespace event_game_test {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using nlohmann::json;

// Height of the footer in screen units. The picture fills the screen above it, and the hint button
// is placed relative to it.
constexpr float kFooterTop = 315;

// Counts every play since the audio calls were last cleared, so most tests read it before an
// action and compare with the earlier value plus one.
int playCount(Sounds::EffectType type) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getCalls())
        n += call.kind == engine::AudioEngine::CallKind::Play && call.path == Sounds::effectPath(type);
    return n;
}

// Counts all recorded vibrations and checks the arguments of each along the way, the first as a
// 64-bit and the second as a 32-bit integer. The count is cumulative, so callers compare it with
// an earlier one.
int vibrations() {
    int n = 0;
    for (const auto& call : engine::JavaCalls::getCalls(melvo::kMelvoClass, "vibrateOneShot")) {
        EXPECT_EQ(engine::java_detail::fromJava<int64_t>(call.args[0]), 50);
        EXPECT_EQ(engine::java_detail::fromJava<int>(call.args[1]), 100);
        ++n;
    }
    return n;
}

std::string playing(const Daisy* dog) {
    engine::spine::TrackEntry* entry = dog->getSkeleton()->getSkeleton()->getCurrent(Daisy::kTrack);
    return entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
}

// The first node of type T under `root`, depth-first.
template <class T>
T* findOfType(engine::Node* root) {
    // The root itself is not tested. A child is checked before its own subtree, and null is
    // returned when the whole tree holds no such node.
    for (engine::Node* child : root->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
        if (T* found = findOfType<T>(child)) return found;
    }
    return nullptr;
}

Rect worldBox(const engine::Node* node) {
    // The rectangle starts at the node's local origin and passes through all parent transforms, so
    // scale and anchor are included. That makes sizes comparable before and after a node changes
    // its parent.
    return node->getNodeToWorldTransform().applyToRect(Rect(Vec2(), node->getContentSize()));
}

// Which of the three kinds an item is, from what the player sees of it.
int kindOf(EventGameController* controller, size_t index) {
    // The flags run parallel to the items, so both lists must stay the same length. The flag is
    // asked first; without it a scale of 0.8 marks the small kind, and the tolerance covers float
    // rounding.
    if (controller->getColorFillFlags()[index]) return EventGameController::kKindColorFill;
    return std::abs(controller->getItems()[index]->getScaleX() - 0.8f) < 1e-4f ? EventGameController::kKindSmall
                                                                               : EventGameController::kKindPlain;
}

// The order of the fields matters: the cases further down fill them by position as pause, hint,
// hearts, dog, picture, event.
struct Parts {
    bool pause = true, hint = true, hearts = true, dog = true, picture = true, event = true;
};

// Builds the parts of a level scene that the event game needs, each of which can be left out, and
// converts between screen units, picture units and grid cells so that placements can be checked
// from outside.
class EventGameTest : public levels_test::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        kavren::loadStrings();
        // The event is only created here. makeScene() makes it active, or leaves the manager
        // without one when a test asks for that.
        _event = makeStandInEvent();
    }
    void TearDown() override {
        MiniEventManager::shared()->setActiveEvent(nullptr);
        LevelTest::TearDown();
    }

    // The running scene with the picture of a level of that size and the parts asked for, placed
    // as the level scene places them.
    engine::Scene* makeScene(float width = 1500, float height = 2500, Parts parts = {}) {
        MiniEventManager::shared()->setActiveEvent(parts.event ? _event.get() : nullptr);
        // The puzzle is as small as it can be: one item in one stage. The background's width and
        // height are what the tests vary, because they decide the grid on which event items are
        // placed.
        json description = {{"id", 7},
                            {"background", {{"width", width}, {"height", height}}},
                            {"sheets", 1},
                            {"items", json::array({{{"id", 1}, {"size", {20, 20}}, {"p", {15, 15}}}})},
                            {"stages", json::array({json::array({1})})},
                            {"links", json::array()}};
        _puzzle = cachedPuzzle(description);
        _data = playState(_puzzle.get());
        // References from an earlier scene are dropped, so a part that is left out this time is
        // null and not a node of the old scene.
        _picture = nullptr;
        _dog = nullptr;
        _hint = _pause = nullptr;
        _hearts = nullptr;
        auto* scene = engine::Scene::create();
        // The first scene of a test has to be started, later ones replace the running scene. The
        // tick of length zero lets the director take the scene up before parts are added.
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        tick(0);
        const Size visible = director()->getVisibleSize();
        if (parts.picture) {
            // With a visible height of 1600, the picture would be 1600 - 315 = 1285 high and
            // centred at 957.5, so its lower edge sits exactly on the footer at 315.
            const Size size(visible.width, visible.height - kFooterTop);
            _picture = kavren::create<PictureWidget>(size, _data.get());
            scene->addChild(_picture.get(), -1);
            _picture->setPosition(visible.width / 2, visible.height - size.height / 2);
        }
        auto* footer = engine::Node::create();
        footer->setContentSize({visible.width, kFooterTop});
        scene->addChild(footer);
        if (parts.dog) {
            _dog = kavren::make<Daisy>(footer, Daisy::kPlaceGame);
            _dog->setName("daisy");
            _dog->setPosition(96, 150);
        }
        if (parts.hint) {
            _hint = kavren::create<kavren::FlatButton>(std::string("game/hint"));
            scene->addChild(_hint.get(), 10);
            _hint->setName("btn_hint");
            kavren::Align(_hint.get()).rightMargin(35);
            // Leaves 30 units between the footer's top and the button's lower edge; the position
            // names the button's centre, so half its height is added.
            _hint->setPositionY(kFooterTop + 30 + _hint->getContentSize().height / 2);
        }
        if (parts.pause) {
            _pause = kavren::create<kavren::FlatButton>(std::string("game/btn_pause"));
            scene->addChild(_pause.get(), 10);
            _pause->setName("btn_pause");
            _pause->setPosition(30 + _pause->getContentSize().width / 2,
                                visible.height - 35 - _pause->getContentSize().height / 2);
        }
        if (parts.hearts) {
            _hearts = kavren::make<ZindleHpWidget>(scene, 5);
            _hearts->setName("hpWidget");
            kavren::Align(_hearts.get()).rightMargin(30);
            _hearts->setPositionY(visible.height - 74);
        }
        return scene;
    }
    EventGameController* makeController(engine::Scene* scene) {
        // The controller gets the picture and the scene but no pointer to the buttons, the hearts
        // or the dog. The result is null when a part is missing.
        return kavren::make<EventGameController>(scene, _picture.get(), scene);
    }
    // A scene at the zoom (the fit zoom plus `overFit`) with its controller; null when not made.
    EventGameController* controllerAtZoom(float overFit, float width = 1500, float height = 2500) {
        engine::Scene* scene = makeScene(width, height);
        // The order matters. The picture is zoomed first, then its position is corrected for the
        // new scale, and the controller comes last because it places the first stage's items as it
        // is created.
        _picture->scaleContent(_picture->getMinScale() + overFit);
        _picture->getContentSprite()->setPosition(_picture->getValidPosition(_picture->getContentSprite()->getPosition()));
        return makeController(scene);
    }
    // New items (reset) until the stage holds `count`; false when 200 tries give none such.
    static bool resetUntil(EventGameController* controller, int count) {
        // Returns at once, without a reset, when the count already fits. The limit keeps a count
        // that cannot occur from looping forever; callers assert on the result.
        for (int i = 0; i < 200 && controller->getItemCount() != count; ++i) controller->reset();
        return controller->getItemCount() == count;
    }
    Vec2 itemOnScreen(EventGameController* controller, size_t index) const {
        engine::Sprite* item = controller->getItems()[index].get();
        // An item's position is in its parent's units, so the parent does the conversion. The
        // index refers to the current list, which shrinks with every find.
        return item->getParent()->convertToWorldSpace(item->getPosition());
    }

    // The six rectangles, in picture units, that no item box may touch.
    std::vector<Rect> avoidance() const {
        engine::Sprite* content = _picture->getContentSprite();
        // Converts screen rectangles into the picture's own units at its present zoom and
        // position. The first three rectangles are the places the controls cover right now.
        const auto toPicture = content->getWorldToNodeTransform();
        const float zoom = content->getScaleX();
        const float w = content->getContentSize().width;
        const float visibleWidth = director()->getVisibleSize().width;
        const Rect pauseScreen = worldBox(_pause.get()), hintScreen = worldBox(_hint.get()),
                   heartsScreen = worldBox(_hearts.get());
        std::vector<Rect> rects = {toPicture.applyToRect(pauseScreen), toPicture.applyToRect(hintScreen),
                                   toPicture.applyToRect(heartsScreen)};
        // Picture units per screen unit, taken from the pause button's width before and after the
        // conversion. At a zoom of 0.5 it is 2.
        const float r = rects[0].size.width / pauseScreen.size.width;
        Rect left = rects[0], right = rects[1], heartsRight = rects[2];
        // Where the pause button would lie with the picture's left edge at the screen's left edge:
        // 30 screen units from the edge become 60 picture units at a zoom of 0.5. Only the
        // horizontal origin changes; the height on the picture stays as it is now.
        left.origin.x = r * pauseScreen.origin.x;
        right.origin.x = w * zoom - r * (visibleWidth - hintScreen.origin.x);
        heartsRight.origin.x = w * zoom - r * (visibleWidth - heartsScreen.origin.x);
        rects.insert(rects.end(), {left, right, heartsRight});
        return rects;
    }
    // The part of the picture on screen, in picture units.
    Rect seenArea() const {
        // The picture widget's box is in its parent's units, so it goes to world coordinates first
        // and from there into the picture's units.
        engine::Sprite* content = _picture->getContentSprite();
        return content->getWorldToNodeTransform().applyToRect(
            _picture->getParent()->getNodeToWorldTransform().applyToRect(_picture->getBoundingBox()));
    }
    // The grid cell an item stands on (its drawn offset is under 10 units).
    std::pair<int, int> cellOf(const engine::Sprite* item) const {
        const Size size = _picture->getContentSprite()->getContentSize();
        // Half of what is left after whole steps of 100, so the grid is centred. A width of 1500
        // leaves no margin, a width of 150 leaves 25 on either side.
        const float mx = (size.width - 100 * std::floor(size.width / 100)) / 2;
        const float my = (size.height - 100 * std::floor(size.height / 100)) / 2;
        // Rounding takes the drawn offset away again: with no margin, an item at 708 gives 7.08
        // and so cell 7. An offset would have to reach 50 to give a neighbouring cell.
        return {static_cast<int>(std::lround((item->getPositionX() - mx) / 100)),
                static_cast<int>(std::lround((item->getPositionY() - my) / 100))};
    }
    Rect cellBox(const engine::Sprite* item) const {
        const Size size = _picture->getContentSprite()->getContentSize();
        const float mx = (size.width - 100 * std::floor(size.width / 100)) / 2;
        const float my = (size.height - 100 * std::floor(size.height / 100)) / 2;
        const auto [i, j] = cellOf(item);
        // The box is built from the cell and not from the drawn position. Cell 7 without a margin
        // has its centre at 700 and covers 655 to 745.
        return Rect(mx + 100.0f * static_cast<float>(i) - 45, my + 100.0f * static_cast<float>(j) - 45, 90, 90);
    }

    engine::RefPtr<MiniEvent> _event;
    engine::RefPtr<Puzzle> _puzzle;
    engine::RefPtr<GameData> _data;
    // These references keep the parts valid for the test even after they leave the scene. A part
    // that was left out stays null.
    engine::RefPtr<PictureWidget> _picture;
    engine::RefPtr<Daisy> _dog;
    engine::RefPtr<kavren::FlatButton> _hint;
    engine::RefPtr<kavren::FlatButton> _pause;
    engine::RefPtr<ZindleHpWidget> _hearts;
};

// --- set-up ---------------------------------------------------------------------------------

struct MissingCase {
    const char* name;
    Parts parts;
};

// Makes the test framework print the case's name instead of the bytes of the structure.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

// One instance runs per missing part, so a failure names the part directly.
class EventGameMissingTest : public EventGameTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(EventGameMissingTest, WithoutAPartOfTheSceneThereIsNoEventGame) {
    engine::Scene* scene = makeScene(1500, 2500, GetParam().parts);
    EXPECT_EQ(makeController(scene), nullptr);
    // A refused controller must not leave anything behind: no counter button in the footer and no
    // item on the picture.
    EXPECT_EQ(findOfType<EventItemButton>(scene), nullptr);
    // The case without a picture has nothing to look at here. Otherwise the picture's content
    // keeps the single child it has of its own.
    if (_picture) {
        EXPECT_EQ(_picture->getContentSprite()->getChildrenCount(), 1u) << "no item placed";
    }
}

// Exactly one flag is false in each case, and everything else is present, so no other missing part
// can explain the null result.
INSTANTIATE_TEST_SUITE_P(Parts, EventGameMissingTest,
                         ::testing::Values(MissingCase{"pause", {false, true, true, true, true, true}},
                                           MissingCase{"hint", {true, false, true, true, true, true}},
                                           MissingCase{"hearts", {true, true, false, true, true, true}},
                                           MissingCase{"dog", {true, true, true, false, true, true}},
                                           MissingCase{"picture", {true, true, true, true, false, true}},
                                           MissingCase{"event", {true, true, true, true, true, false}}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST_F(EventGameTest, TheButtonWaitsHiddenBesideTheDogAndTheFirstStagesItemsArePlacedAtOnce) {
    // The seed is set before the scene is built, because the controller draws its first items
    // while it is being created.
    engine::Random::seed(7);
    engine::Scene* scene = makeScene();
    EventGameController* controller = makeController(scene);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->getLocalZOrder(), 10);
    EventItemButton* button = controller->getButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), _dog->getParent());
    // The dog stands at (96, 150) in the footer, so the button sits at (196, 98). Both share one
    // parent, which makes the two positions comparable.
    EXPECT_EQ(button->getPosition(), _dog->getPosition() + Vec2(100, -52));
    EXPECT_EQ(button->getLocalZOrder(), 100);
    EXPECT_EQ(button->getContentSize(), Size(88, 88));
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->getCountLabel()->getString(), "0");
    EXPECT_EQ(button->getIconName(), _event->getResource(MiniEvent::kResItem));

    ASSERT_GE(controller->getItemCount(), 1);
    ASSERT_LE(controller->getItemCount(), 3);
    EXPECT_EQ(controller->getItems().size(), static_cast<size_t>(controller->getItemCount()));
    for (const auto& item : controller->getItems()) {
        // The items are children of the picture's content, so they move and scale together with
        // it.
        EXPECT_EQ(item->getParent(), _picture->getContentSprite());
        EXPECT_EQ(item->getLocalZOrder(), EventGameController::kItemZOrder);
        EXPECT_EQ(item->getOpacity(), EventGameController::kItemOpacity);
    }
}

// --- placement ------------------------------------------------------------------------------

TEST_F(EventGameTest, KindsFollowTheCountAndEachKindShowsItsPicture) {
    EventGameController* controller = controllerAtZoom(0);
    ASSERT_NE(controller, nullptr);
    std::map<int, int> counts;
    // Sixty fixed seeds give a repeatable sample large enough for one, two and three items all to
    // occur. The controller is kept and only its items are drawn again.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine::Random::seed(seed);
        controller->reset();
        const int count = controller->getItemCount();
        ++counts[count];
        // A multiset keeps duplicates, so two items of the same kind would fail the comparison for
        // three items.
        std::multiset<int> kinds;
        for (size_t i = 0; i < controller->getItems().size(); ++i) {
            const int kind = kindOf(controller, i);
            kinds.insert(kind);
            // The colour-fill kind uses resource 2, the other two kinds share resource 1 and
            // differ in scale.
            const int picture = kind == EventGameController::kKindColorFill ? 2 : 1;
            EXPECT_EQ(controller->getItems()[i]->getResourceName(), _event->getResource(picture)) << seed;
        }
        if (count == 3) {
            EXPECT_EQ(kinds, (std::multiset<int>{0, 1, 2})) << seed;
        }
        if (count == 2) {
            // With two items one is of kind 2 and the other is of kind 0 or 1. A single item,
            // checked below, may be of kind 1 or 2 but not of kind 0.
            EXPECT_EQ(kinds.count(2), 1u) << seed;
            EXPECT_EQ(kinds.count(0) + kinds.count(1), 1u) << seed;
        }
        if (count == 1) {
            EXPECT_EQ(kinds.count(0), 0u) << seed;
        }
    }
    EXPECT_EQ(counts.size(), 3u) << "one, two and three items all come up";
    EXPECT_EQ(counts.count(0), 0u) << "a level picture always has room";
}

struct ZoomCase {
    const char* name;
    // Added to the zoom at which the picture just fits, so 0 is the fit zoom itself whatever the
    // picture's size.
    float overFit;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class EventGamePlacementTest : public EventGameTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(EventGamePlacementTest, ItemsKeepApartAndOffTheControlsAndZoomedInTheFirstIsOutOfSight) {
    EventGameController* controller = controllerAtZoom(GetParam().overFit);
    ASSERT_NE(controller, nullptr);
    // The limit of 0.2 separates the cases at 0 and 0.15, where the first item may be in view,
    // from the one at 0.5, where it must lie out of sight.
    const bool zoomedIn = GetParam().overFit > 0.2f;
    int firstSeen = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::seed(seed);
        controller->reset();
        // Read from the controls as they stand on the scene, independently of the controller's own
        // calculation, so the two have to agree.
        const std::vector<Rect> avoid = avoidance();
        const auto& items = controller->getItems();
        for (size_t a = 0; a < items.size(); ++a) {
            const Rect box = cellBox(items[a].get());
            // The box's middle is the grid point, so this limits the drawn offset to 10 units in
            // each direction. It also confirms that cellOf() rounded to the right cell.
            EXPECT_LE(std::abs(items[a]->getPositionX() - box.getMidX()), 10.0f);
            EXPECT_LE(std::abs(items[a]->getPositionY() - box.getMidY()), 10.0f);
            for (const Rect& rect : avoid) EXPECT_FALSE(box.intersectsRect(rect)) << seed << " item " << a;
            for (size_t b = a + 1; b < items.size(); ++b) {
                const auto ca = cellOf(items[a].get()), cb = cellOf(items[b].get());
                // More than 3 cells apart along at least one axis, which is 400 units or more
                // between grid points. Cells (2, 5) and (6, 5) pass, (2, 5) and (5, 8) do not.
                EXPECT_TRUE(std::abs(ca.first - cb.first) > 3 || std::abs(ca.second - cb.second) > 3) << seed;
            }
        }
        ASSERT_FALSE(items.empty());
        // Only the first item placed is bound to the view; later ones may lie in or out of it. The
        // cell's box is used, so an item partly on screen counts as seen.
        const bool seen = cellBox(items.front().get()).intersectsRect(seenArea());
        firstSeen += seen;
        if (zoomedIn) {
            EXPECT_FALSE(seen) << seed;
        }
    }
    // Near the fit zoom the first item may lie anywhere, most often where the player looks.
    if (!zoomedIn) {
        // One sighting in forty seeds is enough. The test does not fix how often the first item is
        // in view.
        EXPECT_GT(firstSeen, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, EventGamePlacementTest,
                         ::testing::Values(ZoomCase{"fit", 0}, ZoomCase{"near_fit", 0.15f}, ZoomCase{"zoomed_in", 0.5f}),
                         [](const ::testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

TEST_F(EventGameTest, ATinyCrowdedOrBlockedPictureReturnsWithFewerItems) {
    struct Case {
        const char* name;
        float width, height;
        int most;
    };
    // Under two grid lines there is no cell; in 500 x 500 every two cells are too close.
    const Case cases[] = {{"narrow", 150, 2500, 0}, {"flat", 1500, 199, 0}, {"crowded", 500, 500, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten seeds for each size, because a bad limit might show with some draws and not with
        // others. Every round builds a new scene and a new controller.
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            engine::Random::seed(seed);
            EventGameController* controller = makeController(makeScene(c.width, c.height));
            ASSERT_NE(controller, nullptr);
            // The limit is a maximum. A controller is still created when nothing fits, so a small
            // picture costs items but not the event game.
            EXPECT_LE(controller->getItemCount(), c.most);
            EXPECT_EQ(controller->getItems().size(), static_cast<size_t>(controller->getItemCount()));
            if (controller->getItemCount() == 0) {
                EXPECT_FALSE(controller->findItemAt({375, 800}));
            }
        }
    }
    // Hearts that cover the whole picture leave no cell at all.
    engine::Scene* scene = makeScene();
    // With its anchor at the corner the widget spans from -2000 to 3000 on both axes, far beyond
    // the screen. Every cell then touches an area to avoid, and the search for a place has to end
    // without one.
    _hearts->setContentSize({5000, 5000});
    _hearts->setAnchorPoint({0, 0});
    _hearts->setPosition(-2000, -2000);
    EventGameController* controller = makeController(scene);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->getItemCount(), 0);
    EXPECT_TRUE(controller->getItems().empty());
    EXPECT_FALSE(controller->findItemAt({375, 800}));
}

// --- taps and finds -------------------------------------------------------------------------

TEST_F(EventGameTest, TheFirstItemPlacedWinsATapInsideTwoHitBoxes) {
    engine::Random::seed(3);
    EventGameController* controller = controllerAtZoom(0);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(resetUntil(controller, 3));
    // The references keep both sprites usable after the controller has dropped them from its list.
    engine::RefPtr<engine::Sprite> first = controller->getItems()[0];
    engine::RefPtr<engine::Sprite> second = controller->getItems()[1];
    // The second item is moved 30 units beside the first, and the tap falls halfway at 15, inside
    // both hit boxes. Which one is found then depends on their order alone.
    second->setPosition(first->getPosition() + Vec2(30, 0));
    const Vec2 between = first->getParent()->convertToWorldSpace(first->getPosition() + Vec2(15, 0));

    EXPECT_FALSE(controller->findItemAt(_picture->getContentSprite()->convertToWorldSpace({5, 5}))) << "off every item";
    EXPECT_EQ(controller->getFoundCount(), 0);
    ASSERT_TRUE(controller->findItemAt(between));
    EXPECT_EQ(controller->getFoundCount(), 1);
    ASSERT_EQ(controller->getItems().size(), 2u);
    // A find removes the entry at the same index from both lists, so the second item moves up to
    // index 0 with its own flag.
    EXPECT_EQ(controller->getItems()[0], second);
    EXPECT_EQ(controller->getColorFillFlags().size(), 2u);
    // The item count is the stage's total and does not fall with a find; getFoundCount() and the
    // list's length show the progress.
    EXPECT_EQ(controller->getItemCount(), 3) << "the stage still had three";
    EXPECT_EQ(first->getParent(), director()->getRunningScene()) << "it flies on the scene";
    // The same point again: the first item has left the list, so it no longer covers the second.
    ASSERT_TRUE(controller->findItemAt(between));
    EXPECT_EQ(controller->getFoundCount(), 2);
}

TEST_F(EventGameTest, EachFindVibratesWhenAllowedSoundsAndLandsCountingInTheButtonUntilTheCheckMark) {
    engine::Random::seed(11);
    EventGameController* controller = controllerAtZoom(0);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(resetUntil(controller, 3));
    EventItemButton* button = controller->getButton();
    // No callback is given, which the intro accepts. The two seconds let it finish, so the button
    // is showing before the first find.
    controller->runEnterAnimation(nullptr);
    tick(2.0f);

    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Vibration is switched off for the second find only. That one must still play its sound
        // and be counted.
        Settings::set(Settings::kVibrateOn, k != 2);
        const int vibrated = vibrations();
        const int correct = playCount(Sounds::kSfxGameCorrect);
        const int footer = playCount(Sounds::kSfxGameCorrectFooter);
        // Read before the find, because the flag leaves the list together with the item. Index 0
        // is right in every round, as the remaining items move up.
        const bool colorFill = controller->getColorFillFlags()[0];
        engine::RefPtr<engine::Sprite> item = controller->getItems()[0];
        // The item moves from the zoomed picture to the scene, so its scale has to be adapted.
        // Comparing the boxes in world coordinates shows whether the change is invisible to the
        // player.
        const Rect before = worldBox(item.get());
        ASSERT_TRUE(controller->findItemAt(itemOnScreen(controller, 0)));
        EXPECT_EQ(vibrations(), vibrated + (k != 2 ? 1 : 0));
        EXPECT_EQ(playCount(Sounds::kSfxGameCorrect), correct + 1);
        EXPECT_NEAR(worldBox(item.get()).size.width, before.size.width, 0.5f) << "the same size on screen";
        if (colorFill) {
            bool clip = false, particles = false;
            for (engine::Node* child : item->getChildren()) {
                clip |= dynamic_cast<engine::ClippingNode*>(child) != nullptr;
                particles |= dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
            }
            EXPECT_TRUE(clip && particles) << "it colours in";
        }
        // The landing falls between 0.9 s and 1.2 s after the tap. Number, footer sound and the
        // dog's reaction come with the landing, not with the tap.
        tick(0.9f);
        EXPECT_EQ(button->getCountLabel()->getString(), std::to_string(k - 1)) << "not there yet";
        EXPECT_EQ(playCount(Sounds::kSfxGameCorrectFooter), footer);
        tick(0.3f);
        EXPECT_EQ(button->getCountLabel()->getString(), std::to_string(k));
        EXPECT_EQ(playCount(Sounds::kSfxGameCorrectFooter), footer + 1);
        EXPECT_EQ(playing(_dog.get()), Daisy::animationName(Daisy::kAnimEventCollect));
        // The check mark belongs to the last item of the stage, so the button has to compare its
        // count with the stage's total.
        EXPECT_EQ(button->getDoneMark() != nullptr, k == 3);
        tick(0.1f);
        EXPECT_EQ(item->getParent(), nullptr) << "the flight removed it";
    }
    // The mark is created at the last landing, and it takes a little longer until it has replaced
    // the number.
    tick(0.6f);
    ASSERT_NE(button->getDoneMark(), nullptr);
    EXPECT_TRUE(button->getDoneMark()->isVisible());
    EXPECT_FALSE(button->getCountLabel()->isVisible());
    EXPECT_EQ(controller->getFoundCount(), 3);
    EXPECT_FALSE(controller->findItemAt({375, 800})) << "no items left";
}

// --- intro, tips, stages --------------------------------------------------------------------

TEST_F(EventGameTest, TheIntroCallsBackOnceAtItsEndThenTheButtonPopsInAndTheTipsShow) {
    engine::Random::seed(5);
    engine::Scene* scene = makeScene();
    EventGameController* controller = makeController(scene);
    ASSERT_NE(controller, nullptr);
    int calls = 0;
    const int shown = playCount(Sounds::kSfxMedalShow);
    controller->runEnterAnimation([&] { ++calls; });
    EXPECT_EQ(playCount(Sounds::kSfxMedalShow), shown + 1);
    // The callback has to come between 0.90 s and 0.94 s, and the button becomes visible with it
    // and not earlier.
    tick(0.9f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(controller->getButton()->isVisible());
    tick(0.04f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(playCount(Sounds::kSfxMedalCollect), 1);
    EXPECT_TRUE(controller->getButton()->isVisible());
    // The dog's bubble animation does not start together with the callback; it is found running
    // half a second later, while the tips are still to come.
    EXPECT_NE(playing(_dog.get()), Daisy::animationName(Daisy::kAnimEventBubble));
    tick(0.5f);
    EXPECT_EQ(playing(_dog.get()), Daisy::animationName(Daisy::kAnimEventBubble));
    EXPECT_EQ(findOfType<zkui::TextBubble>(scene), nullptr);
    // At 1.44 s there is no bubble yet, at 1.89 s there is one, which places it at the end of the
    // button's own intro.
    tick(0.45f);
    zkui::TextBubble* tips = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* bubble = dynamic_cast<zkui::TextBubble*>(child)) tips = bubble;
    ASSERT_NE(tips, nullptr) << "shown as the button's intro ends";
    EXPECT_EQ(tips->getLocalZOrder(), EventGameController::kTipsZOrder);
    EXPECT_EQ(tips->getLabel()->getString(), controller->tipsText());
    EXPECT_GT(tips->getPositionY(), worldBox(_dog.get()).getMaxY());
    // The bubble removes itself from the scene, so a reference is needed to ask for its parent
    // afterwards.
    engine::RefPtr<zkui::TextBubble> held(tips);
    // Three seconds of showing and the fade end within 3.3 s. The callback count stays at 1, so
    // nothing later in the intro calls back again.
    tick(3.3f);
    EXPECT_EQ(held->getParent(), nullptr) << "held 3 s, then faded out";
    EXPECT_EQ(calls, 1);
}

TEST_F(EventGameTest, TipsReadTheSingularTextForOneItemAndTheCountForMore) {
    engine::Random::seed(2);
    EventGameController* controller = controllerAtZoom(0);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(resetUntil(controller, 1));
    // A single item has a text of its own without a number; the texts for two and three contain
    // their count.
    EXPECT_EQ(controller->tipsText(), kavren::L_STR("EVENT_GAME_DESC_2"));
    for (int count : {2, 3}) {
        ASSERT_TRUE(resetUntil(controller, count));
        const std::string text = controller->tipsText();
        EXPECT_NE(text.find(std::to_string(count)), std::string::npos) << text;
        // No percent sign may remain, which shows that the placeholder in the string was filled
        // in.
        EXPECT_EQ(text.find('%'), std::string::npos) << text;
        EXPECT_NE(text, kavren::L_STR("EVENT_GAME_DESC_2"));
    }
    // A tap on the button shows the bubble with no time limit.
    zkui::TextBubble* bubble = controller->showTips();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getLabel()->getString(), controller->tipsText());
    // Four seconds is longer than the intro's tips stay on the screen, so a bubble that still has
    // a parent was shown without a time limit.
    tick(4.0f);
    EXPECT_NE(bubble->getParent(), nullptr);
}

TEST_F(EventGameTest, ANewStageRenewsTheItemsAndHidesTheButtonAndTheEndRemovesEverything) {
    engine::Random::seed(9);
    EventGameController* controller = controllerAtZoom(0);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(resetUntil(controller, 2));
    controller->runEnterAnimation(nullptr);
    tick(2.0f);
    // clear() takes the button off the scene and forgets it. This reference allows the checks on
    // it afterwards.
    engine::RefPtr<EventItemButton> button(controller->getButton());
    ASSERT_TRUE(controller->findItemAt(itemOnScreen(controller, 0)));
    // Index 0 is used twice, because the first find moves the other item up. The two finds
    // complete the stage and bring the check mark.
    ASSERT_TRUE(controller->findItemAt(itemOnScreen(controller, 0)));
    tick(2.0f);
    ASSERT_TRUE(button->getDoneMark() && button->getDoneMark()->isVisible());
    ASSERT_TRUE(button->isVisible());

    // A stage with an item left over.
    controller->reset();
    EXPECT_EQ(controller->getFoundCount(), 0);
    EXPECT_FALSE(button->isVisible()) << "hidden until the next intro";
    // The mark object is kept from the last stage and merely hidden, so the pointer stays valid
    // and the number can be shown in its place.
    EXPECT_FALSE(button->getDoneMark()->isVisible());
    EXPECT_EQ(button->getCountLabel()->getString(), "0");
    EXPECT_TRUE(button->getCountLabel()->isVisible());
    ASSERT_GE(controller->getItemCount(), 1);
    engine::RefPtr<engine::Sprite> left = controller->getItems()[0];
    tick(1.0f);
    // A reset alone does not bring the button back, however long one waits; runEnterAnimation()
    // has to be called for the new stage.
    EXPECT_FALSE(button->isVisible());
    controller->reset();
    EXPECT_EQ(left->getParent(), nullptr) << "an item not found counts for nothing";
    // The content's own child plus the new items: nothing from the earlier stages is left on the
    // picture.
    EXPECT_EQ(_picture->getContentSprite()->getChildrenCount(), 1u + controller->getItems().size());

    engine::RefPtr<engine::Sprite> last = controller->getItems()[0];
    // After this call the controller object still exists, so its methods must cope with an empty
    // list and a null button. A late tap simply finds nothing.
    controller->clear();
    EXPECT_EQ(controller->getButton(), nullptr);
    EXPECT_EQ(button->getParent(), nullptr);
    EXPECT_EQ(last->getParent(), nullptr);
    EXPECT_TRUE(controller->getItems().empty());
    EXPECT_FALSE(controller->findItemAt({375, 800}));
}

}  // namespace
}  // namespace event_game_test
