/*
 * Checks the live event packages and reports them as lines of text. runEventCheck listens in on
 * the analytics events while the asset manager updates, waits for the background work, then lists
 * each package with its files. describeActiveEvent asks a small event store of the host's own for
 * the active event. Neither needs a scene, but both use shared managers, and the update check
 * ticks the director.
 */
#include "host/LiveEventsCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "framework/base/GameLinks.h"
#include "framework/liveevent/BaseEventStore.h"
#include "framework/liveevent/BaseGameEvent.h"
#include "framework/liveevent/EventAssetManager.h"
#include "framework/utils/TimeUtils.h"

namespace host {

namespace {

class HostEventStore;

class HostEvent : public kavren::BaseGameEvent {
public:
    HostEvent(kavren::EventAsset* asset, kavren::BaseEventStore* store) : BaseGameEvent(asset), _store(store) {}
    kavren::BaseEventStore* getEventStore() override { return _store; }

private:
    kavren::BaseEventStore* _store;
};

// One store serves the whole run. The events it creates keep a plain pointer back to it, which
// stays valid because the static store is never replaced.
class HostEventStore : public kavren::BaseEventStore {
public:
    static HostEventStore& shared() {
        static HostEventStore store;
        return store;
    }

protected:
    kavren::BaseGameEvent* createEvent(kavren::EventAsset* asset) override { return new HostEvent(asset, this); }
};

// Frames of zero game time until no download, request or IO task is left (at most 30 s).
void waitForBackgroundWork() {
    // Work can finish on another thread and still have a function queued for the main thread, so
    // both counts must reach zero. The tick lets queued functions run without moving game time,
    // and the short sleep leaves the processor to the workers. After the deadline it returns
    // without a word, and the caller reports what is there.
    auto* director = engine::Director::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((engine::InFlight::count() > 0 || director->pendingMainThreadFunctions() > 0) &&
           std::chrono::steady_clock::now() < deadline) {
        director->tick(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

const char* stateName(unsigned state) {
    switch (state) {
        case kavren::EventAsset::kAssetStateNew: return "new";
        case kavren::EventAsset::kAssetStateDownloading: return "downloading";
        case kavren::EventAsset::kAssetStateFailed: return "failed";
        case kavren::EventAsset::kAssetStateReady: return "ready";
        case kavren::EventAsset::kAssetStateRemoved: return "removed";
    }
    return "unknown";
}

std::string timeText(int64_t seconds) {
    return seconds == 0 ? std::string("unset") : kavren::formatDate(static_cast<int32_t>(seconds), "%Y-%m-%d %H:%M");
}

}  // namespace

std::vector<std::string> runEventCheck() {
    std::vector<std::string> lines;
    // The analytics hook is replaced for the length of the check: names beginning with "EVT_" are
    // recorded, and every event is still passed on to the earlier hook, if there was one.
    auto& analytics = kavren::gameLinks().analytics;
    auto forward = analytics.onEventWithParams;
    analytics.onEventWithParams = [&lines, forward](const std::string& name, const nlohmann::json& params) {
        if (name.rfind("EVT_", 0) == 0) lines.push_back("event " + name + " " + params.dump());
        if (forward) forward(name, params);
    };
    auto* manager = kavren::EventAssetManager::shared();
    manager->checkUpdate();
    waitForBackgroundWork();
    // Must come before the return: the temporary hook refers to the local `lines`, which is gone
    // afterwards.
    analytics.onEventWithParams = forward;

    // Has to stand before the package lines are added, as an empty list means here that no event
    // was recorded.
    if (lines.empty()) lines.push_back("no EVT_* events");
    for (kavren::EventAsset* asset : manager->getAllAssets()) {
        lines.push_back("package " + std::to_string(asset->getId()) + " \"" + asset->getName() + "\" st " +
                        std::to_string(asset->getState()) + " (" + stateName(asset->getState()) + ")");
        std::vector<std::string> files;
        std::error_code ec;
        const std::string folder = asset->getPath("");
        // The error code makes a folder that is missing or cannot be opened give an empty list
        // instead of an exception; a failing step ends the walk with the files found so far.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file()) files.push_back(std::filesystem::relative(it->path(), folder).string());
        // Directory order is unspecified, so sorting keeps the output the same between runs.
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) lines.push_back("  file " + file);
    }
    if (manager->getAllAssets().empty()) lines.push_back("no packages listed");
    return lines;
}

std::vector<std::string> describeActiveEvent() {
    kavren::BaseGameEvent* event = HostEventStore::shared().getActiveEvent();
    if (!event) return {"no active event: no package is ready"};
    return {"active event " + std::to_string(event->getId()) + " \"" + event->getString("title") + "\"",
            "  starts " + timeText(event->getStartTime()) + ", ends " + timeText(event->getEndTime()),
            "  state " + std::to_string(event->getState()) + ", finished " + std::to_string(event->getFinishCount())};
}

}  // namespace host
