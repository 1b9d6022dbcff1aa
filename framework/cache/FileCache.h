#pragma once
// A named folder under the writable path with a byte quota. The folder listing and the files'
// status-change times are the whole state (no index file). `checkQuota` deletes the oldest files
// by status-change time until the total, the folder's own entries ("./", "../") included, is at
// most the quota or one listed entry is left; it never deletes the folder entries and counts an
// entry it cannot read as size 0.
#include <cstdint>
#include <set>
#include <string>

namespace kavren {

class FileCache {
public:
    static constexpr long kImagesQuota = 20L * 1024 * 1024;
    static constexpr long kLevelsQuota = 2L * 1024 * 1024;

    // Process-wide caches, made on first use: "imgCache" (20 MiB) and "lvCache" (2 MiB).
    static FileCache* getImages();
    static FileCache* getLevels();

    // Creates the folder (an existing one is fine).
    FileCache(const std::string& name, long quota);

    const std::string& getName() const { return _name; }
    long getQuota() const { return _quota; }

    // Writable path + name + "/" + file.
    std::string getFullName(const std::string& file) const;
    bool isExists(const std::string& file) const;
    void checkQuota();
    // The same rule on any folder (ending "/"): files whose full path is in `spared` are never
    // deleted (files in use), though their sizes count. Safe on the IO queue.
    static void checkQuota(const std::string& folder, int64_t quota, const std::set<std::string>& spared);

private:
    std::string _name;
    long _quota = 0;
};

}  // namespace kavren
