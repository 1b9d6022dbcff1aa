#pragma once
// MD5 digests (RFC 1321) through OpenSSL: one-shot helpers and a streaming digest for data read in
// blocks. Hex text is lower case, 32 characters.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Data.h"

namespace engine {

using Md5Digest = std::array<uint8_t, 16>;

class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void update(const void* bytes, size_t size);
    void update(std::string_view text) { update(text.data(), text.size()); }
    // Ends the digest; the object starts afresh for the next one.
    Md5Digest finalDigest();
    std::string finalHex();

private:
    struct Context;
    std::unique_ptr<Context> _context;
};

std::string toHex(const uint8_t* bytes, size_t size);

Md5Digest md5Digest(const void* bytes, size_t size);
inline Md5Digest md5Digest(std::string_view text) { return md5Digest(text.data(), text.size()); }
inline Md5Digest md5Digest(const Data& data) { return md5Digest(data.getBytes(), data.getSize()); }

std::string md5Hex(const void* bytes, size_t size);
inline std::string md5Hex(std::string_view text) { return md5Hex(text.data(), text.size()); }
inline std::string md5Hex(const Data& data) { return md5Hex(data.getBytes(), data.getSize()); }
inline std::string md5Hex(const std::vector<uint8_t>& bytes) { return md5Hex(bytes.data(), bytes.size()); }

}  // namespace engine
