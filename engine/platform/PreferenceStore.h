#pragma once
// The preference store: small typed values by key, kept in one JSON object in the writable
// folder ("preferences.json"). Loaded on first use (and again when the writable folder changes);
// every change is written whole at once, through a temporary file and a rename. A corrupt file
// counts as empty. Reading a key of another type converts numbers, bools and numeric text;
// anything else gives the default. Thread safe.
#include <cstdint>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class PreferenceStore {
public:
    static PreferenceStore* getInstance();
    // Drops the instance; the next getInstance reads the file again, as after a restart.
    static void destroyInstance();

    static constexpr const char* kFileName = "preferences.json";

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    int64_t getInt64ForKey(const std::string& key, int64_t defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setInt64ForKey(const std::string& key, int64_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    void deleteValueForKey(const std::string& key);
    void deleteAll();
    // Writes the store when it has changes; false when the write failed (it stays dirty).
    bool flush();

    std::string getFilePath() const;

private:
    PreferenceStore() = default;
    // Callers hold _mutex.
    void ensureLoaded();
    const nlohmann::json* find(const std::string& key);
    void set(const std::string& key, nlohmann::json value);
    bool flushLocked();

    mutable std::mutex _mutex;
    nlohmann::json _values = nlohmann::json::object();
    std::string _loadedPath;
    bool _dirty = false;
};

}  // namespace engine
