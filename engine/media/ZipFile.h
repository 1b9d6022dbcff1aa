#pragma once
// Read-only access to a zip archive (libzip) on disk ("assets/" paths included) or in memory.
// Two ways in: by entry name (exists, size, whole bytes, sorted listings), and an entry-level
// walk in archive order (first/next, name, open, read in chunks, close) for unpacking without
// holding a whole entry. A missing, truncated or corrupt archive or entry gives false, -1 or
// empty results and one log line, never a crash. Calls may come from several threads; they run
// one at a time.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Data.h"

struct zip;
struct zip_file;

namespace engine {

class ZipFile {
public:
    static constexpr size_t kMaxEntryNameLength = 512;
    static constexpr size_t kReadChunkSize = 8192;  // what unpacking callers read at a time
    // Entries larger than this count as unreadable (a hostile archive must not exhaust memory).
    static constexpr uint64_t kMaxEntrySize = 1ull << 30;

    ZipFile() = default;
    explicit ZipFile(const std::string& path) { open(path); }
    ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    bool open(const std::string& path);
    // The archive is read from these bytes, which the reader keeps.
    bool openFromData(Data data);
    void close();
    bool isOpen() const;

    // --- by name ---
    bool fileExists(const std::string& entry) const;
    // Uncompressed size; -1 when missing.
    int64_t getFileSize(const std::string& entry) const;
    // Empty on failure (missing, corrupt, too large).
    Data getFileData(const std::string& entry) const;
    // Every entry name, folders included ("a/"), in byte order.
    std::vector<std::string> listFiles() const;
    // Direct children of a folder ("" or "/" is the top), relative to it, in byte order;
    // sub-folders end with "/" (also those known only from deeper entries).
    std::vector<std::string> listFiles(const std::string& folder) const;

    // --- entry-level walk, in archive order ---
    int64_t getEntryCount() const;
    bool goToFirstFile();
    bool goToNextFile();  // false after the last entry
    // Empty when there is no current entry or its name is longer than kMaxEntryNameLength.
    std::string getCurrentFileName() const;
    bool openCurrentFile();
    // Up to `size` bytes into `buffer`: the count read, 0 at the end, -1 on error.
    int readCurrentFile(void* buffer, size_t size);
    void closeCurrentFile();

private:
    bool adopt(struct zip* archive, const std::string& name);
    void closeCurrentFileLocked();

    mutable std::mutex _mutex;
    struct zip* _archive = nullptr;
    Data _bytes;  // backing store of an archive opened from memory
    std::string _name;
    int64_t _current = -1;
    struct zip_file* _currentFile = nullptr;
};

}  // namespace engine
