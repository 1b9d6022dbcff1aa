/*
 * Parses skeleton JSON into slots, skins and animations and looks them up by name. initWithJson
 * reads the parts in turn; a missing or wrongly typed part is skipped or gets a default, and only
 * a root that is not an object makes it fail. Skins, attachments and animations sit behind
 * unique_ptr, so pointers to them survive growth of the lists. Slots lie directly in a vector, so
 * pointers to them hold only once it has stopped growing. The find functions return the first
 * match, or null.
 */
#include "engine/spine/SkeletonData.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace engine::spine {

namespace {

// Ordered, so that skins, attachments and animations keep their file order.
using json = nlohmann::ordered_json;

// A value of the wrong type counts as absent: "width": "200" gives the fallback, not 200.
float number(const json& object, const char* key, float fallback = 0) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

int integer(const json& object, const char* key, int fallback = 0) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    // A fractional number is cut toward zero: 2.7 gives 2 and -2.7 gives -2.
    return it->is_number_integer() ? it->get<int>() : static_cast<int>(it->get<double>());
}

std::string text(const json& object, const char* key, const std::string& fallback = {}) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// "RRGGBBAA" or "RRGGBB"; anything else is white.
Color4F color(const json& object) {
    std::string hex = text(object, "color");
    if ((hex.size() != 6 && hex.size() != 8) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return {};
    auto channel = [&](size_t i) {
        // A pair of digits past the end counts as 1. "ff8000" has nothing at position 6, so it
        // gives 1, 128/255 (about 0.5), 0 and alpha 1.
        return i + 2 <= hex.size() ? std::strtol(hex.substr(i, 2).c_str(), nullptr, 16) / 255.f : 1.f;
    };
    return {channel(0), channel(2), channel(4), channel(6)};
}

// Any "time" key at any depth: timelines nest differently per kind, the duration does not care.
float largestTime(const json& value) {
    // Starting at 0 means an animation without times lasts 0. With rotate keys at 0 and 1.5 and an
    // event at 2 the answer is 2, since event keys are walked like the rest.
    float largest = 0;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "time" && it->is_number()) largest = std::max(largest, it->get<float>());
            largest = std::max(largest, largestTime(*it));
        }
    } else if (value.is_array()) {
        for (const auto& item : value) largest = std::max(largest, largestTime(item));
    }
    return largest;
}

}  // namespace

Attachment* Skin::findAttachment(const std::string& slot, const std::string& name) const {
    auto it = _attachments.find(slot);
    if (it == _attachments.end()) return nullptr;
    for (const auto& attachment : it->second)
        if (attachment->getName() == name) return attachment.get();
    return nullptr;
}

std::vector<Attachment*> Skin::getAttachments(const std::string& slot) const {
    std::vector<Attachment*> result;
    auto it = _attachments.find(slot);
    if (it != _attachments.end())
        for (const auto& attachment : it->second) result.push_back(attachment.get());
    return result;
}

bool SkeletonData::initWithJson(const std::string& source, float scale) {
    // The false turns exceptions off: bad text yields a discarded value, which is not an object,
    // so it takes the same exit as a non-object root, before any member is changed.
    json root = json::parse(source, nullptr, false);
    if (!root.is_object()) return false;

    if (auto it = root.find("skeleton"); it != root.end() && it->is_object()) {
        _width = number(*it, "width") * scale;
        _height = number(*it, "height") * scale;
    }

    if (auto it = root.find("slots"); it != root.end() && it->is_array()) {
        for (const auto& slot : *it) {
            if (!slot.is_object()) continue;
            _slots.push_back({text(slot, "name"), text(slot, "attachment"), color(slot)});
        }
    }

    // Adds one skin from an object that maps slot names to attachments. When `slots` is not an
    // object the skin is still added, empty, so findSkin finds it.
    auto addSkin = [&](const std::string& name, const json& slots) {
        auto skin = std::make_unique<Skin>();
        skin->_name = name;
        if (slots.is_object()) {
            for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
                if (!slot->is_object()) continue;
                auto& list = skin->_attachments[slot.key()];
                for (auto entry = slot->begin(); entry != slot->end(); ++entry) {
                    const json& body = entry->is_object() ? *entry : json::object();
                    auto attachment = std::make_unique<Attachment>();
                    attachment->_name = entry.key();
                    // First "path", then "name", then the key: entry "hand" with only "name":
                    // "left-hand" gets the path "left-hand", while its own name stays "hand".
                    attachment->_path = text(body, "path", text(body, "name", entry.key()));
                    attachment->_type = text(body, "type", "region");
                    attachment->_color = color(body);
                    list.push_back(std::move(attachment));
                }
            }
        }
        _skins.push_back(std::move(skin));
    };
    // Two layouts are read: an object whose keys are the skin names, or an array whose items carry
    // "name" and "attachments".
    if (auto it = root.find("skins"); it != root.end()) {
        if (it->is_object()) {
            for (auto skin = it->begin(); skin != it->end(); ++skin) addSkin(skin.key(), *skin);
        } else if (it->is_array()) {
            for (const auto& skin : *it)
                if (skin.is_object()) addSkin(text(skin, "name"), skin.value("attachments", json::object()));
        }
    }

    json defaults = root.value("events", json::object());
    // value() throws on anything but an object, and it is called on defaults for the event keys
    // below.
    if (!defaults.is_object()) defaults = json::object();

    if (auto it = root.find("animations"); it != root.end() && it->is_object()) {
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            auto animation = std::make_unique<Animation>();
            animation->_name = entry.key();
            animation->_duration = largestTime(*entry);
            auto keys = entry->is_object() ? entry->find("events") : entry->end();
            if (entry->is_object() && keys != entry->end() && keys->is_array()) {
                for (const auto& key : *keys) {
                    if (!key.is_object()) continue;
                    Event event;
                    event._name = text(key, "name");
                    const json& base = defaults.value(event._name, json::object());
                    const json& fallback = base.is_object() ? base : json::object();
                    // The key's value, else the event's default, else 0. With a default "int" of
                    // 3, a key without "int" gets 3, but one with "int": 0 keeps 0, because
                    // presence decides.
                    event._intValue = integer(key, "int", integer(fallback, "int"));
                    event._floatValue = number(key, "float", number(fallback, "float"));
                    event._stringValue = text(key, "string", text(fallback, "string"));
                    event._time = number(key, "time");
                    animation->_events.push_back(std::move(event));
                }
            }
            // The file may list keys in any order: times 0.5, 0.2, 0.5 become 0.2 and then the two
            // 0.5 keys as written.
            std::stable_sort(animation->_events.begin(), animation->_events.end(),
                             [](const Event& a, const Event& b) { return a._time < b._time; });
            _animations.push_back(std::move(animation));
        }
    }
    return true;
}

const SlotData* SkeletonData::findSlot(const std::string& name) const {
    for (const auto& slot : _slots)
        if (slot.name == name) return &slot;
    return nullptr;
}

Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& skin : _skins)
        if (skin->getName() == name) return skin.get();
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& animation : _animations)
        if (animation->getName() == name) return animation.get();
    return nullptr;
}

}  // namespace engine::spine
