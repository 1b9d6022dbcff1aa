/*
 * Checks the MD5 helpers for text and for files, both of which return the digest as Base64. The
 * text digest is first pinned to published vectors. The file tests then mostly compare against the
 * text digest, so they mean little if the vector test fails. Files are written to the test's
 * writable folder and read back by relative name and by full path.
 */
#include "framework/utils/Digest.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::FileUtils;

class DigestTest : public engine::test::EngineTest {};

// The RFC 1321 test suite, as Base64 of the digest.
struct Vector {
    // A plain C string ends at its first NUL, so text with a NUL inside cannot be listed here and
    // has its own test.
    const char* text;
    const char* digest;
};
// The 62 and 80 byte texts no longer fit into one 64-byte MD5 block once padded, so they also
// cover the step from block to block.
constexpr Vector kVectors[] = {
    {"", "1B2M2Y8AsgTpgAmY7PhCfg=="},
    {"a", "DMF1ucDxtqgxw5niaXcmYQ=="},
    {"abc", "kAFQmDzST7DWlj99KOF/cg=="},
    {"message digest", "+WtpfXy3k41SWi8xqvFh0A=="},
    {"abcdefghijklmnopqrstuvwxyz", "w/zT12GS5AB9+0lsymfhOw=="},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "0XSrmNJ32fWlYRwsn0Gdnw=="},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "V+30oivjyVWsSdouIQe2eg=="},
};

TEST_F(DigestTest, TextDigestsMatchTheReferenceVectors) {
    for (const auto& v : kVectors) EXPECT_EQ(kavren::computeMD5(v.text), v.digest) << '"' << v.text << '"';
}

TEST_F(DigestTest, TextDigestCoversEveryByteIncludingNul) {
    // The explicit length keeps all four bytes. Without it the string would stop at the NUL and
    // equal "ab".
    std::string withNul("ab\0c", 4);
    EXPECT_NE(kavren::computeMD5(withNul), kavren::computeMD5("ab"));
    // 16 digest bytes make six Base64 groups of four characters, padding included.
    EXPECT_EQ(kavren::computeMD5(withNul).size(), 24u);
}

TEST_F(DigestTest, FileDigestOfAPackedAssetMatchesItsText) {
    // digest.txt holds exactly "message digest".
    ASSERT_EQ(FileUtils::getInstance()->fullPathForFilename("framework/utils/digest.txt").rfind("assets/", 0), 0u);
    EXPECT_EQ(kavren::computeFileMD5("framework/utils/digest.txt"), "+WtpfXy3k41SWi8xqvFh0A==");
}

TEST_F(DigestTest, FileDigestSpanningManyBlocksEqualsTheTextDigest) {
    // Sizes around the 4096-byte block: one short, exact, one over, several blocks and a tail.
    for (size_t size : {0u, 4095u, 4096u, 4097u, 3u * 4096u + 17u}) {
        std::string text(size, '\0');
        // The pattern repeats every 251 bytes, which does not divide 4096, so blocks differ: byte
        // 0 is 7 and byte 4096 is 228. A block lost, repeated or swapped would therefore change
        // the digest.
        for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 31 + 7) % 251);
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(text, "blob.bin"));
        EXPECT_EQ(kavren::computeFileMD5("blob.bin"), kavren::computeMD5(text)) << size;
        EXPECT_EQ(kavren::computeFileMD5(writablePath() + "blob.bin"), kavren::computeMD5(text)) << size;
    }
}

TEST_F(DigestTest, UnreadablePathsGiveEmptyText) {
    FileUtils::getInstance()->createDirectory("folder");
    // The folder is the subtle case: on Linux, opening one for reading can succeed and only the
    // read fails. It must not come out as the digest of an empty file.
    for (std::string path : {std::string(), std::string("missing.bin"), std::string("assets/missing.bin"),
                             std::string("/nonexistent/dir/file"), writablePath() + "folder"})
        EXPECT_EQ(kavren::computeFileMD5(path), "") << path;
}

}  // namespace
