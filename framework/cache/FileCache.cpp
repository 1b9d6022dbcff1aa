/*
 * Keeps named folders under the writable path and trims a folder to a byte quota by deleting the
 * files whose status changed longest ago. Constructing a cache only creates its folder; trimming
 * happens when `checkQuota` is called, which measures the listed files, sorts them and removes
 * from the old end.
 */
#include "framework/cache/FileCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace kavren {

namespace {

struct Entry {
    std::string path;
    int64_t size = 0;
    int64_t changedNs = 0;  // status-change time
};

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A failed stat leaves size and time at 0: the entry adds nothing to the total, sorts as oldest
// and is then passed over.
Entry readEntry(const std::string& path) {
    Entry entry{path};
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        entry.size = static_cast<int64_t>(status.st_size);
        entry.changedNs = static_cast<int64_t>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    }
    return entry;
}

}  // namespace

FileCache* FileCache::getImages() {
    static auto* cache = new FileCache("imgCache", kImagesQuota);
    return cache;
}

FileCache* FileCache::getLevels() {
    static auto* cache = new FileCache("lvCache", kLevelsQuota);
    return cache;
}

FileCache::FileCache(const std::string& name, long quota) : _name(name), _quota(quota) {
    engine::FileUtils::getInstance()->createDirectory(getFullName(""));
}

std::string FileCache::getFullName(const std::string& file) const {
    // An empty `file` gives the folder itself with a trailing slash, as the constructor and
    // `checkQuota` use it.
    return engine::FileUtils::getInstance()->getWritablePath() + _name + "/" + file;
}

bool FileCache::isExists(const std::string& file) const {
    return engine::FileUtils::getInstance()->isFileExist(getFullName(file));
}

void FileCache::checkQuota() { checkQuota(getFullName(""), _quota, {}); }

void FileCache::checkQuota(const std::string& folder, int64_t quota, const std::set<std::string>& spared) {
    auto* files = engine::FileUtils::getInstance();
    std::vector<Entry> entries;
    int64_t total = 0;
    for (const std::string& path : files->listFiles(folder)) {
        entries.push_back(readEntry(path));
        total += entries.back().size;
    }
    if (total <= quota) return;
    // Newest first, so the oldest can be popped cheaply from the back.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.changedNs > b.changedNs; });
    // The newest entry stays even when it alone is over the quota.
    while (total > quota && entries.size() >= 2) {
        // With a quota of 100 and sizes 60, 50, 30 from newest to oldest, the total falls from 140
        // to 110 to 60 and only the newest is left.
        Entry oldest = entries.back();
        entries.pop_back();
        if (oldest.size <= 0 || endsWith(oldest.path, "../") || endsWith(oldest.path, "./")) continue;
        // A spared file still counts towards the total, so newer files may be removed in its place
        // and the folder can end over quota.
        if (spared.count(oldest.path)) continue;
        files->removeFile(oldest.path);
        total -= oldest.size;
    }
}

}  // namespace kavren
