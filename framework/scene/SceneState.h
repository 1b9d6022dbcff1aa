#pragma once
// What a scene left behind saves so that going back can rebuild it: a factory that makes the
// scene again, objects kept by key (retained while the state lives) and plain values as JSON.
// `restore()` calls the factory with this state; the new scene reads the state in its `init`.
// States are made by `makeState<T>()` (SceneNavigation.h) and kept on `SceneStack`. Main thread.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "framework/base/Json.h"

namespace kavren {

class SceneState : public engine::Ref {
public:
    // Makes the scene of `state`, autoreleased; null when the scene's init failed.
    using Factory = std::function<engine::Scene*(SceneState* state)>;

    // Autoreleased, with no values and null JSON.
    static SceneState* create(Factory factory);
    ~SceneState() override = default;

    // A new scene built from this state; null without a factory or when the scene's init failed.
    virtual engine::Scene* restore();

    // Objects saved by key; null removes the key. `getValue` is null for an absent key.
    void setValue(const std::string& key, engine::Ref* value);
    engine::Ref* getValue(const std::string& key) const { return _values.at(key); }
    template <class T>
    T* getValue(const std::string& key) const { return dynamic_cast<T*>(getValue(key)); }

    // Plain values: `putValue` stores `value` under `key` by the JSON library's conversion.
    template <class T>
    void putValue(const std::string& key, const T& value) { putJsonValue(_json, key, value); }
    nlohmann::json& getJson() { return _json; }
    const nlohmann::json& getJson() const { return _json; }

protected:
    SceneState() = default;

    Factory _factory;
    engine::Map<std::string, engine::Ref*> _values;
    nlohmann::json _json;
};

}  // namespace kavren
