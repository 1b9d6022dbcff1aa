#include "framework/liveevent/BaseEventAchv.h"

#include "framework/base/Json.h"

namespace kavren {

namespace {

// Numbers only: a boolean or text under the key reads as the fallback too.
template <class T>
T number(const nlohmann::json& data, const char* key) {
    if (!data.is_object()) return 0;
    auto it = data.find(key);
    if (it == data.end() || !it->is_number()) return 0;
    return opt<T>(data, key, T{0});
}

}  // namespace

int BaseEventAchv::getEventId() const { return number<int>(_data, EVENT_ID); }

std::string BaseEventAchv::getEventName() const { return opt<std::string>(_data, EVENT_NAME, ""); }

long BaseEventAchv::getAchvTime() const { return number<long>(_data, ACHV_TIME); }

}  // namespace kavren
