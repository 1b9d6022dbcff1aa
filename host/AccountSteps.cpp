/*
 * Carries out the "signin" script step and holds the other device's copy that the built-in script
 * merges. parseAccountStep checks the provider and leaves it in the step; performAccountStep then
 * answers for the Java side, starts the store's sign-in, waits in real time until account and sync
 * have settled, and writes one outcome line. The cloudCopy functions build their JSON from the
 * same constants that the outcome line reads back, so the printed line shows whether the merge
 * took them over.
 */
#include "host/AccountSteps.h"

#include <chrono>
#include <thread>

#include "Classes/AccountStore.h"
#include "Classes/HomeScene.h"
#include "Classes/UserData.h"
#include "Classes/ZindlePlayButton.h"
#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/platform/JavaCalls.h"
#include "engine/scene/Transition.h"
#include "host/RealTimeWait.h"
#include "host/Script.h"
#include "natives/NativeCallbacks.h"

namespace host {

namespace {

// The other device's challenge and special puzzle.
constexpr int kCloudChallenge = 12;
// The comment lines of cloudCopyScriptText spell out 12, 7 and 30 as plain text, so a change to
// these constants must be made there too.
constexpr int kCloudSpecialPuzzle = 7;
constexpr int kCloudLevel = 30;

// The Java side's sign-in method of the provider answers a frame later with an identity of its
// own, as the phone's account module does after its sign-in page.
void answerSignIn(const std::string& provider) {
    const std::string method = provider == "google" ? "signInGoogle" : "signInFacebook";
    // Both lambdas hold the provider by copy, because they run after this function has returned.
    engine::JavaCalls::setHandler(melvo::kMelvoClass, method, [provider](const std::vector<engine::JavaValue>&) {
        engine::Director::getInstance()->runOnMainThread([provider] {
            if (provider == "google")
                melvo::natives::onGoogleSignInRsp("", "host-google-id-token", "", "");
            else
                melvo::natives::onFacebookSignInRsp("host-facebook-user", "host-facebook-token", "Host Player", "");
        });
        return engine::JavaValue();
    });
}

std::string homeButtonText() {
    // Another running scene, or none, makes the cast null; the step then reports that in its
    // outcome line instead of failing.
    auto* home = dynamic_cast<HomeScene*>(engine::Director::getInstance()->getRunningScene());
    if (!home) return "(home not running)";
    ZindlePlayButton* play = home->getPlayButton();
    return play ? play->getText() : "(no play button)";
}

}  // namespace

std::string cloudCopyScriptText() {
    return "# A player on level 1 signs in with Google while the API stand-in holds the account's copy from\n"
           "# another device (level 30, cards of challenge 12, special puzzle 7 done): the Java side answers,\n"
           "# the stand-in binds the account, the game merges the copy and home shows the server's level.\n"
           "signin google\n"
           "wait 1\n"
           "snapshot cloudcopy/home.svg\n";
}

nlohmann::json cloudCopyPayload() {
    // "cards" is JSON written as text inside the JSON, hence the dump():
    // {"12":[{"idx":0,"p":3},{"idx":1,"p":2}]}. The two idx values are the cards that
    // performAccountStep prints.
    return {{"lv", kCloudLevel},
            {"coins", 900},
            {"cards", nlohmann::json{{std::to_string(kCloudChallenge), {{{"idx", 0}, {"p", 3}}, {{"idx", 1}, {"p", 2}}}}}.dump()}};
}

nlohmann::json cloudCopyAchievements() {
    // The collection id is 12 * 1000 + 3 = 12003. Both groups have the "t" and "l" shape that
    // ApiServer::mergeAchievements accepts; it skips groups of another shape.
    return nlohmann::json::array({{{"t", "collection"}, {"l", {{{"id", kCloudChallenge * 1000 + 3}, {"date", 400}}}}},
                                  {{"t", "special"}, {"l", {{{"id", kCloudSpecialPuzzle}, {"date", 300}}}}}});
}

bool isAccountStep(const std::string& verb) { return verb == "signin"; }

std::string parseAccountStep(ScriptStep& step, const std::string& rest) {
    // The whole rest of the line must match, so a missing provider or a trailing word is refused.
    // performAccountStep relies on this: it takes whatever is not "google" as Facebook.
    if (rest != "google" && rest != "facebook") return "signin takes a provider, google or facebook, like signin google";
    step.path = rest;
    return "";
}

bool performAccountStep(const ScriptStep& step, std::string& outcome, std::string& error) {
    AccountStore* store = AccountStore::shared();
    UserData* user = UserData::shared();
    // Read before the sign-in starts, since the merge may change the level.
    const int levelBefore = user->getCurrentLevel();
    answerSignIn(step.path);
    if (step.path == "google")
        store->signInGoogle();
    else
        store->signInFaceBook();
    auto* director = engine::Director::getInstance();
    // Leaving guest state is not enough, as the sync goes on after it. Background work and queued
    // main-thread functions can each start the other, so both counts must be zero at the same
    // moment.
    auto settled = [store, director] {
        return !store->isGuest() && engine::InFlight::count() == 0 && director->pendingMainThreadFunctions() == 0;
    };
    if (!waitInRealTime(settled, std::chrono::seconds(30))) {
        error = store->isGuest() ? "the sign-in did not finish within 30 s" : "the sync did not finish within 30 s";
        return false;
    }
    // Home rebuilds for the account in a later frame.
    playFrames(0.5f);
    // Levels are printed from 1, so a stored level of 0 reads as 1.
    outcome = step.path + ": account " + std::to_string(store->getAccountId()) + " signed in; level " +
              std::to_string(levelBefore + 1) + " -> " + std::to_string(user->getCurrentLevel() + 1) +
              "; challenge " + std::to_string(kCloudChallenge) + " cards " +
              std::to_string(user->getChallengeProgress(kCloudChallenge, 0)) + "+" +
              std::to_string(user->getChallengeProgress(kCloudChallenge, 1)) + " pieces; special puzzle " +
              std::to_string(kCloudSpecialPuzzle) + (user->isSpecialCompleted(kCloudSpecialPuzzle) ? " done" : " not done") +
              "; home reads " + homeButtonText();
    return true;
}

}  // namespace host
