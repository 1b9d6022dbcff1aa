#pragma once
// Base64 with the standard alphabet and "=" padding (RFC 4648), through OpenSSL. Decoding is
// strict: a length that is not a multiple of four, a character outside the alphabet or padding
// anywhere but the end gives nullopt. No line breaks are written or accepted.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Data.h"

namespace engine::base64 {

std::string encode(const void* bytes, size_t size);
inline std::string encode(std::string_view text) { return encode(text.data(), text.size()); }
inline std::string encode(const std::vector<uint8_t>& bytes) { return encode(bytes.data(), bytes.size()); }
inline std::string encode(const Data& data) { return encode(data.getBytes(), data.getSize()); }

std::optional<std::vector<uint8_t>> decode(std::string_view text);

}  // namespace engine::base64
