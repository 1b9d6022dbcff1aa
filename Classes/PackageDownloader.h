#pragma once
// Supplies a package file on the device: a cached copy whose MD5 matches, else a copy packed with
// the app, else a download into a size-capped folder. One design for the level packages and the
// special packages; an `Instance` names what differs (packed-copy folder, analytics "type",
// quota). Requests for one URL share a task; preloads wait in a queue and run one at a time, a
// `downloadNow` starts at once. Digest checks, copies and the quota check run on the IO queue;
// every answer is a `PuzzleLoadResult` (0 present and valid, 1 not obtained, 5 storage full)
// given once per callback on the main thread. Only "http://" and "https://" URLs are downloaded.
// Files being read or held loaded (`holdFile`) and those of running tasks are spared by the quota
// check. Main thread only, except where a step says IO queue.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/PuzzleLoadResult.h"
#include "engine/base/Ref.h"

namespace engine::network {
class Downloader;
struct DownloadTask;
}  // namespace engine::network

class PackageDownloader {
public:
    using Callback = std::function<void(PuzzleLoadResult result)>;

    struct Instance {
        std::string packedFolder;  // among the app's assets, ending "/"
        std::string type;          // analytics parameter "type"
        int64_t quota = 20LL * 1024 * 1024;
    };
    // What a task needs of a descriptor; `owner` keeps the descriptor alive while the task runs.
    struct Package {
        engine::RefPtr<engine::Ref> owner;
        int32_t id = 0;
        std::string url;
        std::string md5;
    };

    explicit PackageDownloader(Instance instance);
    virtual ~PackageDownloader();
    PackageDownloader(const PackageDownloader&) = delete;
    PackageDownloader& operator=(const PackageDownloader&) = delete;

    // The storage folder; a missing "/" at the end is added.
    void init(const std::string& folder);
    const std::string& getStoragePath() const { return _storagePath; }
    int64_t getQuota() const { return _instance.quota; }
    const Instance& getInstance() const { return _instance; }

    // Storage folder + lower-case hex MD5 of the URL + ".zip".
    std::string getStorageFile(const std::string& url) const;
    // Packed-copy folder + the same name, as an asset name.
    std::string getPackedFile(const std::string& url) const;
    bool isDownloaded(const std::string& url) const;
    bool isBuiltIn(const std::string& url) const;

    void downloadNow(const Package& package, Callback callback);
    void preload(const Package& package);
    // Removes the storage file at once, on the calling thread.
    void clearStorage(const std::string& url);

    // A package file being read or held loaded, counted: the quota check spares it.
    void holdFile(const std::string& path);
    void releaseFile(const std::string& path);

    size_t runningTaskCount() const { return _runningTasks.size(); }
    size_t pendingTaskCount() const { return _pendingTasks.size(); }

    // The quota rule (kavren::FileCache::checkQuota) on the storage folder, sparing `spared`;
    // IO queue.
    void checkQuota(const std::set<std::string>& spared) const;

protected:
    struct Task : engine::Ref {
        Package package;
        std::vector<Callback> callbacks;
    };

    Task* findRunningTask(const std::string& url) const;
    Task* findTask(const std::string& url) const;
    void runTask(Task* task);
    void runTaskIfAny();
    // C1 cached and valid, C2 copied from the packed copy, C3 neither; 0 or 1 on the main thread.
    void checkIfCachedOrBuiltin(Task* task, std::function<void(int result)> answer);
    void startDownload(Task* task);
    engine::network::Downloader* getDownloader();
    void onFileTaskSuccess(const engine::network::DownloadTask& download);
    void onFileTaskFailure(const engine::network::DownloadTask& download, int errorCode, int errorCodeInternal,
                           const std::string& errorText);
    void notifyTaskCompleted(Task* task, PuzzleLoadResult result);
    // Files of running tasks and held files, handed to the IO queue's quota check.
    std::set<std::string> filesInUse() const;
    void sendEvent(const std::string& name, const Package& package, const char* reason = nullptr) const;

private:
    Instance _instance;
    std::string _storagePath;
    std::deque<Task*> _pendingTasks;
    std::vector<Task*> _runningTasks;
    std::unique_ptr<engine::network::Downloader> _downloader;
    std::map<std::string, int> _heldFiles;
};
