/*
 * Builds paths inside an event's package folder and converts records to and from JSON. Paths are
 * checked as text by isSafeRelativePath, which the asset manager also applies to zip entry names,
 * while the folder itself comes from the manager.
 */
#include "framework/liveevent/EventAsset.h"

#include "engine/base/Log.h"
#include "framework/base/Json.h"
#include "framework/liveevent/EventAssetManager.h"

namespace kavren {

std::string EventAsset::getPath(const std::string& relativePath) {
    const std::string folder = EventAssetManager::shared()->getUnzipStoragePath(this);
    if (relativePath.empty()) return folder;
    if (!isSafeRelativePath(relativePath)) {
        engine::logf(engine::LogLevel::Warn, "EventAsset %d: refused the path \"%s\"", _id, relativePath.c_str());
        return "";
    }
    return folder + "/" + relativePath;
}

void from_json(const nlohmann::json& j, EventAsset& asset) {
    // Each absent key falls back to the record's current value, so reading a partial object
    // updates a record without clearing the rest.
    asset.setId(opt<int>(j, "id", asset.getId()));
    asset.setName(opt<std::string>(j, "name", asset.getName()));
    asset.setResource(opt<std::string>(j, "resource", asset.getResource()));
    if (j.is_object()) {
        auto it = j.find("st");
        if (it != j.end() && it->is_number()) asset.setState(opt<unsigned>(j, "st", asset.getState()));
    }
}

void to_json(nlohmann::json& j, const EventAsset& asset) {
    j = nlohmann::json{{"id", asset.getId()},
                       {"name", asset.getName()},
                       {"resource", asset.getResource()},
                       {"st", asset.getState()}};
}

bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // With "a/" the last pass starts at path.size() and compares an empty segment. Only whole
    // segments count: "a/../b" is refused, "a..b" passes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string basename(const std::string& path) {
    // "img/a.png" gives "img".
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(0, cut);
}

}  // namespace kavren
