/*
 * Carries an event package from its announcement to an unpacked folder. The server's answer is
 * split into announcements: enabled ones go through addAsset to downloadAsset, the others to
 * removeAsset. A finished download is unpacked on the IO thread, then onUnpacked settles the
 * record's state on the main thread and saves the list. `_assets` holds the known records, and
 * `_busy` blocks a zip path from the start of its download until the failure or the unpacking
 * result has been handled.
 */
#include "framework/liveevent/EventAssetManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>

#include "engine/base/Ascii.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/media/ZipFile.h"
#include "engine/net/Downloader.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/GameLinks.h"
#include "framework/base/IOThread.h"
#include "framework/base/Json.h"
#include "framework/net/NetworkUtils.h"

namespace kavren {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

int64_t nowSeconds() { return static_cast<int64_t>(engine::Clock::systemSeconds()); }

// "enable" as an int: a boolean as 0 or 1, a fraction cut, anything else 0.
int readEnable(const json& element) {
    if (!element.is_object()) return 0;
    auto it = element.find("enable");
    if (it == element.end()) return 0;
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_number_float()) {
        const double d = it->get<double>();
        // Casting a double outside the int range is undefined, so only smaller magnitudes are
        // cast: 0.5 gives 0 and 1.9 gives 1. Larger values and infinities count as 1, NaN as 0.
        return std::isfinite(d) && std::fabs(d) < 2147483647.0 ? static_cast<int>(d) : (std::isnan(d) ? 0 : 1);
    }
    // Compared at full 64-bit width: narrowed to a 32-bit int, 4294967296 would become 0 and read
    // as switched off.
    if (it->is_number_unsigned()) return it->get<uint64_t>() != 0 ? 1 : 0;
    if (it->is_number_integer()) return it->get<int64_t>() != 0 ? 1 : 0;
    return 0;
}

// libcurl reads file:// and many other schemes; packages come only over the web.
bool isWebUrl(const std::string& url) {
    return engine::asciiLower(url.substr(0, 7)) == "http://" || engine::asciiLower(url.substr(0, 8)) == "https://";
}

bool writeEntry(engine::ZipFile& zip, const std::string& target) {
    if (!zip.openCurrentFile()) return false;
    // O_TRUNC replaces a file left by an earlier unpacking, and O_NOFOLLOW makes the open fail
    // when the target itself is a symbolic link, so nothing is written through it.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool ok = fd >= 0;
    char buffer[engine::ZipFile::kReadChunkSize];
    while (ok) {
        const int n = zip.readCurrentFile(buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) { ok = false; break; }
        // write may take fewer bytes than offered. With n = 4096 and 1000 accepted, the next pass
        // offers the remaining 3096; an interrupted call is simply repeated.
        for (int done = 0; ok && done < n;) {
            const ssize_t w = ::write(fd, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) ok = false;
            else done += static_cast<int>(w);
        }
    }
    // close can report a write error that came late, so its result counts towards success too.
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    zip.closeCurrentFile();
    return ok;
}

}  // namespace

bool readActivityAnswer(const std::string& body, std::vector<EventAnnouncement>& announcements) {
    json answer = parseJson(body);
    if (!answer.is_object()) return false;
    auto it = answer.find("activities");
    if (it == answer.end() || !it->is_array()) return false;
    for (const json& element : *it) {
        EventAnnouncement a;
        a.enabled = element.is_object() && readEnable(element) != 0;
        a.id = opt<int>(element, "id", 0);
        // Only an enabled element is copied, because a withdrawal needs nothing but the id.
        if (a.enabled) a.element = element;
        announcements.push_back(std::move(a));
    }
    return true;
}

bool unpackEventPackage(const std::string& zipPath, const std::string& folder) {
    engine::ZipFile zip;
    if (!zip.open(zipPath) || zip.getEntryCount() < 0) return false;
    std::error_code ec;
    // The error_code overloads keep filesystem errors from throwing. The directory check that
    // follows decides the outcome, so a folder that already exists is accepted.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const std::string name = zip.getCurrentFileName();
        if (!isSafeRelativePath(name)) {
            engine::logf(engine::LogLevel::Warn, "event package %s: refused the entry \"%s\"", zipPath.c_str(),
                         name.c_str());
            return false;
        }
        const std::string target = folder + "/" + name;
        // A trailing slash marks a folder entry. back() is valid here because the check above
        // refuses an empty name.
        if (name.back() == '/') {
            fs::create_directories(target.substr(0, target.size() - 1), ec);
            if (!fs::is_directory(target.substr(0, target.size() - 1), ec)) return false;
            continue;
        }
        // An archive may list "img/a.png" without an entry for "img/", so the parent folder is
        // created before the file is written.
        const std::string parent = basename(target);
        fs::create_directories(parent, ec);
        if (!fs::is_directory(parent, ec) || !writeEntry(zip, target)) return false;
    }
    return true;
}

engine::Vector<EventAsset*> readAssetList(const json& value) {
    engine::Vector<EventAsset*> assets;
    if (!value.is_object()) return assets;
    auto it = value.find("assets");
    if (it == value.end() || !it->is_array()) return assets;
    for (const json& element : *it) {
        if (!element.is_object()) continue;
        auto* asset = new EventAsset();
        from_json(element, *asset);
        assets.pushBack(asset);
        // The vector holds its own reference, so this gives up the one that came with new.
        asset->release();
    }
    return assets;
}

EventAssetManager* EventAssetManager::shared() {
    static EventAssetManager* instance = new EventAssetManager();
    return instance;
}

// The folders are made before the list is read. Nothing called from here may reach shared(), and
// so not EventAsset::getPath either: the static instance is still being initialised, and entering
// its initialiser again is undefined.
EventAssetManager::EventAssetManager() {
    createCacheDir();
    createPermanentDir();
    loadLocalAssets();
}

std::string EventAssetManager::getCachePath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kCacheFolder;
}

std::string EventAssetManager::getPermanentPath() const {
    return engine::FileUtils::getInstance()->getWritablePath() + kPermanentFolder;
}

std::string EventAssetManager::getAssetListPath() const { return getCachePath() + "/" + kAssetListName; }

std::string EventAssetManager::getZipStoragePath(const EventAsset* asset) const {
    // Built from the numeric id alone, so no text from the server enters the path: id 12 gives
    // "12.zip" here and the folder "12" in getUnzipStoragePath.
    return getCachePath() + "/" + std::to_string(asset->getId()) + ".zip";
}

std::string EventAssetManager::getUnzipStoragePath(const EventAsset* asset) const {
    return getCachePath() + "/" + std::to_string(asset->getId());
}

void EventAssetManager::createCacheDir() {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(getCachePath())) files->createDirectory(getCachePath());
}

void EventAssetManager::createPermanentDir() {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(getPermanentPath())) files->createDirectory(getPermanentPath());
    files->addSearchPath(getPermanentPath());
}

void EventAssetManager::loadLocalAssets() {
    engine::Vector<EventAsset*> read = readAssetList(parseMsgPackFile(getAssetListPath()));
    // addAsset restarts only new and failed records, so one left as downloading would be passed
    // over at each later announcement. Marked as failed, it is fetched again.
    for (EventAsset* asset : read) {
        // The app ended during this download.
        if (asset->getState() == EventAsset::kAssetStateDownloading) asset->setState(EventAsset::kAssetStateFailed);
        _assets.pushBack(asset);
    }
}

void EventAssetManager::saveLocalAssets() {
    json list = json::array();
    for (EventAsset* asset : _assets) {
        json record;
        to_json(record, *asset);
        list.push_back(std::move(record));
    }
    writeMsgPackFile(getAssetListPath(), json{{"assets", std::move(list)}});
}

void EventAssetManager::checkUpdate() {
    // The callback may outlive this call; capturing `this` works because the instance is never
    // destroyed.
    NetworkUtils::GET(kActivityPath, [this](bool ok, const std::string& body) { onActivityAnswer(ok, body); });
}

void EventAssetManager::onActivityAnswer(bool ok, const std::string& body) {
    std::vector<EventAnnouncement> announcements;
    if (!ok || !readActivityAnswer(body, announcements)) return;
    // Order matters: if one answer enables id 7 and later withdraws it, the record is added, its
    // download starts, and then it is removed.
    for (const EventAnnouncement& a : announcements) {
        if (a.enabled) {
            engine::RefPtr<EventAsset> asset(new EventAsset());
            asset->release();  // the RefPtr holds the only reference
            from_json(a.element, *asset);
            addAsset(asset);
        } else if (EventAsset* listed = findAssetById(a.id)) {
            removeAsset(listed);
        }
    }
}

void EventAssetManager::addAsset(EventAsset* asset) {
    EventAsset* listed = findAssetById(asset->getId());
    if (!listed) {
        _assets.pushBack(asset);
        downloadAsset(asset);
        return;
    }
    const unsigned state = listed->getState();
    // Ready and downloading records are left alone, so an event repeated in each answer is not
    // fetched again.
    if (state != EventAsset::kAssetStateNew && state != EventAsset::kAssetStateFailed) return;
    // The new download's end is matched by URL, so the listed record takes the announced one.
    listed->setResource(asset->getResource());
    listed->setName(asset->getName());
    downloadAsset(asset);
}

void EventAssetManager::downloadAsset(EventAsset* asset) {
    const std::string zipPath = getZipStoragePath(asset);
    // Checked before anything is recorded, so a repeated request neither resets the start time of
    // the running download nor reports a second start.
    if (_busy.count(zipPath)) {
        engine::logf(engine::LogLevel::Info, "event %d: a download is already under way", asset->getId());
        return;
    }
    _downloadStartTimes[asset->getId()] = nowSeconds();
    sendEvent("EVT_download_start", json{{"evt_id", asset->getId()}});
    // The downloader is made on first need, with its callbacks set before it is given a task.
    if (!_downloader) {
        _downloader = std::make_unique<engine::network::Downloader>();
        _downloader->onFileTaskSuccess = [this](const engine::network::DownloadTask& task) { onFileTaskSuccess(task); };
        _downloader->onTaskError = [this](const engine::network::DownloadTask& task, int, int, const std::string& text) {
            onFileTaskFailure(task, text);
        };
    }
    asset->setState(EventAsset::kAssetStateDownloading);
    if (!isWebUrl(asset->getResource())) {
        failDownload(asset, "unsupported URL: only http and https are downloaded");
        return;
    }
    // Marked only once the URL is accepted, as failDownload does not clear the mark, and before
    // the task exists, as the task's callbacks do clear it.
    _busy[zipPath] = asset->getId();
    _downloader->createDownloadFileTask(asset->getResource(), zipPath, "");
}

void EventAssetManager::onFileTaskSuccess(const engine::network::DownloadTask& task) {
    engine::RefPtr<EventAsset> asset(findAssetByUrl(task.requestURL));
    if (!asset) {
        // Withdrawn while it downloaded: its zip would stay behind for good.
        _busy.erase(task.storagePath);
        // The id may have been announced again under another URL. Its listed record then uses this
        // same zip path, and the file must stay.
        if (!findAsset([&](EventAsset* a) { return getZipStoragePath(a) == task.storagePath; }))
            engine::FileUtils::getInstance()->removeFile(task.storagePath);
        return;
    }
    const std::string zipPath = getZipStoragePath(asset);
    const std::string folder = getUnzipStoragePath(asset);
    // Only the unpacking runs in the background; its outcome changes the list on this thread.
    // Counts are main-thread only, so the worker carries a plain pointer to a record kept alive
    // by one reference taken here and given back with the outcome.
    EventAsset* kept = asset.get();
    kept->retain();
    // The paths were built on the main thread and are copied in, so the worker never reads the
    // record. `_busy` stays set meanwhile, which keeps a new download from overwriting the zip
    // being read.
    runInIOThread([this, kept, zipPath, folder] {
        const bool ok = unpackEventPackage(zipPath, folder);
        engine::Director::getInstance()->runOnMainThread([this, kept, ok] {
            // The RefPtr takes its reference before the manual one is released. If the record was
            // withdrawn during unpacking, the count goes from 1 to 2 and back to 1, so it survives
            // until onUnpacked is done.
            engine::RefPtr<EventAsset> held(kept);
            kept->release();
            onUnpacked(held, ok);
        });
    });
}

void EventAssetManager::onUnpacked(engine::RefPtr<EventAsset> asset, bool ok) {
    _busy.erase(getZipStoragePath(asset));
    auto* files = engine::FileUtils::getInstance();
    // removeAsset has already deleted the folder of a withdrawn event, but the worker may have
    // written more files after that, so the folder is deleted again.
    if (!_assets.contains(asset) || asset->getState() == EventAsset::kAssetStateRemoved) {
        files->removeDirectory(getUnzipStoragePath(asset));
        return;
    }
    if (ok) {
        asset->setState(EventAsset::kAssetStateReady);
        files->removeFile(getZipStoragePath(asset));
        // The count check keeps operator[] from inserting a 0, which would turn the duration into
        // seconds since 1970. Without a recorded start the duration is about 0.
        const int64_t started = _downloadStartTimes.count(asset->getId()) ? _downloadStartTimes[asset->getId()] : nowSeconds();
        sendEvent("EVT_download_success",
                  json{{"evt_id", asset->getId()}, {"duration", static_cast<int>(nowSeconds() - started)}});
    } else {
        // The zip is kept here, unlike after success; the failed state lets a later announcement
        // start a new download.
        sendEvent("EVT_decompress_fail", json{{"evt_id", asset->getId()}});
        asset->setState(EventAsset::kAssetStateFailed);
    }
    saveLocalAssets();
}

void EventAssetManager::onFileTaskFailure(const engine::network::DownloadTask& task, const std::string& errorText) {
    // Cleared before the record is looked up, so the path is freed even when the event was
    // withdrawn during the download.
    _busy.erase(task.storagePath);
    if (EventAsset* asset = findAssetByUrl(task.requestURL)) failDownload(asset, errorText);
}

void EventAssetManager::failDownload(EventAsset* asset, const std::string& errorText) {
    sendEvent("EVT_download_fail", json{{"evt_id", asset->getId()}, {"err", errorText}});
    asset->setState(EventAsset::kAssetStateFailed);
    saveLocalAssets();
}

// Only unpacks: the record's state, the saved list and the zip stay as they were, and nothing is
// reported to analytics.
bool EventAssetManager::decompressAsset(EventAsset* asset) {
    return unpackEventPackage(getZipStoragePath(asset), getUnzipStoragePath(asset));
}

void EventAssetManager::removeAsset(EventAsset* asset) {
    // The list may own the last reference, so this one keeps the record alive past eraseObject.
    // The state changes first, so other holders of the record can see that the event is gone.
    engine::RefPtr<EventAsset> hold(asset);
    asset->setState(EventAsset::kAssetStateRemoved);
    auto* files = engine::FileUtils::getInstance();
    files->removeDirectory(getUnzipStoragePath(asset));
    files->removeFile(getZipStoragePath(asset));
    _assets.eraseObject(asset);
    saveLocalAssets();
}

void EventAssetManager::moveToPermanentStorage(EventAsset* asset, const std::string& relativePath) {
    // getPath makes the same check for the source, but here the path is also appended to the
    // permanent folder, so it is checked before either path is built.
    if (!isSafeRelativePath(relativePath)) {
        engine::logf(engine::LogLevel::Warn, "event %d: refused to move \"%s\"", asset->getId(), relativePath.c_str());
        return;
    }
    const std::string source = asset->getPath(relativePath);
    const std::string target = getPermanentPath() + "/" + relativePath;
    auto* files = engine::FileUtils::getInstance();
    // A rename does not create folders: for "img/a.png" the folder "event_permanent/img" must
    // exist first.
    if (files->createDirectory(basename(target))) files->renameFile(source, target);
}

// The result holds its own references, so its records stay valid even if one is withdrawn while
// the caller uses them.
engine::Vector<EventAsset*> EventAssetManager::getAssets() const {
    engine::Vector<EventAsset*> ready;
    for (EventAsset* asset : _assets)
        if (asset->getState() == EventAsset::kAssetStateReady) ready.pushBack(asset);
    return ready;
}

EventAsset* EventAssetManager::getFirstAsset() const {
    return findAsset([](EventAsset* a) { return a->getState() == EventAsset::kAssetStateReady; });
}

// Gives the first match in list order as a plain pointer without a reference; a caller that keeps
// it across a removal must retain it.
EventAsset* EventAssetManager::findAsset(const std::function<bool(EventAsset*)>& predicate) const {
    for (EventAsset* asset : _assets)
        if (predicate(asset)) return asset;
    return nullptr;
}

EventAsset* EventAssetManager::findAssetById(int id) const {
    return findAsset([id](EventAsset* a) { return a->getId() == id; });
}

EventAsset* EventAssetManager::findAssetByUrl(const std::string& url) const {
    return findAsset([&url](EventAsset* a) { return a->getResource() == url; });
}

}  // namespace kavren
