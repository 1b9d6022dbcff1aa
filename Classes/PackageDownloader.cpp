/*
 * Fetches zip packages by URL into a storage folder and reports to callbacks on the main thread. A
 * task starts in the pending list (preload) or goes straight to the running list (downloadNow).
 * Once running it tries the stored file, then the copy shipped with the app, then the network, and
 * ends in notifyTaskCompleted, which starts the next pending task. The task lists and the held
 * files are used on the main thread only; hashing, copying and quota work goes to the IO queue
 * with copies of what it needs.
 */
#include "Classes/PackageDownloader.h"

#include <algorithm>
#include <utility>

#include "Classes/Stats.h"
#include "bridge/Melvo.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Md5.h"
#include "engine/net/Downloader.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/IOThread.h"
#include "framework/cache/FileCache.h"
#include "framework/utils/Digest.h"

namespace {

bool isWebUrl(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

void onMainThread(std::function<void()> fn) { engine::Director::getInstance()->runOnMainThread(std::move(fn)); }

}  // namespace

PackageDownloader::PackageDownloader(Instance instance) : _instance(std::move(instance)) {}

PackageDownloader::~PackageDownloader() {
    // Tasks are raw pointers that own the reference from `new`. A task is in one list at a time,
    // so each is released once.
    for (Task* task : _pendingTasks) task->release();
    for (Task* task : _runningTasks) task->release();
}

void PackageDownloader::init(const std::string& folder) {
    _storagePath = folder;
    // File names are appended directly, so "cache" must become "cache/". An empty folder stays
    // empty and doesn't turn into the root.
    if (!_storagePath.empty() && _storagePath.back() != '/') _storagePath += '/';
}

std::string PackageDownloader::getStorageFile(const std::string& url) const {
    // The name is the hash of the URL, not the package's md5, which is the hash of the content.
    // Two packages with the same URL therefore share one file and one task.
    return _storagePath + engine::md5Hex(url) + ".zip";
}

std::string PackageDownloader::getPackedFile(const std::string& url) const {
    return _instance.packedFolder + engine::md5Hex(url) + ".zip";
}

bool PackageDownloader::isDownloaded(const std::string& url) const {
    return engine::FileUtils::getInstance()->isFileExist(getStorageFile(url));
}

bool PackageDownloader::isBuiltIn(const std::string& url) const {
    auto* files = engine::FileUtils::getInstance();
    // The name is resolved first, since a file found outside the app's assets must not count as
    // built in.
    return files->isAssetPath(files->fullPathForFilename(getPackedFile(url)));
}

PackageDownloader::Task* PackageDownloader::findRunningTask(const std::string& url) const {
    auto it = std::find_if(_runningTasks.begin(), _runningTasks.end(),
                           [&](const Task* task) { return task->package.url == url; });
    return it == _runningTasks.end() ? nullptr : *it;
}

PackageDownloader::Task* PackageDownloader::findTask(const std::string& url) const {
    if (Task* running = findRunningTask(url)) return running;
    auto it = std::find_if(_pendingTasks.begin(), _pendingTasks.end(),
                           [&](const Task* task) { return task->package.url == url; });
    return it == _pendingTasks.end() ? nullptr : *it;
}

void PackageDownloader::downloadNow(const Package& package, Callback callback) {
    // A URL already running gets no second task: the callback joins the first one and is answered
    // with it.
    if (Task* running = findRunningTask(package.url)) {
        if (callback) running->callbacks.push_back(std::move(callback));
        return;
    }
    auto queued = std::find_if(_pendingTasks.begin(), _pendingTasks.end(),
                               [&](const Task* task) { return task->package.url == package.url; });
    if (queued != _pendingTasks.end()) {
        // The pointer is copied out before the erase, which invalidates the iterator. The task's
        // reference passes from the pending to the running list, so no count changes.
        Task* task = *queued;
        if (callback) task->callbacks.push_back(std::move(callback));
        _pendingTasks.erase(queued);
        runTask(task);
        return;
    }
    auto* task = new Task();
    task->package = package;
    if (callback) task->callbacks.push_back(std::move(callback));
    // Starts at once even when other tasks run; only preloads wait for an empty running list.
    runTask(task);
}

void PackageDownloader::preload(const Package& package) {
    // A stored file is enough here and its hash isn't compared; that happens when downloadNow asks
    // for it.
    if (isDownloaded(package.url) || findTask(package.url)) return;
    auto* task = new Task();
    task->package = package;
    _pendingTasks.push_back(task);
    // If something is running, notifyTaskCompleted gets to this task later.
    if (_runningTasks.empty()) runTaskIfAny();
}

void PackageDownloader::clearStorage(const std::string& url) {
    engine::FileUtils::getInstance()->removeFile(getStorageFile(url));
}

void PackageDownloader::holdFile(const std::string& path) { ++_heldFiles[path]; }

void PackageDownloader::releaseFile(const std::string& path) {
    auto it = _heldFiles.find(path);
    // Holds are counted: a path held twice and released once stays spared. Releasing an unknown
    // path does nothing.
    if (it != _heldFiles.end() && --it->second <= 0) _heldFiles.erase(it);
}

std::set<std::string> PackageDownloader::filesInUse() const {
    std::set<std::string> files;
    // The target files of running tasks are listed whether or not they exist yet, so a quota check
    // can't delete one that is just being written.
    for (const Task* task : _runningTasks) files.insert(getStorageFile(task->package.url));
    for (const auto& [path, count] : _heldFiles) files.insert(path);
    return files;
}

void PackageDownloader::runTask(Task* task) {
    // The running list holds the task until notifyTaskCompleted; the answers carry it uncounted,
    // so nothing is counted on the IO queue.
    _runningTasks.push_back(task);
    // The task must be on the running list before this call, because the answer may come before it
    // returns. notifyTaskCompleted ignores a task it doesn't find there. Any result but success
    // leads to the download, so a failure here only means that no usable local copy was found.
    checkIfCachedOrBuiltin(task, [this, task](int result) {
        if (result == kPuzzleLoadSuccess) notifyTaskCompleted(task, kPuzzleLoadSuccess);
        else startDownload(task);
    });
}

void PackageDownloader::runTaskIfAny() {
    if (!_runningTasks.empty() || _pendingTasks.empty()) return;
    Task* next = _pendingTasks.front();
    // Taken off the queue before it runs: a task that fails at once comes back here through
    // notifyTaskCompleted and must find the next one in front.
    _pendingTasks.pop_front();
    runTask(next);
}

void PackageDownloader::checkIfCachedOrBuiltin(Task* task, std::function<void(int result)> answer) {
    const std::string storage = getStorageFile(task->package.url);
    if (isDownloaded(task->package.url)) {
        const std::string md5 = task->package.md5;
        Task* held = task;
        kavren::runInIOThread([this, storage, md5, held, answer = std::move(answer)]() mutable {
            const bool valid = kavren::computeFileMD5(storage) == md5;
            // A file with the wrong hash is removed, so isDownloaded no longer reports it and the
            // download that follows starts without it.
            if (!valid) engine::FileUtils::getInstance()->removeFile(storage);
            onMainThread([this, valid, held, answer = std::move(answer)] {
                if (!valid) sendEvent("Puzzle_DL_corrupt", held->package);
                answer(valid ? kPuzzleLoadSuccess : kPuzzleLoadFailed);
            });
        });
        return;
    }
    if (isBuiltIn(task->package.url)) {
        const std::string packed = getPackedFile(task->package.url);
        kavren::runInIOThread([storage, packed, answer = std::move(answer)]() mutable {
            // The bridge's copy is tried first; if it fails, the whole file is read into memory
            // and written out. On a later request the copy counts as downloaded and goes through
            // the hash comparison above.
            bool copied = melvo::copyAssetToCache(packed, storage);
            if (!copied) {
                auto* files = engine::FileUtils::getInstance();
                engine::Data bytes = files->getDataFromFile(packed);
                copied = !bytes.isNull() && files->writeDataToFile(bytes, storage);
            }
            onMainThread([copied, answer = std::move(answer)] {
                answer(copied ? kPuzzleLoadSuccess : kPuzzleLoadFailed);
            });
        });
        return;
    }
    // Answered directly, without the IO queue, when there is neither a stored nor a packed file.
    answer(kPuzzleLoadFailed);
}

void PackageDownloader::startDownload(Task* task) {
    // A reference into the task, which notifyTaskCompleted releases, so it must not be read after
    // that call.
    const Package& package = task->package;
    if (!isWebUrl(package.url)) {
        // libcurl would also read file:// and other schemes.
        engine::log(engine::LogLevel::Warn, "package downloader: refused a URL that is not http(s), package " +
                                                std::to_string(package.id));
        notifyTaskCompleted(task, kPuzzleLoadFailed);
        return;
    }
    sendEvent("Puzzle_DL_start", package);
    getDownloader()->createDownloadFileTask(package.url, getStorageFile(package.url), "");
}

engine::network::Downloader* PackageDownloader::getDownloader() {
    // Created with the first download. Its callbacks carry no task; they find theirs by the
    // requested URL.
    if (!_downloader) {
        _downloader = std::make_unique<engine::network::Downloader>();
        _downloader->onFileTaskSuccess = [this](const engine::network::DownloadTask& download) {
            onFileTaskSuccess(download);
        };
        _downloader->onTaskError = [this](const engine::network::DownloadTask& download, int errorCode,
                                          int errorCodeInternal, const std::string& errorText) {
            onFileTaskFailure(download, errorCode, errorCodeInternal, errorText);
        };
    }
    return _downloader.get();
}

void PackageDownloader::onFileTaskSuccess(const engine::network::DownloadTask& download) {
    Task* task = findRunningTask(download.requestURL);
    if (!task) return;
    Task* held = task;
    const std::string storage = getStorageFile(task->package.url);
    const std::string md5 = task->package.md5;
    // Collected here because the lists belong to the main thread. This task is still running, so
    // its new file is among those spared.
    const std::set<std::string> spared = filesInUse();
    kavren::runInIOThread([this, storage, md5, spared, held] {
        const bool valid = kavren::computeFileMD5(storage) == md5;
        // Room is made only for a file that is kept; one with the wrong hash is deleted instead.
        if (valid) checkQuota(spared);
        else engine::FileUtils::getInstance()->removeFile(storage);
        onMainThread([this, valid, held] {
            if (valid) sendEvent("Puzzle_DL_success", held->package);
            else sendEvent("Puzzle_DL_fail", held->package, "corrupt");
            notifyTaskCompleted(held, valid ? kPuzzleLoadSuccess : kPuzzleLoadFailed);
        });
    });
}

void PackageDownloader::onFileTaskFailure(const engine::network::DownloadTask& download, int, int errorCodeInternal,
                                          const std::string& errorText) {
    Task* task = findRunningTask(download.requestURL);
    if (!task) return;
    sendEvent("Puzzle_DL_fail", task->package, errorText.c_str());
    // Removes whatever the failed download left, which isDownloaded would otherwise take for a
    // stored package.
    clearStorage(task->package.url);
    const PuzzleLoadResult result = errorCodeInternal == engine::network::DownloadTask::kInternalStorageFull
                                        ? kPuzzleLoadStorageFull
                                        : kPuzzleLoadFailed;
    // Counted, unlike in the other answers, so the task outlives the posted call even if it has
    // left the list by then.
    engine::RefPtr<Task> held(task);
    onMainThread([this, held, result] { notifyTaskCompleted(held.get(), result); });
}

void PackageDownloader::notifyTaskCompleted(Task* task, PuzzleLoadResult result) {
    auto it = std::find(_runningTasks.begin(), _runningTasks.end(), task);
    if (it == _runningTasks.end()) return;  // answered already
    // Erased before the callbacks run, so a downloadNow for the same URL from inside one doesn't
    // join a finished task.
    _runningTasks.erase(it);
    // Off the list and its callbacks taken first: a callback that asks again starts a new task.
    std::vector<Callback> callbacks;
    callbacks.swap(task->callbacks);
    for (const Callback& callback : callbacks) callback(result);
    // Gives up the reference from `new`, after the last use of the task.
    task->release();
    // Comes last: a callback may have started a task of its own, and then the next preload goes on
    // waiting.
    runTaskIfAny();
}

void PackageDownloader::checkQuota(const std::set<std::string>& spared) const {
    // Runs on the IO queue, so it works from the set passed in and not from the task lists.
    kavren::FileCache::checkQuota(_storagePath, _instance.quota, spared);
}

void PackageDownloader::sendEvent(const std::string& name, const Package& package, const char* reason) const {
    nlohmann::json params = {{"pId", package.id}, {"type", _instance.type}};
    // The key is left out without a reason, as in the start, success and corrupt events.
    if (reason) params["reason"] = reason;
    Stats::onEvent(name, params);
}
