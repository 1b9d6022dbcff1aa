/*
 * Answers the two Java ad calls, isAdReady and showAd, and reports a shown video back through the
 * ad natives. The outcomes are queued on the main thread, not called from inside showAd, and each
 * leaves a line for takeAdNotes. A single flag, set by failNextRewardedVideo and cleared by the
 * next rewarded video shown, picks the failing path. The flag and the notes have no lock, so they
 * belong to the main thread.
 */
#include "host/AdStandIn.h"

#include <functional>
#include <variant>

#include "Classes/AdManager.h"
#include "bridge/MelvoAds.h"
#include "engine/base/Director.h"
#include "engine/platform/JavaCalls.h"
#include "natives/NativeAdCallbacks.h"

namespace host {

namespace {

bool& failNext() {
    static bool fail = false;
    return fail;
}

std::vector<std::string>& notes() {
    static std::vector<std::string> lines;
    return lines;
}

// A missing or non-int32 first argument counts as placement 0, which lies below the rewarded ones:
// not ready, and nothing is shown.
int placementOf(const std::vector<engine::JavaValue>& args) {
    if (args.empty()) return 0;
    if (const auto* i = std::get_if<int32_t>(&args[0])) return *i;
    return 0;
}

std::string videoName(int placement) {
    return "rewarded video " + std::to_string(placement) + " (" + AdManager::shared()->getUnitName(placement) + ")";
}

// The phone answers in its own time: each outcome in a later frame than the call that led to it.
void later(std::function<void()> fn) { engine::Director::getInstance()->runOnMainThread(std::move(fn)); }

void showVideo(int placement) {
    // The flag is used up when the video is asked for, not when the failure is delivered, so a
    // second video asked for before that is already watched normally.
    if (failNext()) {
        failNext() = false;
        later([placement] {
            notes().push_back(videoName(placement) + " failed to show");
            melvo::natives::onRewardAdFailed();
        });
        return;
    }
    later([placement] {
        melvo::natives::onRewardAdStarted();
        melvo::natives::onRewardAdShowing();
        // Queued from inside the first function, so completion cannot be queued before the video
        // has started. Completed comes before closed, and both arrive in the same call.
        later([placement] {
            notes().push_back(videoName(placement) + " watched to the end");
            melvo::natives::onRewardAdCompleted();
            melvo::natives::onRewardAdClosed();
        });
    });
}

}  // namespace

void installAdAnswers() {
    engine::JavaCalls::setHandler(melvo::kMelvoAdsClass, "isAdReady", [](const std::vector<engine::JavaValue>& args) {
        return engine::JavaValue(placementOf(args) >= kavren::exp::BaseAdManager::kFirstRewardedPlacement);
    });
    engine::JavaCalls::setHandler(melvo::kMelvoAdsClass, "showAd", [](const std::vector<engine::JavaValue>& args) {
        const int placement = placementOf(args);
        if (placement >= kavren::exp::BaseAdManager::kFirstRewardedPlacement) showVideo(placement);
        return engine::JavaValue();
    });
}

void failNextRewardedVideo() { failNext() = true; }

// The swap leaves the stored list empty, so a line is handed out once.
std::vector<std::string> takeAdNotes() {
    std::vector<std::string> taken;
    taken.swap(notes());
    return taken;
}

}  // namespace host
