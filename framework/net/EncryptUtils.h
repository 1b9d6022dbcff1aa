#pragma once
// Symmetric ciphers over byte buffers: RC4 (one function both ways) and XXTEA in the common
// packaging (the plain length stored in a trailing 32-bit word, little-endian words, the key
// zero-padded or cut to 16 bytes). Nothing in the game calls these; they sit beside the HTTP
// layer for services that obfuscate payloads. Bad input (an RC4 key outside 1..256 bytes, an
// empty buffer, an XXTEA text whose stored length does not fit) gives an empty buffer.
#include <string_view>

#include "engine/base/Data.h"

namespace kavren {

class EncryptUtils {
public:
    static engine::Data rc4Encrypt(const engine::Data& data, std::string_view key);
    static engine::Data rc4Decrypt(const engine::Data& data, std::string_view key) { return rc4Encrypt(data, key); }

    static engine::Data xxteaEncrypt(const engine::Data& data, std::string_view key);
    static engine::Data xxteaDecrypt(const engine::Data& data, std::string_view key);
};

}  // namespace kavren
