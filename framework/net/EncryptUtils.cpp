/*
 * Turns byte buffers into cipher text and back, each result in a new buffer. The XXTEA path packs
 * bytes into 32-bit words, runs its rounds over the word vector in place and unpacks it again.
 * Both directions share the key set-up and the mixing function, so a change to either shifts
 * encryption and decryption together and makes older cipher texts unreadable. RC4 XORs the data
 * with a key stream, so a second run with the same key undoes the first.
 */
#include "framework/net/EncryptUtils.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kavren {

namespace {

constexpr uint32_t kDelta = 0x9e3779b9;

using Key = std::array<uint32_t, 4>;

Key xxteaKey(std::string_view key) {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < key.size() && i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(key[i]);
    Key words{};
    for (size_t i = 0; i < 16; ++i) words[i / 4] |= static_cast<uint32_t>(bytes[i]) << (8 * (i % 4));
    return words;
}

// Bytes fill a word from its low end: 01 02 03 04 05 with the length gives 0x04030201, 0x00000005
// and 5. Unused bytes of the last data word stay zero.
std::vector<uint32_t> toWords(const uint8_t* bytes, size_t size, bool withLength) {
    size_t count = (size + 3) / 4;
    std::vector<uint32_t> words(count + (withLength ? 1 : 0), 0);
    for (size_t i = 0; i < size; ++i) words[i / 4] |= static_cast<uint32_t>(bytes[i]) << (8 * (i % 4));
    if (withLength) words.back() = static_cast<uint32_t>(size);
    return words;
}

engine::Data toBytes(const std::vector<uint32_t>& words, size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return engine::Data(std::move(bytes));
}

uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const Key& k) {
    // The key index stays within 0..3 because callers pass an e below 4.
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void encryptWords(std::vector<uint32_t>& v, const Key& k) {
    size_t n = v.size() - 1;
    if (v.size() < 2) return;
    uint32_t z = v[n], y, sum = 0;
    // Short texts get more rounds: 2 words give 6 + 26 = 32, 53 words or more give 6.
    for (uint32_t rounds = 6 + 52 / static_cast<uint32_t>(v.size()); rounds > 0; --rounds) {
        sum += kDelta;
        uint32_t e = (sum >> 2) & 3;
        size_t p = 0;
        for (; p < n; ++p) {
            y = v[p + 1];
            z = v[p] += mix(sum, y, z, p, e, k);
        }
        // p equals n here; the last word's right neighbour is the first one, already changed in
        // this round.
        y = v[0];
        z = v[n] += mix(sum, y, z, p, e, k);
    }
}

void decryptWords(std::vector<uint32_t>& v, const Key& k) {
    size_t n = v.size() - 1;
    if (v.size() < 2) return;
    uint32_t rounds = 6 + 52 / static_cast<uint32_t>(v.size());
    // Starts from the sum encryption ended with. Each round takes one kDelta off, so the 32-bit
    // sum is back at 0 after exactly `rounds` rounds.
    uint32_t y = v[0], z, sum = rounds * kDelta;
    while (sum != 0) {
        uint32_t e = (sum >> 2) & 3;
        size_t p = n;
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mix(sum, y, z, p, e, k);
        }
        z = v[n];
        y = v[0] -= mix(sum, y, z, p, e, k);
        sum -= kDelta;
    }
}

}  // namespace

engine::Data EncryptUtils::rc4Encrypt(const engine::Data& data, std::string_view key) {
    // The key size is a divisor below, so an empty key has to stop here.
    if (key.empty() || key.size() > 256 || data.isNull()) return {};
    std::array<uint8_t, 256> s{};
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<uint8_t>(i);
    for (size_t i = 0, j = 0; i < s.size(); ++i) {
        j = (j + s[i] + static_cast<uint8_t>(key[i % key.size()])) & 0xff;
        std::swap(s[i], s[j]);
    }
    std::vector<uint8_t> out(data.bytes());
    size_t i = 0, j = 0;
    for (auto& byte : out) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        byte ^= s[(s[i] + s[j]) & 0xff];
    }
    return engine::Data(std::move(out));
}

engine::Data EncryptUtils::xxteaEncrypt(const engine::Data& data, std::string_view key) {
    if (data.isNull() || data.getSize() > UINT32_MAX) return {};
    auto words = toWords(data.getBytes(), data.getSize(), true);
    encryptWords(words, xxteaKey(key));
    return toBytes(words, words.size() * 4);
}

engine::Data EncryptUtils::xxteaDecrypt(const engine::Data& data, std::string_view key) {
    size_t size = data.getSize();
    if (size < 8 || size % 4 != 0) return {};
    auto words = toWords(data.getBytes(), size, false);
    decryptWords(words, xxteaKey(key));
    // A 12-byte text holds two data words and the length, so only lengths 5 to 8 pass.
    size_t plainSize = words.back();
    // The stored length must land in the last data word, or the key was wrong.
    if (plainSize + 7 < size || plainSize + 4 > size) return {};
    return toBytes(words, plainSize);
}

}  // namespace kavren
