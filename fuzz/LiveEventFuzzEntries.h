/*
 * Feeds raw fuzz bytes to the live-event and check-in readers, either straight from memory or
 * through a file in the writable folder that the production code then reads. After reading, the
 * entries push the result onward by writing records back, claiming rewards or changing event
 * values, so damage that got past the reader can still surface. Small subclasses supply the
 * configuration and the store link that the abstract managers need. Runs share the writable
 * folder, so each file-based entry overwrites its own file first. Where background work may be
 * pending, it is drained before the objects it could use are destroyed.
 */
#pragma once
// The code the live-event and check-in fuzz targets run on one input, shared with the seed-corpus
// test so that both drive exactly the same paths. Each works in the engine's writable folder
// (the fuzz mains make a temporary one) and returns whether the input was accepted.
//   fuzzEventUnpacker   a package zip unpacked into a sandbox; nothing may land outside its folder
//   fuzzActivityAnswer  an "activity" answer body read into records and written back
//   fuzzCheckInRecord   "dailyCheckInRecord" loaded, trimmed, listed and saved
//   fuzzEventAssetList  "event_cache/assets.json" read into records and written back
//   fuzzEventStates     "event_states" loaded and each entry's values read and set
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Director.h"
#include "engine/base/InFlight.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "framework/checkin/DailyCheckInManagerBase.h"
#include "framework/liveevent/BaseEventStore.h"
#include "framework/liveevent/BaseGameEvent.h"
#include "framework/liveevent/EventAssetManager.h"

namespace kavren::fuzz {

namespace live_detail {

// Both counts are tested on every pass because a finished background job can queue a main-thread
// function, and that function can start another job. The yield gives workers a chance to run
// between ticks.
inline void drain() {
    auto* director = engine::Director::getInstance();
    while (engine::InFlight::count() > 0 || director->pendingMainThreadFunctions() > 0) {
        director->tick(0);
        std::this_thread::yield();
    }
}

inline std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }

// Every path under the writable folder outside the unpacker's sandbox.
inline std::set<std::string> writableListing() {
    namespace fs = std::filesystem;
    std::set<std::string> paths;
    // With the error code, a failed step ends the walk with a shorter list instead of throwing.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(writable(), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string p = it->path().string();
        if (p.find("unpacker-sandbox") == std::string::npos) paths.insert(p);
    }
    return paths;
}

inline bool writeInput(const std::string& path, const uint8_t* data, size_t size) {
    return engine::FileUtils::getInstance()->writeDataToFile(engine::Data(data, size), path);
}

class FuzzCheckIn : public DailyCheckInManagerBase {
public:
    FuzzCheckIn() {
        // Fixed tables and a fixed VIP flag keep the configuration the same for every input.
        _rewardsConfigs = {{"common", {{{"type", 1}}}}, {"giftbox", {{{"day", 2}, {"type", 3}}}}};
        _giftBoxesConfigs = {{"0", {1}}};
        _vip = true;
    }
};

// Holds the store by plain pointer without retaining it, so the store must outlive every event.
class FuzzEvent : public BaseGameEvent {
public:
    FuzzEvent(EventAsset* asset, BaseEventStore* store) : BaseGameEvent(asset), _store(store) {}
    BaseEventStore* getEventStore() override { return _store; }

private:
    BaseEventStore* _store;
};

class FuzzStore : public BaseEventStore {
protected:
    BaseGameEvent* createEvent(EventAsset* asset) override { return new FuzzEvent(asset, this); }
};

}  // namespace live_detail

inline bool fuzzEventUnpacker(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string sandbox = live_detail::writable() + "unpacker-sandbox";
    const std::string zip = sandbox + "/in.zip";
    const std::string folder = sandbox + "/pkg";
    std::error_code ec;
    // Clears what an earlier run may have left, since the early return below skips the final
    // removal.
    fs::remove_all(sandbox, ec);
    const std::set<std::string> before = live_detail::writableListing();
    fs::create_directories(sandbox, ec);
    if (!live_detail::writeInput(zip, data, size)) return false;
    // The result is only returned after the checks, so a rejected package must obey the same
    // folder rules as an accepted one.
    const bool ok = unpackEventPackage(zip, folder);
    // Everything in the sandbox is the input or lies inside the package folder.
    for (auto it = fs::recursive_directory_iterator(sandbox, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string p = it->path().string();
        // The slash is part of the comparison: with folder ".../pkg", the path ".../pkg/a" passes
        // while ".../pkg2/a" traps.
        if (p != zip && p != folder && p.compare(0, folder.size() + 1, folder + "/") != 0) __builtin_trap();
        // The iterator lists a link but does not follow it, so a link inside the package folder
        // would pass the path test whatever its target.
        if (it->is_symlink()) __builtin_trap();
    }
    if (live_detail::writableListing() != before) __builtin_trap();
    fs::remove_all(sandbox, ec);
    return ok;
}

inline bool fuzzActivityAnswer(const uint8_t* data, size_t size) {
    std::vector<EventAnnouncement> announcements;
    if (!readActivityAnswer(std::string(reinterpret_cast<const char*>(data), size), announcements)) return false;
    for (const EventAnnouncement& a : announcements) {
        // Disabled announcements are skipped, yet an answer holding nothing else still counts as
        // accepted.
        if (!a.enabled) continue;
        engine::RefPtr<EventAsset> asset(new EventAsset());
        // Drops the reference that came with new, leaving the RefPtr as sole owner.
        asset->release();
        from_json(a.element, *asset);
        nlohmann::json back;
        // The dump after this replaces invalid UTF-8, where the default handler would throw.
        to_json(back, *asset);
        (void)back.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return true;
}

inline bool fuzzCheckInRecord(const uint8_t* data, size_t size) {
    const std::string path = live_detail::writable() + DailyCheckInManagerBase::kRecordFileName;
    if (!live_detail::writeInput(path, data, size)) return false;
    // Decided before the manager runs, because claiming and clearing can change the file.
    const bool accepted = parseMsgPackFile(path).is_object();
    live_detail::FuzzCheckIn checkIn;
    checkIn.tidyUp();
    checkIn.getAvailableRewards();
    checkIn.claimAvailableRewards();
    checkIn.clearData();
    return accepted;
}

inline bool fuzzEventAssetList(const uint8_t* data, size_t size) {
    const std::string path = live_detail::writable() + "fuzz-assets.json";
    if (!live_detail::writeInput(path, data, size)) return false;
    const nlohmann::json value = parseMsgPackFile(path);
    engine::Vector<EventAsset*> assets = readAssetList(value);
    for (EventAsset* asset : assets) {
        nlohmann::json back;
        to_json(back, *asset);
        (void)nlohmann::json::to_msgpack(back);
    }
    // Acceptance depends on shape alone, so an empty "assets" array returns true with no records.
    // The contains test must come first, as a const lookup of an absent key is undefined.
    return value.is_object() && value.contains("assets") && value["assets"].is_array();
}

inline bool fuzzEventStates(const uint8_t* data, size_t size) {
    constexpr int kMaxEntries = 16;
    const std::string path = live_detail::writable() + BaseEventStore::kStatesFileName;
    if (!live_detail::writeInput(path, data, size)) return false;
    bool accepted = false;
    {
        live_detail::FuzzStore store;
        accepted = store.getStates().is_object();
        std::vector<int> ids;
        if (accepted)
            for (auto it = store.getStates().begin(); it != store.getStates().end() && ids.size() < kMaxEntries; ++it)
                ids.push_back(std::atoi(it.key().c_str()));
        // Guarantees one event even when the file held no map; a file with 20 keys gives 16 + 1 =
        // 17 events.
        ids.push_back(7);
        for (int id : ids) {
            engine::RefPtr<EventAsset> asset(new EventAsset());
            asset->release();
            asset->setId(id);
            engine::RefPtr<live_detail::FuzzEvent> event(new live_detail::FuzzEvent(asset, &store));
            event->release();
            event->getState();
            store.getEventIntValue(event, "x");
            event->setFinishCount(event->getFinishCount() + 1);
        }
        // Must run while the store is still in scope, because the events point to it.
        live_detail::drain();
    }
    // Frees autoreleased objects here so they do not pile up from one input to the next.
    engine::AutoreleasePool::current().clear();
    return accepted;
}

}  // namespace kavren::fuzz
