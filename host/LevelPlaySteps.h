#pragma once
// The script steps that play the running level scene through the real touch path (touches sent
// to the engine's dispatcher at design coordinates, as a finger would):
//   find            taps the first current goal at the centre of where the player sees it; a goal
//                   hidden behind the screen's edge or a button is first dragged to the picture's
//                   middle with one finger
//   eventitem       taps the stage's first event item where the player sees it (dragged into
//                   sight first, as find does)
//   miss            taps a spot of the picture off every current goal, off the screen's edges,
//                   off the buttons and off the dog
//   pinch FACTOR    two fingers about the picture's middle, the upper one moved apart from (or
//                   towards) the lower one until the zoom has changed by about FACTOR (or stops
//                   at its bound)
//   press NAME      taps the node named NAME of the top dialog, else of the running scene
//   ads fail        the next rewarded video fails to show (host/AdStandIn.h)
//   coins           prints the player's coin balance
//   tutorial        plays the running tutorial by touches, a step at a time, to its end: finds
//                   the shown item, pinches, taps the next item, touches through the swipe and
//                   the last word; while the level takes no touches (a stage end under way) it
//                   waits for the tutorial to go on by itself, and says at the end which lessons
//                   a touch left (nothing when no tutorial runs)
//   clearlevel      finds every goal left, stage after stage: each stage-clear dialog is closed
//                   by its free gift ("btn_free"), and the level end's celebration is waited for;
//                   then the level-complete dialog's timeline and chest run until its next button
//                   ("btn_next") is offered or the chest's slider waits ("sliderClaimBtn"). Begun
//                   on a won level, it waits for that dialog again (after a claim)
// The two last are plans: each of their moves is one of the steps above, or a wait, printed as
// its own line. Each step fails with a clear message when it cannot act (no level scene, no goal
// left, no such node, a level that failed). Main thread.
#include <string>

#include "engine/base/Types.h"
#include "host/Script.h"

namespace host {

constexpr const char* kPlayLevelScript = "playlevel";
std::string playLevelScriptText();
constexpr const char* kChestScript = "chest";
std::string chestScriptText();

bool isLevelPlayStep(const std::string& verb);
// "" when the arguments fit, else what is wrong.
std::string parseLevelPlayStep(ScriptStep& step, const std::string& rest);
// find, miss, pinch, press, ads, coins: the printed outcome; false with `error`.
bool performLevelPlayStep(const ScriptStep& step, std::string& outcome, std::string& error);
// press: the centre of the node named `name` in the top dialog, else in the running scene; false
// with `error` when there is none or it is hidden.
bool pressPoint(const std::string& name, engine::Vec2& at, std::string& error);

// Where a plan ("tutorial", "clearlevel") stands between its moves.
struct LevelPlan {
    std::string verb;
    int moves = 0;
    int counter = -1;          // the tutorial's step counter at the last move
    bool actedAtCounter = false;
    bool sawTutorial = false;
    bool levelEndWaited = false;
    bool sawWinDialog = false;
    float winDialogWaited = 0;  // game time waited after the celebration for a level-complete dialog
    int startLevel = 0;        // the player's current level when the plan began
    float idleSeconds = 0;     // waited since the last move that acted
    std::string byTouch, byItself;  // the tutorial's steps left through a touch, or by themselves
};
bool isLevelPlan(const std::string& verb);
// The plan's next move as a script line in `line`; "" once the plan is done, with `outcome`.
// False with `error` when the plan cannot go on.
bool nextPlannedMove(LevelPlan& plan, std::string& line, std::string& outcome, std::string& error);

}  // namespace host
