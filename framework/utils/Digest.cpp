/*
 * Computes MD5 digests as Base64 text and SHA-256 digests as lower-case hex, and compares texts in
 * constant time. A failure gives an empty string, so a caller has to test for that before
 * comparing: two empty strings count as equal.
 */
#include "framework/utils/Digest.h"

#include <cstdio>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "engine/base/Base64.h"
#include "engine/base/Md5.h"
#include "engine/platform/FileUtils.h"

namespace kavren {

namespace {
constexpr size_t kBlockSize = 4096;

// Encodes the raw digest bytes, not their hex form.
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
    // Closed only after ferror() was read, since the stream may not be used afterwards.
    std::fclose(file);
    return failed ? std::string() : digestText(md5.finalDigest());
}

std::string computeMD5(const std::string& text) { return digestText(engine::md5Digest(text)); }

}  // namespace kavren

namespace kavren {

std::string computeSHA256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    // SHA-256 sets length to 32, which gives 64 characters.
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x3f gives "3", then "f".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

bool equalInConstantTime(const std::string& a, const std::string& b) {
    // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both texts.
    // Only the comparison of the contents takes constant time; a different length returns at once.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace kavren
