#pragma once
// Files as the game sees them on the phone. A name found under the assets root has the full path
// "assets/" + name; every operation here accepts such paths. `toRealPath` turns a full path into
// one the operating system can open, for libraries that open files themselves.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Data.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Folder for the app's own files; always ends with "/".
    const std::string& getWritablePath() const { return _writablePath; }
    void setWritablePath(const std::string& path);

    // Real folders whose files appear as packed assets, searched last to first (so a later
    // root lies over an earlier one, as tests/data lies over resources).
    void setAssetRoots(const std::vector<std::string>& roots);
    const std::vector<std::string>& getAssetRoots() const { return _assetRoots; }
    // Extra prefixes tried before the plain name ("melvo/" style); "" is always tried last.
    void setSearchPaths(const std::vector<std::string>& paths) { _searchPaths = paths; }
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    void addSearchPath(const std::string& path, bool front = false);

    // Absolute paths stay; a packed asset gives "assets/<name>"; else the name itself.
    std::string fullPathForFilename(const std::string& filename) const;
    // "assets/x" -> real file under an asset root; other paths unchanged.
    std::string toRealPath(const std::string& fullPath) const;
    bool isAssetPath(const std::string& path) const;

    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    // Changes take relative paths in the writable folder and never touch the assets.
    bool createDirectory(const std::string& path);  // recursive
    bool removeFile(const std::string& path);
    bool removeDirectory(const std::string& path);  // recursive
    bool renameFile(const std::string& oldPath, const std::string& newPath);
    bool renameFile(const std::string& folder, const std::string& oldName, const std::string& newName);
    int64_t getFileSize(const std::string& path) const;  // -1 when missing

    // A read of a missing file shows a popup naming it, as a desktop engine's message box (on by
    // default). Headless, the popup is recorded: the file named by the last one shown.
    void setPopupNotify(bool notify) { _popupNotify = notify; }
    bool isPopupNotify() const { return _popupNotify; }
    std::string getLastMissingFilePopup() const;

    Data getDataFromFile(const std::string& path) const;         // empty when missing
    std::string getStringFromFile(const std::string& path) const;  // empty when missing
    // Who may read a written file: whom the process's umask lets (Default), or its owner alone
    // (mode 0600 from the moment the temporary exists), for files that hold a secret.
    enum class Access { Default, OwnerOnly };
    // Written to a temporary name in the same folder, then renamed over the target. Relative
    // paths are in the writable folder; a missing folder or an "assets/" path fails.
    bool writeDataToFile(const Data& data, const std::string& path, Access access = Access::Default);
    bool writeStringToFile(const std::string& text, const std::string& path);

    // Full paths of a folder's entries; folders end with "/"; "./" and "../" are included.
    std::vector<std::string> listFiles(const std::string& dirPath) const;
    // Text after the last "." of the whole path, lower case, with the dot (".png"); "" if none.
    std::string getFileExtension(const std::string& path) const;

    // Test hook: called with the finished temporary and the target just before the rename; false
    // stops the write there, as a crash would (the temporary stays, the target is untouched).
    std::function<bool(const std::string& tempPath, const std::string& target)> onBeforeRename;

private:
    FileUtils();
    // Reads go through fullPathForFilename, then to the real file; writes never reach the assets
    // (empty result) and relative names land in the writable folder.
    std::string resolveForRead(const std::string& path) const;
    std::string resolveForWrite(const std::string& path) const;
    std::string _writablePath;
    std::vector<std::string> _assetRoots;
    std::vector<std::string> _searchPaths;
    std::atomic<bool> _popupNotify = true;
    // Reads run on the IO queue too.
    mutable std::mutex _popupMutex;
    mutable std::string _lastPopup;
};

}  // namespace engine
