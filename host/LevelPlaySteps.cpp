/*
 * Plays a level by sending touches to the engine's event dispatcher and then reading the game's
 * own data to see what they did. A single step is parsed into a ScriptStep by parseLevelPlayStep
 * and carried out by performLevelPlayStep, which returns false with an error or true with an
 * outcome text. The plans, tutorial and clearlevel, touch nothing themselves: nextPlannedMove
 * looks at the running scene and gives back one script line at a time, and the caller is to run
 * that line before it asks again. What a plan must remember between calls is held in LevelPlan.
 */
#include "host/LevelPlaySteps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Daisy.h"
#include "Classes/EventGameController.h"
#include "Classes/GameData.h"
#include "Classes/GameFooter.h"
#include "Classes/GameProps.h"
#include "Classes/GameScene.h"
#include "Classes/GameTutorial.h"
#include "Classes/HintButton.h"
#include "Classes/PictureWidget.h"
#include "Classes/Settings.h"
#include "Classes/SpecialGameData.h"
#include "Classes/SpecialGameScene.h"
#include "Classes/SpecialPictureWidget.h"
#include "Classes/StageZindleDialog.h"
#include "Classes/UserData.h"
#include "Classes/ZindleHpWidget.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "framework/widget/FlatButton.h"
#include "framework/widget/ShallowTouches.h"
#include "Melvo/Classes/zkui/data/PropStore.h"
#include "host/AdStandIn.h"

namespace host {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDragStep = 30;
// Distance between the points that the miss steps try, and also the extra room performMiss keeps
// from the screen's sides.
constexpr float kMissGrid = 20;
// The message in parseLevelPlayStep spells these two out as 0.25 and 4, so a change here needs one
// there.
constexpr float kMinPinch = 0.25f, kMaxPinch = 4.0f;
constexpr int kMaxPinchMoves = 200;
// This limit and the next count calls of nextPlannedMove, waits included, and not touches. With
// 80, the 81st call is the one that fails.
constexpr int kMaxTutorialMoves = 80;
constexpr int kMaxLevelMoves = 400;
// A plan that only waits this long has stalled.
constexpr float kMaxIdleSeconds = 30;
// The name the stage-clear dialog gives its free-gift button.
constexpr const char* kFreeGiftButton = StageZindleDialog::kFreeButtonName;
// The level-complete dialog's names: the dialog, its next button, the blocker its timeline keeps
// until the chest is done, and the chest slider's plain claim.
constexpr const char* kWinDialogName = "WinDialog";
constexpr const char* kNextButton = "btn_next";
constexpr const char* kWinBlocker = "progressAnimSwallowTouch";
constexpr const char* kSliderClaimButton = "sliderClaimBtn";
// Game time after the level's end within which a level-complete dialog shows, when the game makes one.
constexpr float kWinDialogSeconds = 5;

std::string point(const engine::Vec2& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void touch(engine::EventTouch::EventCode code, int id, const engine::Vec2& at) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(code, id, at);
}

// Both events go out with no tick between them, and the find and miss steps read the game's
// counters straight afterwards. So they see only what the game does while it handles the touch,
// not what it does in a later frame.
void tapAt(const engine::Vec2& at) {
    touch(engine::EventTouch::EventCode::BEGAN, 0, at);
    touch(engine::EventTouch::EventCode::ENDED, 0, at);
}

// A bounding box is given in the parent's coordinates, so it is the parent's transform that takes
// it to the world; a node with no parent has its box returned as it is.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return node->getParent() ? node->getParent()->getNodeToWorldTransform().applyToRect(box) : box;
}

engine::Vec2 centreOf(const engine::Rect& r) { return engine::Vec2(r.getMidX(), r.getMidY()); }

// Visible along its whole line of parents.
bool shown(const engine::Node* node) {
    // A null node passes the loop untouched and counts as shown, which is why callers test the
    // pointer first.
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Rectangles that only touch give the empty one. For (0, 0, 100, 100) and (80, 50, 100, 100),
// given as x, y, width and height, the shared corners are (80, 50) and (100, 100), so the result
// is (80, 50, 20, 50).
engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return engine::Rect();
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The part of the picture's widget on the screen.
engine::Rect seenPicture(GameScene* scene) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return intersection(worldBox(scene->getPicture()), engine::Rect(0, 0, visible.width, visible.height));
}

// A button or the hearts drawn over the picture, which would take a touch there first.
bool underControls(GameScene* scene, const engine::Vec2& at) {
    const engine::Node* controls[] = {scene->getPauseButton(), scene->getHintButton(), scene->getHpWidget()};
    for (const engine::Node* control : controls)
        if (control && shown(control) && worldBox(control).containsPoint(at)) return true;
    return false;
}

// The level scene ready for a finger on its picture; null with `error` otherwise.
GameScene* sceneForTouches(const std::string& verb, std::string& error) {
    GameScene* scene = GameScene::getCurrent();
    if (!scene || !scene->getData() || !scene->getPicture()) {
        error = "no level scene is running (open one with play)";
        return nullptr;
    }
    // The dialog is looked for before the touch flags, so that the message names what is in the
    // way rather than only saying that touches are refused.
    if (kavren::DialogBase* dialog = topDialog()) {
        error = "the " + dialog->getDescription() + " is open over the level: " + verb + " needs the picture";
        return nullptr;
    }
    if (!scene->isTouchEnabled() || scene->getChildByName(GameScene::kShallowName)) {
        error = "the level takes no touches now (a stage is starting or ending): wait first";
        return nullptr;
    }
    return scene;
}

// No dialog over the level, and neither the scene nor its swallower refuses touches.
bool takesTouches(GameScene* scene) {
    return !topDialog() && scene->isTouchEnabled() && !scene->getChildByName(GameScene::kShallowName);
}

// The special play scene ready for a finger on its picture; null with `error` otherwise.
SpecialGameScene* specialForTouches(const std::string& verb, std::string& error) {
    SpecialGameScene* scene = SpecialGameScene::getCurrent();
    if (!scene || !scene->getPicture()) {
        error = "no special play scene is running";
        return nullptr;
    }
    if (kavren::DialogBase* dialog = topDialog()) {
        error = "the " + dialog->getDescription() + " is open over the special play: " + verb + " needs the picture";
        return nullptr;
    }
    bool swallowed = false;
    for (engine::Node* child : scene->getChildren()) swallowed |= dynamic_cast<kavren::ShallowTouches*>(child) != nullptr;
    if (!scene->isTouchEnabled() || swallowed) {
        error = "the special play takes no touches now (its end has begun or a step waits): wait first";
        return nullptr;
    }
    return scene;
}

// A button or the hearts drawn over the special picture.
bool underSpecialControls(SpecialGameScene* scene, const engine::Vec2& at) {
    const engine::Node* controls[] = {scene->getPauseButton(), scene->getHintButton(), scene->getHpWidget()};
    for (const engine::Node* control : controls)
        if (control && shown(control) && worldBox(control).containsPoint(at)) return true;
    return false;
}

engine::Rect seenSpecialPicture(SpecialGameScene* scene) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return intersection(worldBox(scene->getPicture()), engine::Rect(0, 0, visible.width, visible.height));
}

// One finger from `from` by `delta`, a move a frame.
void drag(const engine::Vec2& from, const engine::Vec2& delta) {
    // Rounding up keeps each move within kDragStep, and the minimum of one sends a move even for a
    // zero delta: a length of 100 gives 100 / 30 = 3.33, so 4 moves of 25.
    const int moves = std::max(1, static_cast<int>(std::ceil(delta.length() / kDragStep)));
    touch(engine::EventTouch::EventCode::BEGAN, 0, from);
    engine::Vec2 at = from;
    for (int i = 1; i <= moves; ++i) {
        // Each place is worked out from the start instead of added to the last one, so rounding
        // does not build up and the last move, at the factor 1, ends on the full delta.
        at = from + delta * (static_cast<float>(i) / static_cast<float>(moves));
        touch(engine::EventTouch::EventCode::MOVED, 0, at);
        engine::Director::getInstance()->tick(kFrame);
    }
    touch(engine::EventTouch::EventCode::ENDED, 0, at);
}

// Where a tap on `item` lands: its centre, after one drag of the picture from the middle of the
// seen area when `seen` rejects it; false (with the error) when it stays out of sight.
bool aimAt(engine::Node* item, const engine::Rect& seenArea, const std::function<bool(const engine::Vec2&)>& seen,
           const std::string& what, engine::Vec2& at, bool& dragged, std::string& error) {
    at = centreOf(worldBox(item));
    dragged = false;
    if (seen(at)) return true;
    const engine::Vec2 middle = centreOf(seenArea);
    // The drag is the way the item has to go to reach the middle: with the item at (900, 300) and
    // the middle at (400, 500) the finger moves by (-500, 200).
    drag(middle, middle - at);
    dragged = true;
    // The item is measured again rather than assumed to be in the middle, since the picture need
    // not have followed the whole drag.
    at = centreOf(worldBox(item));
    if (seen(at)) return true;
    error = what + " stays out of sight at " + point(at) + " after a drag";
    return false;
}

bool performSpecialFind(std::string& outcome, std::string& error) {
    SpecialGameScene* scene = specialForTouches("find", error);
    if (!scene) return false;
    SpecialGameData* data = scene->getData();
    SpecialPictureWidget* picture = scene->getPicture();
    SpecialPictureTreasureItem* item = nullptr;
    // The lowest tag wins, whatever order the picture lists its items in, so the clues are found
    // in the order of their numbers.
    for (SpecialPictureTreasureItem* candidate : picture->getTreasures())
        if (!item || candidate->getTag() < item->getTag()) item = candidate;
    if (!item) {
        error = "no clue is left to find";
        return false;
    }
    // Kept as a number so that nothing below has to read the item once the tap has been sent.
    const int position = item->getTag();
    // The seen area is worked out afresh at each call, as aimAt asks again after its drag has
    // moved the picture.
    auto seen = [&](const engine::Vec2& p) {
        return seenSpecialPicture(scene).containsPoint(p) && !underSpecialControls(scene, p);
    };
    engine::Vec2 at;
    bool dragged = false;
    if (!aimAt(item, seenSpecialPicture(scene), seen, "clue " + std::to_string(position), at, dragged, error))
        return false;
    // The count before and after the tap is the proof of a find; a tap that changes nothing is an
    // error here, not an outcome.
    const int before = data->getFoundCount();
    tapAt(at);
    if (data->getFoundCount() == before) {
        error = "the tap on clue " + std::to_string(position) + " at " + point(at) + " found nothing";
        return false;
    }
    outcome = "clue " + std::to_string(position) + " found at " + point(at) + (dragged ? " after a drag" : "") + ", " +
              std::to_string(data->getTotalCount() - data->getFoundCount()) + " left";
    if (data->isDone()) outcome += ": the puzzle is done";
    return true;
}

bool performSpecialMiss(std::string& outcome, std::string& error) {
    SpecialGameScene* scene = specialForTouches("miss", error);
    if (!scene) return false;
    SpecialGameData* data = scene->getData();
    SpecialPictureWidget* picture = scene->getPicture();
    const engine::Rect area = intersection(seenSpecialPicture(scene), picture->getContentBoundingBox());
    std::vector<engine::Vec2> spots;
    // Points lie in the centres of cells 20 wide: an area from 0 to 100 gives 10, 30, 50, 70 and
    // 90. An empty area gives no points, and the search then ends in the error below.
    for (float x = area.getMinX() + kMissGrid / 2; x < area.getMaxX(); x += kMissGrid)
        for (float y = area.getMinY() + kMissGrid / 2; y < area.getMaxY(); y += kMissGrid) spots.emplace_back(x, y);
    const engine::Vec2 middle = centreOf(area);
    // Stable sorting keeps points at equal distance in the order they were made, so the same
    // picture in the same place gives the same spot each time.
    std::stable_sort(spots.begin(), spots.end(), [&](const engine::Vec2& a, const engine::Vec2& b) {
        return (a - middle).length() < (b - middle).length();
    });
    auto it = std::find_if(spots.begin(), spots.end(), [&](const engine::Vec2& p) {
        return !picture->findTreasureAt(p) && !underSpecialControls(scene, p);
    });
    if (it == spots.end()) {
        error = "no spot of the picture lies off every clue and button";
        return false;
    }
    // Unlike in a find, a tap without effect is no error: the outcome tells whether a heart went.
    const int hearts = data->getHearts();
    tapAt(*it);
    if (data->getHearts() < hearts)
        outcome = "wrong tap at " + point(*it) + ", " + std::to_string(data->getHearts()) +
                  (data->getHearts() == 1 ? " heart left" : " hearts left") + (data->getHearts() == 0 ? ": the last one" : "");
    else
        outcome = "tap at " + point(*it) + " cost nothing";
    return true;
}

bool performFind(std::string& outcome, std::string& error) {
    // A running special play takes the step before the normal level is looked at, because the two
    // keep separate scenes and data.
    if (SpecialGameScene::getCurrent()) return performSpecialFind(outcome, error);
    GameScene* scene = sceneForTouches("find", error);
    if (!scene) return false;
    GameData* data = scene->getData();
    PictureWidget* picture = scene->getPicture();
    const int stage = data->getStage() + 1;
    if (data->getCurrentGoals().empty()) {
        error = "no goal is left in stage " + std::to_string(stage);
        return false;
    }
    // The first goal of the list is taken, and its item is the child of the picture's content
    // whose tag equals the goal's id.
    const int id = data->getCurrentGoals().front().id;
    engine::Node* item = picture->getContentSprite() ? picture->getContentSprite()->getChildByTag(id) : nullptr;
    if (!item) {
        error = "goal " + std::to_string(id) + " has no item on the picture";
        return false;
    }
    auto seen = [&](const engine::Vec2& p) { return seenPicture(scene).containsPoint(p) && !underControls(scene, p); };
    engine::Vec2 at;
    bool dragged = false;
    if (!aimAt(item, seenPicture(scene), seen, "goal " + std::to_string(id), at, dragged, error)) return false;
    // Read before the tap, which may end the tutorial, so the message tells who had the touch when
    // it was sent.
    const bool tutorial = scene->getTutorial() != nullptr;
    const int before = data->getFoundCountInStage();
    tapAt(at);
    if (data->getFoundCountInStage() == before) {
        error = "the tap on goal " + std::to_string(id) + " at " + point(at) + " found nothing" +
                (tutorial ? " (the tutorial took it)" : "");
        return false;
    }
    const int left = data->getTotalCountInStage() - data->getFoundCountInStage();
    outcome = "goal " + std::to_string(id) + " found at " + point(at) + (dragged ? " after a drag" : "") + ", " +
              std::to_string(left) + " left in stage " + std::to_string(stage);
    // The level's end is asked first, since the last stage of a level may count as done as well.
    if (data->isGameDone()) outcome += ": the level is done";
    else if (data->isStageDone()) outcome += ": the stage is done";
    return true;
}

bool performEventItem(std::string& outcome, std::string& error) {
    GameScene* scene = sceneForTouches("eventitem", error);
    if (!scene) return false;
    EventGameController* game = scene->getEventController();
    const int stage = scene->getData()->getStage() + 1;
    if (!game) {
        error = "no event game runs in this level (no mini event runs, or it is the tutorial level)";
        return false;
    }
    if (game->getItems().empty()) {
        error = "no event item is left in stage " + std::to_string(stage);
        return false;
    }
    auto seen = [&](const engine::Vec2& p) { return seenPicture(scene).containsPoint(p) && !underControls(scene, p); };
    engine::Vec2 at;
    bool dragged = false;
    if (!aimAt(game->getItems().front().get(), seenPicture(scene), seen, "the event item", at, dragged, error))
        return false;
    const int before = game->getFoundCount();
    tapAt(at);
    if (game->getFoundCount() == before) {
        error = "the tap on the event item at " + point(at) + " found nothing";
        return false;
    }
    outcome = "event item found at " + point(at) + (dragged ? " after a drag" : "") + ", " +
              std::to_string(game->getFoundCount()) + " of " + std::to_string(game->getItemCount()) +
              " found in stage " + std::to_string(stage);
    return true;
}

bool performMiss(std::string& outcome, std::string& error) {
    if (SpecialGameScene::getCurrent()) return performSpecialMiss(outcome, error);
    GameScene* scene = sceneForTouches("miss", error);
    if (!scene) return false;
    GameData* data = scene->getData();
    PictureWidget* picture = scene->getPicture();
    const Daisy* dog = scene->getFooter() ? scene->getFooter()->getDaisy() : nullptr;
    const engine::Rect area = intersection(seenPicture(scene), picture->getContentBoundingBox());
    // Grid points of the picture, nearest to its middle first.
    std::vector<engine::Vec2> spots;
    for (float x = area.getMinX() + kMissGrid / 2; x < area.getMaxX(); x += kMissGrid)
        for (float y = area.getMinY() + kMissGrid / 2; y < area.getMaxY(); y += kMissGrid) spots.emplace_back(x, y);
    const engine::Vec2 middle = centreOf(area);
    std::stable_sort(spots.begin(), spots.end(), [&](const engine::Vec2& a, const engine::Vec2& b) {
        return (a - middle).length() < (b - middle).length();
    });
    // One grid cell is added to the scene's own margin, and the spot must keep this distance from
    // both the left and the right side of the screen; the top and bottom have no such margin.
    const float edge = GameScene::kEdgeMargin + kMissGrid;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    auto it = std::find_if(spots.begin(), spots.end(), [&](const engine::Vec2& p) {
        return p.x >= edge && width - p.x >= edge && !picture->findCurrentGoalAt(p) && !(dog && dog->canClickDog(p)) &&
               !underControls(scene, p);
    });
    if (it == spots.end()) {
        error = "no spot of the picture lies off every goal, edge, button and the dog";
        return false;
    }
    GameTutorial* tutorial = scene->getTutorial();
    // The step and the hearts are read before the tap, because the tap may change both.
    const int step = tutorial ? tutorial->getStep() : 0;
    const int hearts = data->getHp();
    tapAt(*it);
    if (tutorial) {
        outcome = "touch at " + point(*it) + " for the tutorial at its step " + std::to_string(step);
    } else if (data->getHp() < hearts) {
        outcome = "wrong tap at " + point(*it) + ", " + std::to_string(data->getHp()) +
                  (data->getHp() == 1 ? " heart left" : " hearts left") +
                  (data->getHp() == 0 ? ": the last one" : "");
    } else {
        outcome = "tap at " + point(*it) + " cost nothing";
    }
    return true;
}

bool performPinch(float factor, std::string& outcome, std::string& error) {
    GameScene* scene = sceneForTouches("pinch", error);
    if (!scene) return false;
    PictureWidget* picture = scene->getPicture();
    engine::Sprite* content = picture->getContentSprite();
    if (!content) {
        error = "the picture has no content to zoom";
        return false;
    }
    const float start = content->getScale();
    // The target is relative to the present scale, so two pinches of 1.5 in a row aim at 2.25
    // times the first scale.
    const float target = start * factor;
    // The lower finger stays; the upper one moves, so each move's distance ratio is known.
    const engine::Vec2 middle = centreOf(seenPicture(scene));
    // Zooming in starts with the fingers 120 apart and spreads them; zooming out starts at 480,
    // which leaves room to bring them together.
    const float half = factor >= 1 ? 60.0f : 240.0f;
    const engine::Vec2 lower = middle - engine::Vec2(0, half);
    engine::Vec2 upper = middle + engine::Vec2(0, half);
    touch(engine::EventTouch::EventCode::BEGAN, 0, lower);
    touch(engine::EventTouch::EventCode::BEGAN, 1, upper);
    bool bounded = false;
    for (int i = 0; i < kMaxPinchMoves; ++i) {
        // Each move corrects from the scale really reached. For a factor of 1.5 from scale 1, r is
        // cut to 0.3 twice and is then 0.27, so with the scene zooming by half of that the scale
        // goes 1.15, 1.32, 1.5, and the fourth round stops at r = 0.
        const float now = content->getScale();
        // The scene zooms by half the distance's change: r = (wanted - 1) * 2.
        const float r = std::clamp((target / now - 1) * 2, -0.2f, 0.3f);
        if (std::fabs(r) < 0.01f) break;  // below that the scene pans: close enough
        upper = lower + engine::Vec2(0, (upper.y - lower.y) * (1 + r));
        touch(engine::EventTouch::EventCode::MOVED, 1, upper);
        engine::Director::getInstance()->tick(kFrame);
        // A scale that stays the same after a move that asked for a change means that the picture
        // is at its limit, so more moves would not help.
        if (std::fabs(content->getScale() - now) < 1e-5f) {
            bounded = true;
            break;
        }
    }
    touch(engine::EventTouch::EventCode::ENDED, 1, upper);
    touch(engine::EventTouch::EventCode::ENDED, 0, lower);
    const float end = content->getScale();
    outcome = "zoom " + number(start) + " -> " + number(end) + " (x" + number(start > 0 ? end / start : 0) + ")" +
              (bounded ? ", at its bound" : "");
    return true;
}

}  // namespace

std::string playLevelScriptText() {
    return "# The current level from its start to its end through the touch path: the level opens behind\n"
           "# the loading overlay; on fresh data it is the first level, whose tutorial is played by touches\n"
           "# (find the shown item, pinch, tap the next item, touch through the swipe and the last word).\n"
           "play\n"
           "tutorial\n"
           "# Every goal left, stage after stage, each stage-clear dialog closed by its free gift, then the\n"
           "# level end's celebration and the level-complete dialog, up to its next button (press btn_next\n"
           "# starts the next level).\n"
           "clearlevel\n";
}

// The last clearlevel meets a level that is already won: nextClearLevelMove then skips its first
// wait and follows the dialog that is still open, until it offers the next button.
std::string chestScriptText() {
    return "# Three levels won on fresh data: the third fills the level task's first cycle, so its\n"
           "# level-complete dialog opens the chest with the multiplier slider. Its plain claim pays the\n"
           "# chest's coins; then the coin display opens the shop, whose free card pays 100 coins after\n"
           "# the video.\n"
           "play\n"
           "tutorial\n"
           "clearlevel\n"
           "press btn_next\n"
           "clearlevel\n"
           "press btn_next\n"
           "clearlevel\n"
           "coins\n"
           "press sliderClaimBtn\n"
           "# The coins fly to the display, the next chest comes and the dialog offers the next level.\n"
           "wait 3\n"
           "clearlevel\n"
           "coins\n"
           "press coin_hud\n"
           "press btn_buy\n"
           "wait 3\n"
           "coins\n";
}

// The verb press belongs to this list although performLevelPlayStep does not handle it: pressPoint
// finds its point and sends no touch itself.
bool isLevelPlayStep(const std::string& verb) {
    return verb == "find" || verb == "miss" || verb == "pinch" || verb == "press" || verb == "ads" || verb == "coins" ||
           verb == "eventitem";
}

bool isLevelPlan(const std::string& verb) { return verb == "tutorial" || verb == "clearlevel"; }

// An empty string means the step is good, other text is the message. The caller must have checked
// the verb with isLevelPlayStep or isLevelPlan, because a verb that matches no test falls through
// to the last part and is read as ads.
std::string parseLevelPlayStep(ScriptStep& step, const std::string& rest) {
    const std::string& verb = step.verb;
    if (verb == "find" || verb == "miss" || verb == "coins" || verb == "eventitem" || isLevelPlan(verb))
        return rest.empty() ? "" : verb + " takes no arguments";
    if (verb == "pinch") {
        char* end = nullptr;
        const float factor = std::strtof(rest.c_str(), &end);
        // `end` must stand at the closing zero, which refuses "1.5x", and the finite test is
        // needed for "nan", which would pass both range comparisons.
        if (rest.empty() || *end != '\0' || !std::isfinite(factor) || factor < kMinPinch || factor > kMaxPinch)
            return "pinch takes one zoom factor from 0.25 to 4, like pinch 1.5 (below 1 zooms out)";
        step.factor = factor;
        return "";
    }
    if (verb == "press") {
        if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
            return "press takes one node name, like press btn_hint";
        step.path = rest;
        return "";
    }
    if (rest != "fail") return "ads takes the word fail, like ads fail";
    step.path = rest;
    return "";
}

bool pressPoint(const std::string& name, engine::Vec2& at, std::string& error) {
    engine::Node* node = nullptr;
    // The top dialog is searched before the scene, so a name used in both means the one in front.
    // A hidden match there ends in the error, without a look at the scene.
    if (kavren::DialogBase* dialog = topDialog()) node = kavren::findChildById(dialog, name);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!node && scene) node = kavren::findChildById(scene, name);
    // The special play's pause button carries no name; the level's is "btn_pause".
    if (!node && name == "btn_pause")
        if (SpecialGameScene* special = SpecialGameScene::getCurrent()) node = special->getPauseButton();
    if (!node) {
        error = "no node named " + name + " in the top dialog or the running scene";
        return false;
    }
    if (!shown(node)) {
        error = "the node " + name + " is hidden";
        return false;
    }
    at = centreOf(worldBox(node));
    return true;
}

bool performLevelPlayStep(const ScriptStep& step, std::string& outcome, std::string& error) {
    if (step.verb == "find") return performFind(outcome, error);
    if (step.verb == "eventitem") return performEventItem(outcome, error);
    if (step.verb == "miss") return performMiss(outcome, error);
    if (step.verb == "pinch") return performPinch(step.factor, outcome, error);
    if (step.verb == "coins") {
        const int coins = setUpDefaultPropStore()->get(zkui::kPropTypeCoin);
        outcome = std::to_string(coins) + (coins == 1 ? " coin" : " coins");
        return true;
    }
    if (step.verb == "ads") {
        failNextRewardedVideo();
        outcome = "the next rewarded video fails";
        return true;
    }
    error = "unknown step \"" + step.verb + "\"";
    return false;
}

namespace {

// The shown step the tutorial's counter stood at, by the name of its lesson, as left through a
// touch of the plan or by itself.
void noteTutorialStep(LevelPlan& plan) {
    // Only the steps that show something get a name. Counter 0, which nextTutorialMove sets once
    // the tutorial is gone, falls to the default and notes nothing.
    const char* name = nullptr;
    switch (plan.counter) {
        case 1: name = "find"; break;
        case 4: name = "pinch"; break;
        case 5: name = "tap"; break;
        case 6: name = "swipe"; break;
        case 7: name = "last"; break;
        default: return;  // between steps, or past the end
    }
    (plan.actedAtCounter ? plan.byTouch : plan.byItself) += std::string(" ") + name;
}

// True with a line is a move to make, true with an empty line is the plan's end with its outcome,
// and false is a failure with its error. The other move functions below follow the same contract.
bool nextTutorialMove(LevelPlan& plan, GameScene* scene, std::string& line, std::string& outcome, std::string& error) {
    GameTutorial* tutorial = scene->getTutorial();
    if (!tutorial) {
        noteTutorialStep(plan);
        // Set to 0 so that the next call, which comes here again after the wait, does not note the
        // last step twice.
        plan.counter = 0;
    }
    if (!tutorial) {
        if (!plan.sawTutorial) {
            outcome = "no tutorial runs";
        } else if (!plan.levelEndWaited) {
            // A tutorial that was seen gets one more second: this call asks for the wait, the next
            // one finds the flag set and gives the outcome.
            plan.levelEndWaited = true;
            line = "wait 1";  // the dog's jump into the footer
        } else {
            outcome = std::string("the tutorial ended, \"") + Settings::kTutorialShown + "\" " +
                      (Settings::getBool(Settings::kTutorialShown, false) ? "stored" : "not stored") +
                      "; steps left by a touch:" + (plan.byTouch.empty() ? " none" : plan.byTouch) +
                      ", by themselves:" + (plan.byItself.empty() ? " none" : plan.byItself);
        }
        return true;
    }
    if (plan.moves > kMaxTutorialMoves) {
        error = "the tutorial did not end after " + std::to_string(kMaxTutorialMoves) + " moves (at its step " +
                std::to_string(tutorial->getStep()) + ")";
        return false;
    }
    plan.sawTutorial = true;
    const int counter = tutorial->getStep();
    if (counter != plan.counter) {
        // The step shown before: left through this plan's touch, or by itself (its timers, or
        // while the level took no touches).
        noteTutorialStep(plan);
        // A new step lets what it started (moves to the middle, fades) run first.
        plan.counter = counter;
        // The mark belongs to one step, so it is cleared with the change; left set, it would make
        // the new step wait without getting its touch.
        plan.actedAtCounter = false;
        line = "wait 0.5";
        return true;
    }
    // The tutorial goes on by itself while the level takes no touches (a stage end under way).
    if (plan.actedAtCounter || !takesTouches(scene)) {
        // One touch per step: after it, the plan only waits until the counter changes. A touch
        // that did not move the tutorial on is not repeated, and the idle limit of nextPlannedMove
        // ends the plan.
        line = "wait 0.5";
        return true;
    }
    switch (counter) {
        case 1:  // find the shown item
        case 5:  // tap the item
            line = "find";
            break;
        case 4: line = "pinch 1.5"; break;
        case 6:  // the swipe: a touch skips it
        case 7:  // the last word: a touch ends it
            line = "miss";
            break;
        default: line = "wait 0.5"; return true;  // the tutorial moves on by itself
    }
    plan.actedAtCounter = true;
    return true;
}

// The named node, shown, in the top dialog or the running scene; else null.
engine::Node* shownNode(const std::string& name) {
    engine::Node* node = nullptr;
    if (kavren::DialogBase* dialog = topDialog()) node = kavren::findChildById(dialog, name);
    if (!node) node = kavren::findChildById(engine::Director::getInstance()->getRunningScene(), name);
    return node && shown(node) ? node : nullptr;
}

// After the level's end: the level-complete dialog's timeline and chest run until the chest's
// slider waits for a claim or the next button is offered. Without such a dialog the plan ends
// with the celebration.
bool nextWinDialogMove(LevelPlan& plan, const std::string& won, std::string& line, std::string& outcome) {
    kavren::DialogBase* dialog = topDialog();
    if (dialog && dialog->getDescription() == kWinDialogName) {
        // Once the dialog has been seen, its closing ends the plan at once instead of starting the
        // wait for it again.
        plan.sawWinDialog = true;
        if (shownNode(kSliderClaimButton)) {
            outcome = won + "; the level-complete dialog's chest is open, its slider offers " + kSliderClaimButton;
            return true;
        }
        engine::Node* next = kavren::findChildById(dialog, kNextButton);
        auto* button = dynamic_cast<kavren::FlatButton*>(next);
        // The next button counts as offered when it is shown, is enabled if it is a FlatButton,
        // and no blocker is found, either by id or by name among the dialog's children.
        if (next && shown(next) && (!button || button->isEnabled()) && !kavren::findChildById(dialog, kWinBlocker) &&
            !dialog->getChildByName(kWinBlocker)) {
            outcome = won + "; the level-complete dialog offers " + kNextButton;
            return true;
        }
        line = "wait 0.5";
        return true;
    }
    if (!dialog && !plan.sawWinDialog && plan.winDialogWaited < kWinDialogSeconds) {
        // Steps of 0.5 up to 5 make ten waits; after that the plan ends without a dialog.
        plan.winDialogWaited += 0.5f;
        line = "wait 0.5";
        return true;
    }
    outcome = won + (dialog ? "; the " + dialog->getDescription() + " is open" : "");
    return true;
}

bool nextClearLevelMove(LevelPlan& plan, GameScene* scene, std::string& line, std::string& outcome,
                        std::string& error) {
    if (plan.moves > kMaxLevelMoves) {
        error = "the level did not end after " + std::to_string(kMaxLevelMoves) + " moves";
        return false;
    }
    if (scene->getTutorial()) {
        error = "the tutorial runs: play it first (tutorial)";
        return false;
    }
    GameData* data = scene->getData();
    // The level's end comes before any dialog it opens.
    if (data->isGameDone()) {
        // A plan begun on a won level goes on with its level-complete dialog.
        if (plan.moves == 1) {
            plan.levelEndWaited = true;
            // Winning has already moved the stored level on, so the level won is the one before:
            // with 3 stored, counted from 0, startLevel becomes 2 and the text says "level 3 won,
            // the current level is 4". The lower bound keeps it from going below 0.
            plan.startLevel = std::max(0, plan.startLevel - 1);
        }
        if (!plan.levelEndWaited) {
            plan.levelEndWaited = true;
            line = "wait 5";  // the win timer, then the celebration
            return true;
        }
        const int now = UserData::shared()->getCurrentLevel();
        const std::string won =
            "level " + std::to_string(plan.startLevel + 1) + " won, the current level is " + std::to_string(now + 1);
        return nextWinDialogMove(plan, won, line, outcome);
    }
    if (kavren::DialogBase* dialog = topDialog()) {
        if (auto* stageClear = dynamic_cast<StageZindleDialog*>(dialog)) {
            // The gift button may be there before it can be pressed, so the plan waits until it is
            // shown and the dialog is no longer busy.
            engine::Node* free = kavren::findChildById(stageClear, kFreeGiftButton);
            line = free && shown(free) && !stageClear->isBusy() ? std::string("press ") + kFreeGiftButton : "wait 0.5";
            return true;
        }
        if (dialog->getDescription() == "FailDialog") {
            error = "the level failed: the fail dialog is open";
            return false;
        }
        line = "wait 0.5";
        return true;
    }
    // Both tests guard the find step: without a goal, or while touches are refused, it would
    // return an error.
    if (!data->getCurrentGoals().empty() && takesTouches(scene)) {
        line = "find";
        return true;
    }
    // A finished stage gets a longer wait for what follows it; otherwise the plan looks again
    // after half a second.
    line = data->isStageDone() ? "wait 3" : "wait 0.5";
    return true;
}

}  // namespace

bool nextPlannedMove(LevelPlan& plan, std::string& line, std::string& outcome, std::string& error) {
    // An empty line means the plan is over, so text left from the call before must not stay.
    line.clear();
    ++plan.moves;
    GameScene* scene = GameScene::getCurrent();
    // The level has to be read on the first call, since the win changes the stored one and the
    // outcome names the one played.
    if (plan.moves == 1) plan.startLevel = UserData::shared()->getCurrentLevel();
    if (!scene || !scene->getData()) {
        error = "no level scene is running (open one with play)";
        return false;
    }
    // A verb other than tutorial runs as clearlevel, so the caller has to check it with
    // isLevelPlan first.
    const bool ok = plan.verb == "tutorial" ? nextTutorialMove(plan, scene, line, outcome, error)
                                            : nextClearLevelMove(plan, scene, line, outcome, error);
    if (!ok || line.empty()) return ok;
    if (line.rfind("wait ", 0) != 0) {
        plan.idleSeconds = 0;
        return true;
    }
    // The 5 skips "wait ", so "wait 0.5" adds 0.5. Sixty such waits in a row reach 30 and pass,
    // and the next, at 30.5, is the stall.
    plan.idleSeconds += std::strtof(line.c_str() + 5, nullptr);
    if (plan.idleSeconds > kMaxIdleSeconds) {
        GameTutorial* tutorial = scene->getTutorial();
        error = "nothing happened for " + number(kMaxIdleSeconds) + " s of game time" +
                (tutorial ? " (the tutorial at its step " + std::to_string(tutorial->getStep()) + ")"
                          : " (stage " + std::to_string(scene->getData()->getStage() + 1) + ", " +
                                std::to_string(scene->getData()->getCurrentGoals().size()) + " goals shown)");
        return false;
    }
    return true;
}

}  // namespace host
