#pragma once
// The per-event values of live events ("event_states": id -> {"st", "fc", ...}, MessagePack,
// written whole on the IO queue from bytes encoded on the main thread), the choice of the active
// event among the ready packages, the removal of an event with its package, and the journal of
// achievements ("event_achv", one compact JSON line per record, only appended to). A game derives
// its store and says which event class a package becomes. Main thread; a store may go before the
// work it queued ends (late results are dropped).
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "framework/liveevent/BaseEventAchv.h"
#include "framework/liveevent/BaseGameEvent.h"

namespace kavren {

class BaseEventStore {
public:
    static constexpr const char* kStatesFileName = "event_states";
    static constexpr const char* kAchvFileName = "event_achv";
    static constexpr const char* kStateKey = "st";
    static constexpr const char* kFinishCountKey = "fc";

    using AchvsCallback = std::function<void(const engine::Vector<BaseEventAchv*>& achvs)>;

    // The held event while its package is not removed, else one made over the first ready
    // package; null when there is none.
    virtual BaseGameEvent* getActiveEvent();
    virtual ~BaseEventStore();
    BaseEventStore(const BaseEventStore&) = delete;
    BaseEventStore& operator=(const BaseEventStore&) = delete;

    void loadStates();
    void saveStates();
    // State kStateRemoved stored, the package removed, the event dropped when it was the active one.
    void removeEvent(BaseGameEvent* event);
    void setEventValue(BaseGameEvent* event, const std::string& key, int value);
    // 0 when the event has no such value.
    int getEventIntValue(BaseGameEvent* event, const std::string& key);
    int getFinishCount(BaseGameEvent* event) { return getEventIntValue(event, kFinishCountKey); }
    void setFinishCount(BaseGameEvent* event, int count) { setEventValue(event, kFinishCountKey, count); }

    // Appends the record's line to the journal (in the background, in call order).
    void saveAchv(BaseEventAchv* achv);
    // Reads the journal in the background, then makes a record of each line with makeAchv and
    // calls `callback` once with them, in file order, on the main thread. Lines that are not JSON
    // are skipped (a kill mid-append leaves at most a broken last line).
    void loadAchvs(AchvsCallback callback);

    std::string getStatesPath() const;
    std::string getAchvPath() const;
    const nlohmann::json& getStates() const { return _states; }

protected:
    BaseEventStore();
    // The derived event over `asset`; the caller takes over the one reference it hands out.
    virtual BaseGameEvent* createEvent(EventAsset* asset) = 0;
    // A record of one journal line, handing out one reference; null (the base) skips the line.
    virtual BaseEventAchv* makeAchv(const nlohmann::json& line) { return nullptr; }

    engine::RefPtr<BaseGameEvent> _activeEvent;
    nlohmann::json _states;

private:
    nlohmann::json& entryOf(BaseGameEvent* event);
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace kavren
