/*
 * Finds an image for a URL by trying the nearest source first: a built-in copy, a cached file, a
 * download already running, then a new download. `_runningTasks` ties each running download to its
 * waiting callbacks; success and error both end in `onDownloadFinished`, which takes the entry off
 * and answers them. Callers must be ready for the callback to run before `loadUrl` returns.
 */
#include "framework/cache/UrlImageLoader.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Md5.h"
#include "engine/platform/FileUtils.h"
#include "framework/cache/FileCache.h"

namespace kavren {

namespace {

// A text shorter than `head` does not match, but an empty `head` matches everything, so the
// built-in prefix is tested for emptiness first.
bool startsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

}  // namespace

UrlImageLoader* UrlImageLoader::getInstance() {
    // Never deleted, so the `this` held by the downloader's handlers stays valid.
    static auto* loader = new UrlImageLoader();
    return loader;
}

UrlImageLoader::UrlImageLoader() {
    _downloader.onFileTaskSuccess = [this](const engine::network::DownloadTask& task) {
        onDownloadFinished(task, true);
    };
    _downloader.onTaskError = [this](const engine::network::DownloadTask& task, int, int, const std::string&) {
        onDownloadFinished(task, false);
    };
}

bool UrlImageLoader::isWebUrl(const std::string& url) {
    return startsWith(url, "http://") || startsWith(url, "https://");
}

std::string UrlImageLoader::cacheFileName(const std::string& url) { return engine::md5Hex(url); }

void UrlImageLoader::loadUrl(const std::string& url, const Callback& callback) {
    if (url.empty()) return callback(false, "");
    // Asked before the http test, so a built-in copy may serve a URL of any form.
    if (std::string builtin = getBuiltinFile(url); !builtin.empty()) return callback(true, builtin);
    if (!isWebUrl(url)) {
        engine::logf(engine::LogLevel::Warn, "UrlImageLoader: not an http(s) URL: %s", url.c_str());
        return callback(false, "");
    }
    FileCache* cache = FileCache::getImages();
    std::string name = cacheFileName(url);
    if (cache->isExists(name)) return callback(true, cache->getFullName(name));
    auto running = std::find_if(_runningTasks.begin(), _runningTasks.end(),
                                [&](const RunningTask& r) { return r.task->requestURL == url; });
    if (running != _runningTasks.end()) {
        running->callbacks.push_back(callback);
        return;
    }
    _runningTasks.push_back(RunningTask{_downloader.createDownloadFileTask(url, cache->getFullName(name)), {callback}});
}

void UrlImageLoader::onDownloadFinished(const engine::network::DownloadTask& task, bool ok) {
    auto running = std::find_if(_runningTasks.begin(), _runningTasks.end(), [&](const RunningTask& r) {
        return r.task->requestURL == task.requestURL;
    });
    // A task that is not on the list has no one waiting and is ignored.
    if (running == _runningTasks.end()) return;
    // Taken off the list before anyone is told, so a callback that asks for the same URL again
    // starts afresh instead of joining a task that will never answer it.
    RunningTask finished = std::move(*running);
    _runningTasks.erase(running);
    // Runs before the callbacks, with the new file already counted in the folder's total.
    if (ok) FileCache::getImages()->checkQuota();
    for (const Callback& callback : finished.callbacks) {
        if (ok)
            callback(true, finished.task->storagePath);
        else
            callback(false, "");
    }
}

// An empty answer from the callback falls through to the prefix rule. With prefix "web/" and
// directory "local/", "web/a.png" becomes "local/a.png", and is returned only if that file exists.
std::string UrlImageLoader::getBuiltinFile(const std::string& url) const {
    if (_builtinCallback) {
        if (std::string path = _builtinCallback(url); !path.empty()) return path;
    }
    if (!_builtinPrefix.empty() && startsWith(url, _builtinPrefix)) {
        std::string candidate = _builtinDir + url.substr(_builtinPrefix.size());
        if (engine::FileUtils::getInstance()->isFileExist(candidate)) return candidate;
    }
    return "";
}

}  // namespace kavren
