#pragma once
// A writable folder of the bench's own, "/tmp/<prefix>-XXXXXX/", set as the engine's writable
// path when made and removed with everything in it when destroyed (keep one static per run).
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"

namespace bench {

struct WritableFolder {
    explicit WritableFolder(const char* prefix) {
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        if (const char* dir = ::mkdtemp(pattern.data())) path = std::string(dir) + "/";
        engine::FileUtils::getInstance()->setWritablePath(path);
    }
    ~WritableFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    WritableFolder(const WritableFolder&) = delete;
    WritableFolder& operator=(const WritableFolder&) = delete;
    std::string path;
};

}  // namespace bench
