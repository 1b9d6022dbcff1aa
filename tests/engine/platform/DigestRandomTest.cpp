/*
 * Checks the MD5 digest, the Base64 codec and the seeded random source against published vectors,
 * the standard library and their own inverses. The digest and codec tests compare fixed texts,
 * then cover input fed in pieces and malformed input. The random tests seed the shared generator
 * first, so their draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/base/Base64.h"
#include "engine/base/Md5.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

TEST(Md5Test, KnownVectors) {
    // RFC 1321, appendix A.5.
    struct Case {
        const char* text;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(md5Hex(c.text), c.hex) << c.text;
        // The text and Data overloads must agree on the same bytes.
        EXPECT_EQ(md5Hex(Data::fromString(c.text)), c.hex) << c.text;
    }
}

TEST(Md5Test, StreamingEqualsOneShotAndRestartsAfterFinal) {
    std::string text = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
    Md5 md5;
    // The 80 characters go in as eleven pieces of 7 and one of 3. The tenth covers offsets 63 to
    // 69 and so crosses MD5's 64-byte block boundary.
    for (size_t i = 0; i < text.size(); i += 7) md5.update(text.substr(i, 7));
    EXPECT_EQ(md5.finalHex(), md5Hex(text));
    md5.update("abc");
    EXPECT_EQ(md5.finalHex(), "900150983cd24fb0d6963f7d28e17f72");
    // Nothing was added since the last finalHex, so this is the digest of no input and shows that
    // abc was dropped.
    EXPECT_EQ(md5.finalHex(), md5Hex(""));
}

TEST(Base64Test, KnownVectorsBothWays) {
    // RFC 4648, section 10.
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64::encode(c.plain), c.encoded) << c.plain;
        auto decoded = base64::decode(c.encoded);
        // Must stop the test on failure, as the next line dereferences the result. The empty text
        // decodes to an empty value, not to nullopt.
        ASSERT_TRUE(decoded.has_value()) << c.encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.plain);
    }
    // The digest text the game compares package files with.
    auto digest = md5Digest("");
    // Encodes the 16 raw bytes, not the 32 hex characters: five groups of three and one byte over
    // give 24 characters ending in two pads.
    EXPECT_EQ(base64::encode(digest.data(), digest.size()), "1B2M2Y8AsgTpgAmY7PhCfg==");
}

TEST(Base64Test, EveryByteRoundTrips) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(255 - i));
    // Lengths 1, 2 and 3 leave each possible remainder by three, hence two, one and no pads; 256
    // takes in all byte values.
    for (size_t n : {size_t{1}, size_t{2}, size_t{3}, size_t{255}, size_t{256}}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + n);
        EXPECT_EQ(base64::decode(base64::encode(part)), part) << n;
    }
}

TEST(Base64Test, InvalidInputIsReported) {
    // Covers broken lengths, a character outside the alphabet, padding that is too long, too early
    // or followed by more data, and whitespace, which is not skipped.
    for (const char* text : {"Zg=", "Zm9", "Zm9v!A==", "Z===", "====", "=Zm9", "Zg==Zg==", "Zm 9v", "Zm9v\n"}) {
        EXPECT_EQ(base64::decode(text), std::nullopt) << text;
    }
}

TEST(RandomTest, ReproducibleUnderASeedAndTheStandardTwister) {
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(randomInt(1, 100));
    Random::seed(42);
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) second.push_back(randomInt(1, 100));
    EXPECT_EQ(first, second);

    Random::seed(7);
    std::mt19937 reference(7);
    // next must hand out the raw generator output, unscaled and with no draw skipped.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::next(), reference());
}

TEST(RandomTest, RangesHoldTheirEnds) {
    Random::seed(1);
    std::set<int> seen;
    // With the seed fixed, whether 200 draws reach all three values does not vary between runs.
    for (int i = 0; i < 200; ++i) {
        int v = randomInt(-1, 1);
        ASSERT_GE(v, -1);
        ASSERT_LE(v, 1);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));  // both ends are included
    for (int i = 0; i < 200; ++i) {
        double d = randomReal(3.0, 10.0);
        ASSERT_GE(d, 3.0);
        ASSERT_LT(d, 10.0);
        float f = random01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

}  // namespace
}  // namespace engine
