/*
 * Checks the RC4 and XXTEA helpers against fixed vectors, by round trips and with input they have
 * to refuse. The ciphers are called directly, with no fixture or server, so each test stands
 * alone. A refused call shows itself as null data, which is why the failure checks ask for isNull
 * and not for an exception.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/net/EncryptUtils.h"

namespace kavren {
namespace {

using engine::Data;

std::string hex(const Data& data) {
    std::string out;
    // Two digits and the ending zero that snprintf writes; upper case matches the expected
    // strings.
    char digits[3];
    for (uint8_t b : data.bytes()) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        out += digits;
    }
    return out;
}

struct Rc4Case {
    const char* key;
    const char* plain;
    const char* cipherHex;
};

// The classic published RC4 vectors.
TEST(NetworkEncryptTest, Rc4MatchesKnownVectorsBothWays) {
    const Rc4Case cases[] = {
        {"Key", "Plaintext", "BBF316E8D940AF0AD3"},
        {"Wiki", "pedia", "1021BF0420"},
        {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"},
    };
    for (const auto& c : cases) {
        Data cipher = EncryptUtils::rc4Encrypt(Data::fromString(c.plain), c.key);
        EXPECT_EQ(hex(cipher), c.cipherHex) << c.key;
        EXPECT_EQ(EncryptUtils::rc4Decrypt(cipher, c.key).toString(), c.plain) << c.key;
    }
}

TEST(NetworkEncryptTest, Rc4KeyLengthMustBeOneTo256) {
    Data plain = Data::fromString("payload");
    EXPECT_TRUE(EncryptUtils::rc4Encrypt(plain, "").isNull());
    EXPECT_TRUE(EncryptUtils::rc4Encrypt(plain, std::string(257, 'k')).isNull());
    Data longest = EncryptUtils::rc4Encrypt(plain, std::string(256, 'k'));
    EXPECT_EQ(longest.getSize(), plain.getSize());
    EXPECT_EQ(EncryptUtils::rc4Decrypt(longest, std::string(256, 'k')), plain);
    EXPECT_TRUE(EncryptUtils::rc4Encrypt(Data(), "k").isNull());
}

TEST(NetworkEncryptTest, XxteaRoundTripsEverySizeAndPadsToWords) {
    for (size_t size = 1; size <= 33; ++size) {
        std::string plain;
        // From the fifth byte on the values pass 127 (4 * 37 + 1 = 149), so bytes with the high
        // bit set are covered too.
        for (size_t i = 0; i < size; ++i) plain += static_cast<char>(i * 37 + 1);
        Data cipher = EncryptUtils::xxteaEncrypt(Data::fromString(plain), "secret");
        // The size is rounded up to whole four-byte words and one word is added for the length: 5
        // bytes give 8 + 4 = 12, and 4 bytes give 8.
        EXPECT_EQ(cipher.getSize(), (size + 3) / 4 * 4 + 4) << size;
        EXPECT_NE(cipher.toString().substr(0, size), plain) << size;
        EXPECT_EQ(EncryptUtils::xxteaDecrypt(cipher, "secret").toString(), plain) << size;
    }
}

TEST(NetworkEncryptTest, XxteaKeyIsPaddedOrCutToSixteenBytes) {
    Data plain = Data::fromString("level 12 done");
    // The explicit length 5 keeps the two zero bytes; from the bare literal the string would end
    // at "abc", and the key would be compared with itself.
    EXPECT_EQ(EncryptUtils::xxteaEncrypt(plain, "abc"), EncryptUtils::xxteaEncrypt(plain, std::string("abc\0\0", 5)));
    EXPECT_EQ(EncryptUtils::xxteaEncrypt(plain, "0123456789abcdefXYZ"),
              EncryptUtils::xxteaEncrypt(plain, "0123456789abcdef"));
    EXPECT_NE(EncryptUtils::xxteaEncrypt(plain, "abc"), EncryptUtils::xxteaEncrypt(plain, "abd"));
}

TEST(NetworkEncryptTest, XxteaBadInputGivesEmpty) {
    Data cipher = EncryptUtils::xxteaEncrypt(Data::fromString("some text to hide"), "right key");
    EXPECT_TRUE(EncryptUtils::xxteaEncrypt(Data(), "k").isNull());
    EXPECT_TRUE(EncryptUtils::xxteaDecrypt(Data(), "k").isNull());
    // Neither 7 nor 9 is a multiple of four, which a cipher text has to be.
    EXPECT_TRUE(EncryptUtils::xxteaDecrypt(Data::fromString("1234567"), "k").isNull());
    EXPECT_TRUE(EncryptUtils::xxteaDecrypt(Data::fromString("123456789"), "k").isNull());
    // The stored length no longer fits, so a wrong key is caught rather than giving noise.
    EXPECT_TRUE(EncryptUtils::xxteaDecrypt(cipher, "wrong key").isNull());
}

}  // namespace
}  // namespace kavren
