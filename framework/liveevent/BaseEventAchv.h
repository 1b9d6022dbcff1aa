#pragma once
// One achievement of a live event, a JSON object kept as one line of the journal "event_achv".
// The derived class creates and fills the records.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"

namespace kavren {

class BaseEventAchv : public engine::Ref {
public:
    static constexpr const char* EVENT_ID = "evt_id";
    static constexpr const char* EVENT_NAME = "evt_name";
    static constexpr const char* ACHV_TIME = "achv_time";

    // 0 when missing or not a number.
    int getEventId() const;
    std::string getEventName() const;
    // Any number, a fraction cut; 0 when missing or not a number.
    long getAchvTime() const;
    nlohmann::json toJson() const { return _data; }

protected:
    BaseEventAchv() = default;
    explicit BaseEventAchv(nlohmann::json data) : _data(std::move(data)) {}

    nlohmann::json _data = nlohmann::json::object();
};

}  // namespace kavren
