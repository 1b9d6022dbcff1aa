#pragma once
// The live-event packages: asks the game's API server which events are on ("activity"),
// downloads each announced package (http and https only) into "event_cache/<id>.zip", unpacks it
// on the IO queue into "event_cache/<id>" (no entry may land outside that folder), deletes the
// zip, keeps the list of known packages in "event_cache/assets.json" (MessagePack, written whole)
// and removes withdrawn ones. Each download is reported to analytics: "EVT_download_start",
// "EVT_download_success" (with "duration"), "EVT_download_fail" (with "err") and
// "EVT_decompress_fail". One instance, made on first use once the writable folder is set, never
// destroyed. Main thread; results of background work come back to it before anything changes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "framework/liveevent/EventAsset.h"

namespace engine::network {
class Downloader;
struct DownloadTask;
}  // namespace engine::network

namespace kavren {

// One element of the "activity" answer: on (with the element to read a record from) or withdrawn.
struct EventAnnouncement {
    bool enabled = false;
    int id = 0;
    nlohmann::json element;
};

// The "activities" of an answer body, in order; false when the body is not JSON or has none.
bool readActivityAnswer(const std::string& body, std::vector<EventAnnouncement>& announcements);

// Unpacks the zip at `zipPath` into `folder` (created as needed). False when the archive cannot
// be read, an entry cannot be written, or an entry's name is not a safe relative path; files
// written before a failure stay. Any thread.
bool unpackEventPackage(const std::string& zipPath, const std::string& folder);

// The asset list file's records, one new record per object of "assets".
engine::Vector<EventAsset*> readAssetList(const nlohmann::json& value);

class EventAssetManager {
public:
    static constexpr const char* kCacheFolder = "event_cache";
    static constexpr const char* kPermanentFolder = "event_permanent";
    static constexpr const char* kAssetListName = "assets.json";
    static constexpr const char* kActivityPath = "activity";

    static EventAssetManager* shared();

    void createCacheDir();
    void createPermanentDir();
    void loadLocalAssets();
    void saveLocalAssets();

    // GET "activity" and apply the answer.
    void checkUpdate();
    // The answer of "activity": ignored unless `ok` and it names "activities".
    void onActivityAnswer(bool ok, const std::string& body);
    void addAsset(EventAsset* asset);
    void downloadAsset(EventAsset* asset);
    void onFileTaskSuccess(const engine::network::DownloadTask& task);
    void onFileTaskFailure(const engine::network::DownloadTask& task, const std::string& errorText);
    // Unpacks the record's zip into its folder now, on the caller's thread.
    bool decompressAsset(EventAsset* asset);
    // State removed, folder and zip deleted, record dropped, list saved.
    void removeAsset(EventAsset* asset);
    // Moves one unpacked file to "event_permanent/<relativePath>", which is on the search path.
    void moveToPermanentStorage(EventAsset* asset, const std::string& relativePath);

    std::string getZipStoragePath(const EventAsset* asset) const;
    std::string getUnzipStoragePath(const EventAsset* asset) const;
    std::string getCachePath() const;
    std::string getPermanentPath() const;
    std::string getAssetListPath() const;

    // The ready records, in list order.
    engine::Vector<EventAsset*> getAssets() const;
    EventAsset* getFirstAsset() const;
    EventAsset* findAsset(const std::function<bool(EventAsset*)>& predicate) const;
    EventAsset* findAssetById(int id) const;
    EventAsset* findAssetByUrl(const std::string& url) const;
    // Every listed record, whatever its state.
    const engine::Vector<EventAsset*>& getAllAssets() const { return _assets; }

private:
    EventAssetManager();
    void failDownload(EventAsset* asset, const std::string& errorText);
    void onUnpacked(engine::RefPtr<EventAsset> asset, bool ok);

    engine::Vector<EventAsset*> _assets;
    std::unordered_map<int, int64_t> _downloadStartTimes;
    std::unique_ptr<engine::network::Downloader> _downloader;
    // Ids whose package is being downloaded or unpacked, by zip path: one at a time per id, since
    // two downloads would share one temporary file.
    std::map<std::string, int> _busy;
};

}  // namespace kavren
