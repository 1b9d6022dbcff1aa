#pragma once
// Downloads files in the background through libcurl. The bytes go to the storage path plus
// `kTemporarySuffix` and are renamed onto the storage path only when the whole answer arrived
// with a 2xx status; any failure removes the temporary file. Exactly one of `onFileTaskSuccess`
// and `onTaskError` is called per task, on the main thread in a later tick, and only while the
// downloader still exists. Error codes: `errorCode` is a `DownloadTask::Error`; the internal code
// is libcurl's code (network), the HTTP status (status), errno (file) or 640 (storage full).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::network {

struct DownloadTask {
    enum Error : int { kErrorNone = 0, kErrorNetwork = -1, kErrorHttpStatus = -2, kErrorFile = -3, kErrorStorageFull = -4 };
    // The internal code the game reads as "the device storage is full".
    static constexpr int kInternalStorageFull = 640;

    std::string requestURL;
    std::string storagePath;
    std::string identifier;
};

class Downloader {
public:
    static constexpr const char* kTemporarySuffix = ".tmp";

    Downloader() = default;  // default settings: time-outs 30 s to connect, 60 s without a byte
    ~Downloader() = default;
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                                               const std::string& identifier = "");

    std::function<void(const DownloadTask& task)> onFileTaskSuccess;
    std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal, const std::string& errorStr)>
        onTaskError;

    int getTimeoutForConnect() const { return _connectTimeout; }
    void setTimeoutForConnect(int seconds) { _connectTimeout = seconds; }
    int getTimeoutForRead() const { return _readTimeout; }
    void setTimeoutForRead(int seconds) { _readTimeout = seconds; }

    // Pretends the device has only this many bytes free: a download that would write more fails
    // as storage full. -1 (the default) leaves only the real disk to say so. For tests and the host.
    static void setFreeSpaceLimit(int64_t bytes) { freeSpaceLimit().store(bytes); }
    static int64_t getFreeSpaceLimit() { return freeSpaceLimit().load(); }

private:
    static std::atomic<int64_t>& freeSpaceLimit();

    int _connectTimeout = 30;
    int _readTimeout = 60;
    // Expires with the downloader, so late results find out it is gone.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace engine::network
