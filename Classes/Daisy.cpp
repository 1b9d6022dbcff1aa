/*
 * Drives the dog's skeleton from two tables, one giving each animation its way of playing, the
 * other giving each place its skeleton. One-shot plays go through playAnimation, which applies the
 * hint filter and installs a completion listener; loops go straight to the skeleton. The idle
 * cycle chains itself: a loop, a timer, a random one-shot, and its completion starts the loop
 * again. Starting another one-shot or the hint reaction cancels the pending timer first, so the
 * cycle cannot cut into it.
 */
#include "Classes/Daisy.h"

#include <array>
#include <memory>

#include "Classes/Stats.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Random.h"
#include "framework/base/Kavren.h"
#include "framework/base/Listeners.h"
#include "framework/layout/ValueReaders.h"
#include "framework/spine/SpineAnimation.h"
#include "framework/spine/ZarvickSpine.h"

namespace {

// How play() runs a row: Cycle starts the random idle cycle, Once plays and then returns to that
// cycle, Loop repeats until replaced, and Single plays once with neither the hint filter nor a
// return to idle.
enum class Kind { Cycle, Once, Loop, Single };

struct AnimationRow {
    const char* name;
    Kind kind;
};

// Indexed by Daisy::Animation.
constexpr std::array<AnimationRow, 22> kAnimations{{
    {"", Kind::Cycle},
    {"idle_normal", Kind::Once},
    {"idle_middle_up", Kind::Once},
    {"idle_think", Kind::Once},
    {"tutorial_loop", Kind::Loop},
    {"tutorial_fadeout", Kind::Single},
    {"loading_loop", Kind::Loop},
    {"logo_loop", Kind::Loop},
    {"almost_there", Kind::Loop},
    {"pause", Kind::Loop},
    {"exit_game", Kind::Loop},
    {"popup_exit_level", Kind::Loop},
    {"stage_done_loop", Kind::Loop},
    {"game_done_loop", Kind::Loop},
    {"click_left_down", Kind::Once},
    {"click_middle_down", Kind::Once},
    {"click_right_down", Kind::Once},
    {"click_surprise", Kind::Once},
    {"special_done_loop", Kind::Loop},
    {"special_game_done_loop", Kind::Loop},
    {"event_bubble", Kind::Once},
    {"event_collect", Kind::Once},
}};

// Ties a place to its layout text and skeleton; the order of the rows does not matter, as lookups
// compare values.
struct PlaceRow {
    Daisy::Place place;
    const char* text;  // "" for a place no layout names
    const char* skeleton;
};

constexpr std::array<PlaceRow, 10> kPlaces{{
    {Daisy::kPlaceLoading, "loading", "spine/dog/loading.skel"},
    {Daisy::kPlaceTutorial, "", "spine/dog/tutorial.skel"},
    {Daisy::kPlaceGame, "", "spine/dog/game_dog.skel"},
    {Daisy::kPlaceStageWin, "stageWin", "spine/dog/stage_done.skel"},
    {Daisy::kPlaceLevelWin, "levelWin", "spine/dog/game_done.skel"},
    {Daisy::kPlacePopup, "popup", "spine/dog/popup.skel"},
    {Daisy::kPlaceExitLevel, "exitLevel", "spine/dog/popup_exit_level.skel"},
    {Daisy::kPlaceLogo, "logo", "spine/dog/logo.skel"},
    {Daisy::kPlaceSpecialDone, "specialDone", "spine/dog/special_done.skel"},
    {Daisy::kPlaceSpecialRepeatPlay, "specialRepeatPlay", "spine/dog/special_repeat_done.skel"},
}};

constexpr std::array<const char*, 3> kIdlePicks{"idle_left_up", "idle_middle_up", "idle_right_up"};
constexpr const char* kHintPrefix = "click_hint_";

// Null for values outside the table, so a number cast to Animation cannot read past its end. Rows
// must stay in the enum's order.
const AnimationRow* rowOf(Daisy::Animation animation) {
    auto index = static_cast<int>(animation);
    if (index < 0 || index >= static_cast<int>(kAnimations.size())) return nullptr;
    return &kAnimations[static_cast<size_t>(index)];
}

}  // namespace

Daisy::Place Daisy::placeFromString(const std::string& text) {
    for (const PlaceRow& row : kPlaces)
        if (*row.text && text == row.text) return row.place;
    return kPlaceGame;
}

std::string Daisy::skeletonFile(Place place) {
    for (const PlaceRow& row : kPlaces)
        if (row.place == place) return row.skeleton;
    return {};
}

std::string Daisy::animationName(Animation animation) {
    const AnimationRow* row = rowOf(animation);
    return row ? row->name : "";
}

bool Daisy::init(Place place) {
    if (!Node::init()) return false;
    std::string skeleton = skeletonFile(place);
    // A place without a row has no skeleton, and creation fails.
    if (skeleton.empty()) return false;
    _place = place;
    _skeleton = kavren::make<kavren::SpineAnimation>(this, skeleton, std::string(kAtlas));
    if (!_skeleton) return false;
    if (place == kPlaceStageWin) _skeleton->setAnimation(kTrack, "stage_done_start", false);
    // Touches are registered for the level dog alone, which is why dogs elsewhere never react to
    // taps.
    if (place == kPlaceGame) kavren::registerTouchEvents(this);
    return true;
}

void Daisy::play(Animation animation) {
    const AnimationRow* row = rowOf(animation);
    if (!row) return;
    switch (row->kind) {
        case Kind::Cycle: playRandomIdleAnimation(); break;
        case Kind::Once: playInGameAnimation(row->name); break;
        case Kind::Loop: setLoop(row->name); break;
        case Kind::Single:
            if (_skeleton) _skeleton->setAnimation(kTrack, row->name, false);
            break;
    }
}

void Daisy::play(Animation animation, float delay) {
    // Dropping the pending action by its tag makes the newest request win; without this both would
    // play in turn.
    stopActionByTag(kDelayedPlayTag);
    auto* delayed = engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create([this, animation] { play(animation); })});
    delayed->setTag(kDelayedPlayTag);
    runAction(delayed);
}

void Daisy::playRandomIdleAnimation() {
    setLoop("idle_normal");
    // Scales the random draw to a wait of 3 to 10 s: a draw of 2147483648, half the divisor, gives
    // 6.5 s.
    const double delay = 3.0 + 7.0 * static_cast<double>(engine::Random::next()) / 4294967296.0;
    const int pick = engine::randomInt(0, 2);
    scheduleOnce([this, pick](float) { playInGameAnimation(kIdlePicks[static_cast<size_t>(pick)]); },
                 static_cast<float>(delay), kIdleRandomKey);
}

void Daisy::playInGameAnimation(const std::string& name) {
    // Cancels a waiting idle pick, which would otherwise replace this animation midway. The timer
    // is cancelled even if the hint filter then drops the play.
    unschedule(kIdleRandomKey);
    playAnimation(name, [this] { playRandomIdleAnimation(); });
}

void Daisy::playAnimation(const std::string& name, std::function<void()> onComplete) {
    // During the hint reaction a name such as "click_dog" returns here, and its onComplete never
    // runs.
    if (_hintReaction && name.rfind(kHintPrefix, 0) != 0) return;
    if (!_skeleton || !_skeleton->getSkeleton()) return;
    engine::spine::TrackEntry* entry = _skeleton->setAnimation(kTrack, name, false);
    // Blends from the previous animation over half a second rather than jumping.
    if (entry) entry->setMixDuration(kMixSeconds);
    // Serial 0 is never given out: a name the skeleton lacks completes nothing.
    const uint64_t serial = entry ? entry->getSerial() : 0;
    // Each play replaces the listener, so the callback of an interrupted play is lost. Loops leave
    // the old listener in place; comparing serials keeps their completions from firing it.
    _skeleton->getSkeleton()->setCompleteListener(
        [serial, onComplete = std::move(onComplete)](engine::spine::TrackEntry* done) {
            if (done && serial != 0 && done->getSerial() == serial && onComplete) onComplete();
        });
}

void Daisy::playClickHintAnimation() {
    unschedule(kIdleRandomKey);
    // Set before the play, so that other one-shots are already held off while the start animation
    // runs.
    _hintReaction = true;
    playAnimation("click_hint_start", [this] { setLoop("click_hint_loop"); });
}

void Daisy::stopClickHintAnimation() {
    if (!_hintReaction) return;
    // The flag stays set until the end animation completes, so ordinary one-shots are still
    // dropped while it plays. Clearing it comes before restarting the idle cycle, whose later
    // picks would otherwise be filtered out.
    playAnimation("click_hint_end", [this] {
        _hintReaction = false;
        playRandomIdleAnimation();
    });
}

// Pauses both the animation node and the skeleton inside it; resumeAnimation undoes both. The
// dog's own timers and actions are not touched here.
void Daisy::pauseAnimation() {
    if (!_skeleton) return;
    _skeleton->pause();
    if (_skeleton->getSkeleton()) _skeleton->getSkeleton()->pause();
}

void Daisy::resumeAnimation() {
    if (!_skeleton) return;
    _skeleton->resume();
    if (_skeleton->getSkeleton()) _skeleton->getSkeleton()->resume();
}

bool Daisy::canClickDog(const engine::Vec2& worldPoint) const {
    // Transforming the area to world space makes it follow the dog's position and scale. Locally
    // it spans x from -82 to 68 and y from -132 to 40.
    return getNodeToWorldTransform().applyToRect(kTapArea).containsPoint(worldPoint);
}

bool Daisy::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_canClick || !touch || !canClickDog(touch->getLocation())) return false;
    // Locked before the animation starts; the action below unlocks it. The lock and the event
    // apply even when the hint filter drops "click_dog".
    _canClick = false;
    runAction(engine::Sequence::create({engine::DelayTime::create(kTapLockSeconds),
                                        engine::CallFunc::create([this] { _canClick = true; })}));
    playInGameAnimation("click_dog");
    Stats::onEvent("Click_dog");
    return true;
}

void Daisy::setLoop(const std::string& name) {
    if (_skeleton) _skeleton->setAnimation(kTrack, name, true);
}

engine::Node* Daisy::buildElement(kavren::NodeMaker&, engine::Node*, const nlohmann::json& element) {
    // An absent or unknown "place" yields the level dog, which also answers taps.
    auto* dog = kavren::create<Daisy>(placeFromString(kavren::getString(element, "place")));
    if (!dog) return nullptr;
    const std::string animation = kavren::getString(element, "animation");
    if (animation == "idle") dog->play(kAnimIdle);
    else if (animation == "levelWinLoop") dog->play(kAnimGameDoneLoop);
    else if (animation == "specialDone") dog->play(kAnimSpecialDoneLoop);
    return dog;
}
