/*
 * Changes prop amounts kept in the shared player properties and passes each change on. add checks
 * the result, stores it, reports it to analytics and tells the listeners, in that order; sync
 * takes a value as it is and skips the event and the lifetime total. No amount is cached here, so
 * the properties stay the single source.
 */
#include "Melvo/Classes/zkui/data/PropStore.h"

#include <climits>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Melvo/Classes/zkui/data/KitAssert.h"
#include "framework/base/GameLinks.h"
#include "framework/storage/UserProperty.h"

namespace zkui {

namespace {

kavren::UserProperty* properties() { return kavren::UserProperty::shared(); }

std::string countProperty(const std::string& prop) { return prop + "_count"; }

}  // namespace

void PropStore::setInitValues(const std::map<std::string, int>& values) {
    for (const auto& [prop, value] : values) properties()->initValueIfNotExist(prop, value);
}

int PropStore::get(const std::string& prop) const { return properties()->getInt(prop); }

int PropStore::getTotalUsed(const std::string& prop) const { return properties()->getInt(totalUsedKey(prop)); }

bool PropStore::add(const std::string& prop, int amount, const std::string& way) {
    ZKUI_SOFT_ASSERT(!prop.empty() && amount != 0, "add");
    // Summed in 64 bits, because INT_MAX + 1 would overflow an int before the range check could
    // refuse it.
    const int64_t result = int64_t{amount} + get(prop);
    if (result < 0 || result > INT_MAX) return false;
    const int newAmount = static_cast<int>(result);
    properties()->set(prop, newAmount);

    // The test way also leaves the lifetime total alone, though the amount is stored and listeners
    // are told.
    if (way != kPropChangeWayTest) {
        kavren::gameLinks().analytics.setUserProperty(countProperty(prop), newAmount);
        if (amount >= 1) {
            kavren::sendEvent(prop + "_get", {{"way", way}, {"amount", amount}});
        } else {
            // amount > INT_MIN here: such an amount can never leave a non-negative result.
            addLtUsed(prop, -amount);
            kavren::sendEvent(prop + "_used", {{"way", way}, {"amount", -amount}});
        }
    }
    // Comes after the store, so a listener that calls get() sees the new amount.
    notifyChanged(prop, way);
    return true;
}

void PropStore::sync(const std::string& prop, int value) {
    properties()->set(prop, value);
    kavren::gameLinks().analytics.setUserProperty(countProperty(prop), value);
    notifyChanged(prop, kPropChangeWaySyncData);
}

void PropStore::addLtUsed(const std::string& prop, int amount) {
    const std::string key = totalUsedKey(prop);
    properties()->add(key, amount);
    // Read back after the addition, so analytics gets the running total and not the step.
    kavren::gameLinks().analytics.setUserProperty(key, properties()->getInt(key));
}

void PropStore::notifyChanged(const std::string& prop, const std::string& way) {
    // find rather than operator[], which would create an empty list for a prop nobody listens to.
    auto it = _listeners.find(prop);
    if (it == _listeners.end()) return;
    it->second.notify([&](PropChangeListener* listener) { listener->onPropChanged(prop, way); });
}

void PropStore::addListener(const std::string& prop, PropChangeListener* listener) {
    _listeners[prop].add(listener);
}

void PropStore::removeListener(const std::string& prop, PropChangeListener* listener) {
    auto it = _listeners.find(prop);
    if (it != _listeners.end()) it->second.remove(listener);
}

}  // namespace zkui
