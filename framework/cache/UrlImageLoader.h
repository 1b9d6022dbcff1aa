#pragma once
// The one loader of images at URLs. `loadUrl` answers from a built-in copy or the image cache at
// once when it can; otherwise it downloads the URL into the image cache under the lower-case hex
// MD5 of the URL text, sharing one download among every request for the same URL, and tells each
// requester, in the order they asked, the local file. Each callback is called exactly once, on the
// main thread: inside `loadUrl` or from a later tick. Only http and https URLs are downloaded;
// anything else fails at once, so text from a server never makes the transfer library open a
// local file. A failure caches nothing; the next request downloads again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/Downloader.h"

namespace kavren {

class UrlImageLoader {
public:
    using Callback = std::function<void(bool ok, const std::string& path)>;

    struct RunningTask {
        std::shared_ptr<const engine::network::DownloadTask> task;
        std::vector<Callback> callbacks;
    };

    static UrlImageLoader* getInstance();

    // Whether `url` begins with exactly "http://" or "https://".
    static bool isWebUrl(const std::string& url);
    // The image cache's file name of `url`: 32 lower-case hex digits, no extension.
    static std::string cacheFileName(const std::string& url);

    void loadUrl(const std::string& url, const Callback& callback);

    // A URL beginning with `prefix` has a built-in copy at `dir` + the rest of the URL, when that
    // file exists; the callback, when set and non-empty for a URL, is asked first.
    void setBuiltinCache(const std::string& prefix, const std::string& dir) {
        _builtinPrefix = prefix;
        _builtinDir = dir;
    }
    void setBuiltinCacheCallback(std::function<std::string(const std::string& url)> callback) {
        _builtinCallback = std::move(callback);
    }
    // The built-in local file for `url`, or "".
    std::string getBuiltinFile(const std::string& url) const;

    const std::vector<RunningTask>& getRunningTasks() const { return _runningTasks; }

private:
    UrlImageLoader();
    void onDownloadFinished(const engine::network::DownloadTask& task, bool ok);

    engine::network::Downloader _downloader;
    std::vector<RunningTask> _runningTasks;
    std::string _builtinPrefix;
    std::string _builtinDir;
    std::function<std::string(const std::string&)> _builtinCallback;
};

}  // namespace kavren
