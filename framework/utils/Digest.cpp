#include "framework/utils/Digest.h"

#include <cstdio>

#include "engine/base/Base64.h"
#include "engine/base/Md5.h"
#include "engine/platform/FileUtils.h"

namespace kavren {

namespace {
constexpr size_t kBlockSize = 4096;

std::string digestText(const engine::Md5Digest& digest) { return engine::base64::encode(digest.data(), digest.size()); }
}  // namespace

std::string computeFileMD5(const std::string& path) {
    auto* files = engine::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) return {};
    std::FILE* file = std::fopen(files->toRealPath(fullPath).c_str(), "rb");
    if (!file) return {};
    engine::Md5 md5;
    unsigned char block[kBlockSize];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) md5.update(block, n);
    // A read error (a folder opens but cannot be read) must not pass for a digest of fewer bytes.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? std::string() : digestText(md5.finalDigest());
}

std::string computeMD5(const std::string& text) { return digestText(engine::md5Digest(text)); }

}  // namespace kavren
