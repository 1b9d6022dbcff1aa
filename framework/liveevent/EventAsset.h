#pragma once
// One live-event package the game's API server announced: its id (which names its files), name,
// zip URL and download state. Records are kept by EventAssetManager; holders of a record see its
// state become kAssetStateRemoved when the event is withdrawn. Main thread.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"

namespace kavren {

class EventAsset : public engine::Ref {
public:
    enum State : unsigned {
        kAssetStateNew = 0,
        kAssetStateDownloading = 1,
        kAssetStateFailed = 2,
        kAssetStateReady = 3,
        kAssetStateRemoved = 4,
    };

    EventAsset() = default;

    // The unpacked package folder, then "/" and `relativePath` when that is not empty. A path that
    // could leave the folder (absolute, a ".." segment, a backslash or a NUL) gives "" (logged).
    virtual std::string getPath(const std::string& relativePath);

    int getId() const { return _id; }
    void setId(int id) { _id = id; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getResource() const { return _resource; }
    void setResource(const std::string& url) { _resource = url; }
    unsigned getState() const { return _state; }
    void setState(unsigned state) { _state = state; }

private:
    int _id = 0;
    std::string _name;
    std::string _resource;
    unsigned _state = kAssetStateNew;
};

// Every key optional; "id" as an int, "name" and "resource" only as strings, "st" from any number.
void from_json(const nlohmann::json& j, EventAsset& asset);
// All four keys.
void to_json(nlohmann::json& j, const EventAsset& asset);

// Whether `path` stays inside the folder it is appended to: relative, not empty, without a ".."
// segment, a backslash or a NUL.
bool isSafeRelativePath(const std::string& path);

// The text before the last slash or backslash (the folder part), or the whole path without one.
std::string basename(const std::string& path);

}  // namespace kavren
