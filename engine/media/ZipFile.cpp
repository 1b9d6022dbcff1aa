/*
 * Reads zip archives through libzip, from a file or from bytes in memory. Entries can be read
 * whole by name, or walked with a cursor: goToFirstFile and goToNextFile move it, openCurrentFile
 * opens the entry under it and readCurrentFile streams from that. The archive handle, the cursor
 * and the open entry are shared state under _mutex, which the public methods take directly or
 * through the ones they call. Opening anything closes the previous archive first.
 */
#include "engine/media/ZipFile.h"

#include <zip.h>

#include <algorithm>
#include <climits>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::string errorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini frees it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

ZipFile::~ZipFile() { close(); }

bool ZipFile::open(const std::string& path) {
    // close() takes _mutex itself, so it runs while this method does not hold it; adopt() likewise
    // takes it on its own. The old archive is gone even when the new one fails to open.
    close();
    auto* files = FileUtils::getInstance();
    std::string realPath = files->toRealPath(files->fullPathForFilename(path));
    int code = 0;
    zip_t* archive = zip_open(realPath.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        logf(LogLevel::Warn, "ZipFile: cannot open '%s': %s", path.c_str(), errorText(code).c_str());
        return false;
    }
    return adopt(archive, path);
}

bool ZipFile::openFromData(Data data) {
    close();
    if (data.isNull()) {
        log(LogLevel::Warn, "ZipFile: no bytes to open as a zip archive");
        return false;
    }
    std::lock_guard lock(_mutex);
    _bytes = std::move(data);
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, and it does not copy it either. _bytes must
    // therefore stay unchanged for as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(_bytes.getBytes(), _bytes.getSize(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        logf(LogLevel::Warn, "ZipFile: bytes in memory are not a zip archive: %s", zip_error_strerror(&error));
        // libzip takes over the source just when the open succeeds; after a failure it is still
        // ours to free.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        _bytes.clear();
        return false;
    }
    zip_error_fini(&error);
    _archive = archive;
    _name = "<memory>";
    return true;
}

bool ZipFile::adopt(zip_t* archive, const std::string& name) {
    std::lock_guard lock(_mutex);
    _archive = archive;
    _name = name;
    return true;
}

void ZipFile::close() {
    std::lock_guard lock(_mutex);
    // The order matters: the entry is closed while its archive exists, and the archive is
    // discarded before the bytes it may read from are cleared. zip_discard closes without writing
    // anything.
    closeCurrentFileLocked();
    if (_archive) zip_discard(_archive);
    _archive = nullptr;
    _bytes.clear();
    _current = -1;
    _name.clear();
}

bool ZipFile::isOpen() const {
    std::lock_guard lock(_mutex);
    return _archive != nullptr;
}

bool ZipFile::fileExists(const std::string& entry) const {
    std::lock_guard lock(_mutex);
    return _archive && !entry.empty() && zip_name_locate(_archive, entry.c_str(), 0) >= 0;
}

// Gives -1 for a closed archive, an empty or unknown name, a size the archive does not state, or
// one too large for int64_t.
int64_t ZipFile::getFileSize(const std::string& entry) const {
    std::lock_guard lock(_mutex);
    zip_stat_t st;
    if (!_archive || entry.empty() || zip_stat(_archive, entry.c_str(), 0, &st) != 0) return -1;
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > static_cast<zip_uint64_t>(INT64_MAX)) return -1;
    return static_cast<int64_t>(st.size);
}

Data ZipFile::getFileData(const std::string& entry) const {
    std::lock_guard lock(_mutex);
    if (!_archive || entry.empty()) return {};
    zip_stat_t st;
    // The stated size is required, because the bytes read are checked against it below.
    if (zip_stat(_archive, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return {};
    if (st.size > kMaxEntrySize) {
        logf(LogLevel::Warn, "ZipFile: %s: entry '%s' is too large", _name.c_str(), entry.c_str());
        return {};
    }
    zip_file_t* file = zip_fopen_index(_archive, st.index, 0);
    if (!file) {
        logf(LogLevel::Warn, "ZipFile: %s: cannot open '%s': %s", _name.c_str(), entry.c_str(),
             zip_strerror(_archive));
        return {};
    }
    // Grown as bytes arrive, so a lying size field cannot make us allocate it up front.
    std::vector<uint8_t> bytes;
    // At most 16 MiB is reserved at the start: an entry stating 40 MiB reserves 16 and grows from
    // there as data arrives.
    bytes.reserve(static_cast<size_t>(std::min<zip_uint64_t>(st.size, 16u << 20)));
    uint8_t chunk[kReadChunkSize];
    bool ok = true;
    for (;;) {
        zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
        if (n < 0) { ok = false; break; }
        if (n == 0) break;
        // Stops as soon as the data passes the stated size, so no more than that size is ever
        // collected. Data that ends early is caught after the loop, so a partial entry is not
        // returned.
        if (bytes.size() + static_cast<size_t>(n) > st.size) { ok = false; break; }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    if (ok && bytes.size() != st.size) ok = false;
    if (!ok) {
        logf(LogLevel::Warn, "ZipFile: %s: entry '%s' is corrupt: %s", _name.c_str(), entry.c_str(),
             zip_file_strerror(file));
    }
    // Closed after the log line, since the error text belongs to the file handle.
    zip_fclose(file);
    return ok ? Data(std::move(bytes)) : Data();
}

std::vector<std::string> ZipFile::listFiles() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    if (!_archive) return names;
    zip_int64_t count = zip_get_num_entries(_archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(i), 0);
        if (name && *name) names.emplace_back(name);
    }
    // Sorting brings equal names together, which std::unique needs to drop the duplicates.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Gives the direct children of the folder, with subfolders ending in a slash. For "a", the entries
// "a/b/c.png" and "a/d.png" give "b/" and "d.png"; the entry "a/" itself is left out. Both "" and
// "/" mean the top level.
std::vector<std::string> ZipFile::listFiles(const std::string& folder) const {
    std::string prefix = folder;
    if (prefix == "/") prefix.clear();
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::set<std::string> children;
    // listFiles() takes the lock and returns its own list, so no lock is held here.
    for (const auto& name : listFiles()) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = name.substr(prefix.size());
        auto slash = rest.find('/');
        // Many entries below one subfolder shorten to the same text, and the set keeps it once.
        children.insert(slash == std::string::npos ? rest : rest.substr(0, slash + 1));
    }
    return {children.begin(), children.end()};
}

int64_t ZipFile::getEntryCount() const {
    std::lock_guard lock(_mutex);
    return _archive ? zip_get_num_entries(_archive, 0) : 0;
}

bool ZipFile::goToFirstFile() {
    std::lock_guard lock(_mutex);
    closeCurrentFileLocked();
    // -1 means that the cursor is on no entry; it stays so for a closed or empty archive.
    _current = -1;
    if (!_archive || zip_get_num_entries(_archive, 0) <= 0) return false;
    _current = 0;
    return true;
}

bool ZipFile::goToNextFile() {
    std::lock_guard lock(_mutex);
    closeCurrentFileLocked();
    if (!_archive || _current < 0) return false;
    if (_current + 1 >= zip_get_num_entries(_archive, 0)) {
        // Past the last entry the cursor is dropped, so further calls give false until
        // goToFirstFile is called again.
        _current = -1;
        return false;
    }
    ++_current;
    return true;
}

std::string ZipFile::getCurrentFileName() const {
    std::lock_guard lock(_mutex);
    if (!_archive || _current < 0) return {};
    const char* name = zip_get_name(_archive, static_cast<zip_uint64_t>(_current), 0);
    if (!name) return {};
    std::string result = name;
    // A name over the limit gives an empty string rather than a shortened one, which could match
    // another entry. The cursor stays where it is.
    if (result.size() > kMaxEntryNameLength) {
        logf(LogLevel::Warn, "ZipFile: %s: entry %lld has a name longer than %zu bytes", _name.c_str(),
             static_cast<long long>(_current), kMaxEntryNameLength);
        return {};
    }
    return result;
}

bool ZipFile::openCurrentFile() {
    std::lock_guard lock(_mutex);
    // Opening again starts the entry from its beginning, because the earlier handle is closed
    // first.
    closeCurrentFileLocked();
    if (!_archive || _current < 0) return false;
    _currentFile = zip_fopen_index(_archive, static_cast<zip_uint64_t>(_current), 0);
    if (!_currentFile) {
        logf(LogLevel::Warn, "ZipFile: %s: cannot open entry %lld: %s", _name.c_str(),
             static_cast<long long>(_current), zip_strerror(_archive));
        return false;
    }
    return true;
}

int ZipFile::readCurrentFile(void* buffer, size_t size) {
    std::lock_guard lock(_mutex);
    if (!_currentFile || !buffer) return -1;
    // The size is capped at INT_MAX so that the count read fits the int returned. 0 means the end
    // of the entry, or a size of 0; -1 means no open entry, a null buffer or a failed read.
    zip_int64_t n = zip_fread(_currentFile, buffer, std::min<size_t>(size, INT_MAX));
    if (n < 0) {
        logf(LogLevel::Warn, "ZipFile: %s: entry %lld is corrupt: %s", _name.c_str(),
             static_cast<long long>(_current), zip_file_strerror(_currentFile));
        return -1;
    }
    return static_cast<int>(n);
}

void ZipFile::closeCurrentFile() {
    std::lock_guard lock(_mutex);
    closeCurrentFileLocked();
}

// The caller must hold _mutex. With no entry open it does nothing, so it can be called repeatedly.
void ZipFile::closeCurrentFileLocked() {
    if (_currentFile) zip_fclose(_currentFile);
    _currentFile = nullptr;
}

}  // namespace engine
