/*
 * Wraps OpenSSL's block encoder and decoder, adding size limits before the int conversions and a
 * strict check of the text.
 */
#include "engine/base/Base64.h"

#include <openssl/evp.h>

#include <climits>

namespace engine::base64 {

namespace {

bool inAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

std::string encode(const void* bytes, size_t size) {
    if (size == 0) return "";
    // The text is a third longer than the input and its length must fit an int; larger input gives
    // an empty string.
    if (size > static_cast<size_t>(INT_MAX) / 4 * 3) return "";
    // Four characters per started group of three bytes, plus the terminating NUL that
    // EVP_EncodeBlock writes: 5 bytes need 8 + 1.
    std::string text(4 * ((size + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                            static_cast<const unsigned char*>(bytes), static_cast<int>(size));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

std::optional<std::vector<uint8_t>> decode(std::string_view text) {
    if (text.empty()) return std::vector<uint8_t>{};
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    // "TQ==" has padding 2, so 1 of its 3 decoded bytes is kept.
    size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        // Also refuses an '=' before the final padding.
        if (!inAlphabet(text[i])) return std::nullopt;
    }
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    bytes.resize(static_cast<size_t>(n) - padding);
    return bytes;
}

}  // namespace engine::base64
