/*
 * Maps the game's file names to real paths and does the file work on them. Reads first turn a name
 * into a full path, by way of search prefixes, asset roots and the writable folder, and then into
 * a real path; changes go through a separate resolver that refuses assets and answers "" for it.
 * Failures come back as false, -1 or empty data, since the filesystem calls use the error_code
 * forms that do not throw on file errors. Writes build a temporary beside the target and rename it
 * into place.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/base/Ascii.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr std::string_view kAssetPrefix = "assets/";

// An empty path stays empty, so joining it with a name gives the name alone and not a path from
// the root "/".
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// False for a folder as well as for a missing path, so the callers can treat both as no file.
bool realFileExists(const std::string& real) {
    std::error_code ec;
    return fs::is_regular_file(real, ec);
}

bool realDirExists(const std::string& real) {
    std::error_code ec;
    return fs::is_directory(real, ec);
}

bool realExists(const std::string& real) {
    std::error_code ec;
    return fs::exists(real, ec);
}

// Writes the whole buffer to a file made afresh, so that `mode` holds even where a stale
// temporary of that name was left, and forces it to disk before the caller renames it into place.
bool writeWhole(const std::string& real, const uint8_t* bytes, size_t size, mode_t mode) {
    ::unlink(real.c_str());
    // The mode counts only when open creates the file, hence the unlink before it. O_EXCL makes
    // the call fail if something has taken the name in between, rather than write into it.
    int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return false;
    size_t done = 0;
    // One write may take fewer bytes than asked, so the loop goes on from `done`. An interrupted
    // call is tried again; another error or a zero result ends the loop with done < size, which
    // counts as failure. An empty buffer skips the loop and gives an empty file.
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == size && ::fsync(fd) == 0;
    // close stands on the left of && so that it runs even when ok is already false; the other way
    // round the descriptor would leak after a failed write.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

// Until the host sets other places, there is one asset root and the writable folder is the current
// directory.
FileUtils::FileUtils() {
    _assetRoots = {withSlash(GAME_RESOURCES_DIR)};
    std::error_code ec;
    _writablePath = withSlash(fs::current_path(ec).string());
}

void FileUtils::setWritablePath(const std::string& path) { _writablePath = withSlash(path); }

void FileUtils::setAssetRoots(const std::vector<std::string>& roots) {
    _assetRoots.clear();
    for (const auto& root : roots) _assetRoots.push_back(withSlash(root));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string prefix = withSlash(path);
    // Compared with the slash added, so "melvo" and "melvo/" are one entry. A prefix already
    // listed keeps its place, even when `front` is asked for.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), prefix) != _searchPaths.end()) return;
    if (front)
        _searchPaths.insert(_searchPaths.begin(), prefix);
    else
        _searchPaths.push_back(prefix);
}

bool FileUtils::isAssetPath(const std::string& path) const {
    // The bare folder name counts as well; a name that merely begins alike, such as "assets2/x",
    // does not.
    return path == "assets" || path.compare(0, kAssetPrefix.size(), kAssetPrefix) == 0;
}

std::string FileUtils::toRealPath(const std::string& fullPath) const {
    if (!isAssetPath(fullPath) || _assetRoots.empty()) return fullPath;
    std::string name = fullPath.size() > kAssetPrefix.size() ? fullPath.substr(kAssetPrefix.size()) : "";
    // Goes from the last root to the first: with roots "res/" and "data/", "assets/a.png" tries
    // "data/a.png" and then "res/a.png". listFiles shows the same overlay as a union of the roots.
    for (auto it = _assetRoots.rbegin(); it != _assetRoots.rend(); ++it) {
        if (realExists(*it + name)) return *it + name;
    }
    // A missing asset still names a place, under the topmost root, so callers get a clean miss.
    return _assetRoots.back() + name;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    // Full paths come back without a check that they exist, so passing a result through here again
    // changes nothing.
    if (filename.empty() || isAbsolute(filename) || isAssetPath(filename)) return filename;
    auto assetExists = [this](const std::string& name) {
        return std::any_of(_assetRoots.begin(), _assetRoots.end(),
                           [&](const std::string& root) { return realExists(root + name); });
    };
    // The first hit wins. An absolute prefix is looked up on disk and gives a real path; a
    // relative one is looked up in the asset roots, so "a.png" with the prefix "melvo/" gives
    // "assets/melvo/a.png".
    for (const auto& prefix : _searchPaths) {
        if (isAbsolute(prefix)) {
            if (realExists(prefix + filename)) return prefix + filename;
        } else if (assetExists(prefix + filename)) {
            return std::string(kAssetPrefix) + prefix + filename;
        }
    }
    if (assetExists(filename)) return std::string(kAssetPrefix) + filename;
    // Tried after the assets, so a packed file hides one of the same relative name in the writable
    // folder. To read back a written file regardless of that, pass its absolute path.
    if (!_writablePath.empty() && realExists(_writablePath + filename)) return _writablePath + filename;
    return filename;
}

std::string FileUtils::resolveForRead(const std::string& path) const {
    return toRealPath(fullPathForFilename(path));
}

// The empty result means that the path may not be changed; callers must test for it before they
// touch the disk.
std::string FileUtils::resolveForWrite(const std::string& path) const {
    if (path.empty() || isAssetPath(path)) return "";
    return isAbsolute(path) ? path : _writablePath + path;
}

bool FileUtils::isFileExist(const std::string& path) const {
    return !path.empty() && realFileExists(resolveForRead(path));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return !path.empty() && realDirExists(resolveForRead(path));
}

bool FileUtils::createDirectory(const std::string& path) {
    std::string real = resolveForWrite(path);
    if (real.empty()) return false;
    std::error_code ec;
    fs::create_directories(real, ec);
    // Judged by what is there afterwards, because create_directories also returns false when the
    // folder already existed.
    return realDirExists(real);
}

bool FileUtils::removeFile(const std::string& path) {
    std::string real = resolveForWrite(path);
    if (real.empty()) return false;
    std::error_code ec;
    // The file test comes first because fs::remove would also delete an empty folder, which is the
    // task of removeDirectory.
    return realFileExists(real) && fs::remove(real, ec);
}

bool FileUtils::removeDirectory(const std::string& path) {
    std::string real = resolveForWrite(path);
    if (real.empty() || !realDirExists(real)) return false;
    std::error_code ec;
    fs::remove_all(real, ec);
    // remove_all returns a count, so success is read from the error code.
    return !ec;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) {
    std::string from = resolveForWrite(oldPath);
    std::string to = resolveForWrite(newPath);
    // Both ends are resolved as writes, so an asset can be neither moved away nor replaced.
    if (from.empty() || to.empty() || !realExists(from)) return false;
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool FileUtils::renameFile(const std::string& folder, const std::string& oldName, const std::string& newName) {
    std::string dir = withSlash(folder);
    // "save", "a" and "b" rename "save/a" to "save/b" in the writable folder. With an empty folder
    // the two names are used as they are.
    return renameFile(dir + oldName, dir + newName);
}

int64_t FileUtils::getFileSize(const std::string& path) const {
    if (path.empty()) return -1;
    std::string real = resolveForRead(path);
    if (!realFileExists(real)) return -1;
    std::error_code ec;
    auto size = fs::file_size(real, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

Data FileUtils::getDataFromFile(const std::string& path) const {
    Data data;
    if (path.empty()) return data;
    std::string real = resolveForRead(path);
    if (!realFileExists(real)) {
        // Recorded for a path that leads to no regular file; an empty path has already returned
        // above, without a popup.
        if (_popupNotify) {
            std::lock_guard lock(_popupMutex);
            _lastPopup = path;
        }
        return data;
    }
    FILE* f = std::fopen(real.c_str(), "rb");
    if (!f) return data;
    uint8_t buffer[64 * 1024];
    size_t n;
    // Reads in blocks until fread gives 0, so the size need not be known beforehand.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        data.bytes().insert(data.bytes().end(), buffer, buffer + n);
    }
    std::fclose(f);
    return data;
}

std::string FileUtils::getLastMissingFilePopup() const {
    // Returns a copy made under the lock, since a read on another thread may be replacing the
    // text.
    std::lock_guard lock(_popupMutex);
    return _lastPopup;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    return getDataFromFile(path).toString();
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& path, Access access) {
    std::string real = resolveForWrite(path);
    if (real.empty()) {
        logf(LogLevel::Warn, "FileUtils: cannot write to '%s'", path.c_str());
        return false;
    }
    // Unique per write so two threads writing one file never share a temporary.
    static std::atomic<unsigned> serial{0};
    // The temporary lies beside the target because a rename cannot cross filesystems. Within one
    // it replaces the target in a single step, so a reader finds either the old content or the
    // new. The first write to "save.dat" uses "save.dat.tmp0".
    std::string temp = real + ".tmp" + std::to_string(serial.fetch_add(1));
    // The umask narrows the shared mode as it does for every new file; it cannot widen 0600.
    const mode_t mode = access == Access::OwnerOnly ? 0600 : 0666;
    // A missing folder ends up here too, as the temporary cannot be created in it. The target has
    // not been touched at this point.
    if (!writeWhole(temp, data.getBytes(), data.getSize(), mode)) {
        std::error_code ec;
        fs::remove(temp, ec);
        logf(LogLevel::Warn, "FileUtils: writing '%s' failed", real.c_str());
        return false;
    }
    if (onBeforeRename && !onBeforeRename(temp, real)) return false;
    std::error_code ec;
    fs::rename(temp, real, ec);
    if (ec) {
        fs::remove(temp, ec);
        logf(LogLevel::Warn, "FileUtils: replacing '%s' failed", real.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) {
    return writeDataToFile(Data::fromString(text), path);
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const {
    std::vector<std::string> result;
    if (dirPath.empty()) return result;
    // The entries keep this form of the path, so files in a packed folder are listed as
    // "assets/..." and can be passed straight back to the read methods.
    std::string full = withSlash(fullPathForFilename(dirPath));
    // An assets folder is the union of that folder under every root.
    std::vector<std::string> realDirs;
    if (isAssetPath(full)) {
        // withSlash has made even a bare "assets" at least as long as the prefix, so substr stays
        // in range; the name is then "" and the roots themselves are listed.
        std::string name = full.substr(kAssetPrefix.size());
        for (const auto& root : _assetRoots) {
            if (realDirExists(root + name)) realDirs.push_back(root + name);
        }
    } else if (realDirExists(full)) {
        realDirs.push_back(full);
    }
    if (realDirs.empty()) return result;

    // The set drops a name found under several roots and puts the entries in sorted order,
    // whatever order the filesystem gives.
    std::set<std::string> names;
    for (const auto& dir : realDirs) {
        std::error_code ec;
        // An error ends the walk of this folder and keeps the names gathered so far; the next
        // folder starts with a fresh error code.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            std::error_code typeEc;
            if (it->is_directory(typeEc)) name += '/';
            names.insert(name);
        }
    }
    // directory_iterator leaves out the dot entries, so they are added by hand. An existing empty
    // folder therefore gives two entries, a missing one none.
    result.push_back(full + "./");
    result.push_back(full + "../");
    for (const auto& name : names) result.push_back(full + name);
    return result;
}

std::string FileUtils::getFileExtension(const std::string& path) const {
    // "pic.tar.GZ" gives ".gz". Folder names count as well: "v1.2/readme" gives ".2/readme".
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos) return "";
    return asciiLower(std::string_view(path).substr(dot));
}

}  // namespace engine
