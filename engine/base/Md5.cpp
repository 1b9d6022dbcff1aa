/*
 * Feeds bytes into an OpenSSL digest context and returns the result raw or as hex. The context is
 * initialised on construction and again after each final, so one object can digest several inputs
 * in turn.
 */
#include "engine/base/Md5.h"

#include <openssl/evp.h>

namespace engine {

struct Md5::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
    void restart() { EVP_DigestInit_ex(ctx, EVP_md5(), nullptr); }
};

Md5::Md5() : _context(std::make_unique<Context>()) { _context->restart(); }

Md5::~Md5() = default;

void Md5::update(const void* bytes, size_t size) {
    // An empty input leaves the digest unchanged, and its pointer, which may be null, is not
    // passed on.
    if (size > 0) EVP_DigestUpdate(_context->ctx, bytes, size);
}

Md5Digest Md5::finalDigest() {
    Md5Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(_context->ctx, digest.data(), &length);
    // A finalised context takes no more data until it is initialised again.
    _context->restart();
    return digest;
}

std::string Md5::finalHex() {
    auto digest = finalDigest();
    return toHex(digest.data(), digest.size());
}

std::string toHex(const uint8_t* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: byte 0x3c gives "3c", and 0x05 keeps its leading zero.
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

Md5Digest md5Digest(const void* bytes, size_t size) {
    Md5 md5;
    md5.update(bytes, size);
    return md5.finalDigest();
}

std::string md5Hex(const void* bytes, size_t size) {
    auto digest = md5Digest(bytes, size);
    return toHex(digest.data(), digest.size());
}

}  // namespace engine
