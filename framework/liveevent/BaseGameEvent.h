#pragma once
// One running live event over a ready package: reads the package's "config.json" (its "start"
// and "end" as local "%Y-%m-%d %H:%M" and its texts) and keeps two integers in its store, a state
// ("st") and a finish count ("fc"). A game derives its event class and names its store.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "framework/liveevent/EventAsset.h"

namespace kavren {

class BaseEventStore;

class BaseGameEvent : public engine::Ref {
public:
    // The base sets only kStateRemoved; the other values belong to the derived class.
    enum State : int { kStateNone = 0, kStateRemoved = 2 };

    virtual void loadConfigs();
    virtual BaseEventStore* getEventStore() = 0;

    int getId() const { return _asset->getId(); }
    EventAsset* getAsset() const { return _asset.get(); }
    const nlohmann::json& getConfigs() const { return _configs; }

    // Seconds since 1970 of the local time under `key`; 0 when missing, empty or malformed.
    int64_t getTimeConfig(const std::string& key) const;
    int64_t getStartTime() const { return getTimeConfig("start"); }
    int64_t getEndTime() const { return getTimeConfig("end"); }
    // Seconds from now to the end; negative after it.
    float getTimeLeft() const;
    // The text under `key`; empty when missing or not a string.
    std::string getString(const std::string& key) const;

    State getState();
    void setState(State state);
    int getFinishCount();
    void setFinishCount(int count);

protected:
    // `asset` must be given; the base's loadConfigs runs here.
    explicit BaseGameEvent(EventAsset* asset);

    engine::RefPtr<EventAsset> _asset;
    nlohmann::json _configs;
};

}  // namespace kavren
