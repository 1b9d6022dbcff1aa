/*
 * Reads a sample zip archive by entry name, by folder and by walking its entries, then repeats the
 * calls on damaged copies. The walk moves a cursor with goToFirstFile() and goToNextFile(), and
 * each entry's data is opened, read in chunks and closed before moving on. Damaged archives are
 * made at run time from the sample's own bytes, by cutting them short or flipping part of the
 * compressed data. The corruption test depends on big.bin being the first entry stored in the
 * archive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/ZipFile.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

// big.bin in the fixture: 20000 bytes of this pattern, so chunked reads can be checked.
std::vector<uint8_t> bigPattern() {
    std::vector<uint8_t> bytes(20000);
    // Starts 3, 10, 17 and repeats every 251 bytes. Since 8192 is not a multiple of 251, a chunk
    // that is repeated, lost or misplaced changes the result.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 7 + 3) % 251);
    return bytes;
}

class ZipFileTest : public test::EngineTest {
protected:
    const std::string kSample = "media/sample.zip";
    Data sampleBytes() { return FileUtils::getInstance()->getDataFromFile(kSample); }
};

TEST_F(ZipFileTest, ListsEveryEntrySortedAndReadsThem) {
    ZipFile zip;
    ASSERT_TRUE(zip.open(FileUtils::getInstance()->fullPathForFilename(kSample)));
    // Listing is sorted by name and folder entries keep their slash. The archive has no entry for
    // "implicit/" itself, only for a file beneath it, so that folder is not listed and
    // fileExists() denies it below.
    EXPECT_EQ(zip.listFiles(), (Names{"a.txt", "big.bin", "docs/", "docs/img/", "docs/img/pic.png",
                                      "docs/readme.txt", "implicit/only/file.txt"}));
    EXPECT_TRUE(zip.fileExists("a.txt"));
    EXPECT_TRUE(zip.fileExists("docs/"));
    EXPECT_FALSE(zip.fileExists("A.TXT"));
    EXPECT_FALSE(zip.fileExists("implicit/"));
    EXPECT_EQ(zip.getFileData("a.txt").toString(), "alpha\n");
    EXPECT_EQ(zip.getFileData("big.bin").bytes(), bigPattern());
    EXPECT_EQ(zip.getFileSize("big.bin"), 20000);
    EXPECT_EQ(zip.getFileSize("docs/readme.txt"), 7);
    // A missing entry gives -1, which keeps it distinct from an entry of zero bytes.
    EXPECT_EQ(zip.getFileSize("missing"), -1);
    EXPECT_TRUE(zip.getFileData("missing").isNull());
}

TEST_F(ZipFileTest, ListsTheDirectChildrenOfAFolder) {
    ZipFile zip(kSample);
    ASSERT_TRUE(zip.isOpen());
    // An empty name and "/" both mean the root, and the trailing slash of a folder is optional.
    // Folders without an entry of their own are derived from longer names:
    // "implicit/only/file.txt" yields "implicit/" at the root and "only/" below it. An unknown
    // folder or a file name gives an empty list.
    struct Case {
        const char* folder;
        Names children;
    } cases[] = {
        {"", {"a.txt", "big.bin", "docs/", "implicit/"}},
        {"/", {"a.txt", "big.bin", "docs/", "implicit/"}},
        {"docs/", {"img/", "readme.txt"}},
        {"docs", {"img/", "readme.txt"}},
        {"docs/img/", {"pic.png"}},
        {"implicit/", {"only/"}},
        {"implicit/only/", {"file.txt"}},
        {"nope/", {}},
        {"a.txt", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(zip.listFiles(c.folder), c.children) << "folder '" << c.folder << "'";
}

TEST_F(ZipFileTest, OpensArchivesFromMemoryAndFromAssetPaths) {
    ZipFile fromMemory;
    ASSERT_TRUE(fromMemory.openFromData(sampleBytes()));
    ZipFile fromAsset("assets/media/sample.zip");
    ASSERT_TRUE(fromAsset.isOpen());
    EXPECT_EQ(fromMemory.listFiles(), fromAsset.listFiles());
    // The hex escape ends at the P, which is not a hex digit, so the entry starts with the single
    // byte 0x89.
    EXPECT_EQ(fromMemory.getFileData("docs/img/pic.png").toString(), "\x89PNG-not-really");
}

TEST_F(ZipFileTest, EntryWalkReadsInArchiveOrderInChunks) {
    ZipFile zip(kSample);
    // The two folder entries, "docs/" and "docs/img/", are counted as well.
    ASSERT_EQ(zip.getEntryCount(), 7);
    Names order;
    std::vector<uint8_t> big;
    std::vector<int> bigChunks;
    uint8_t buffer[ZipFile::kReadChunkSize];
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        std::string name = zip.getCurrentFileName();
        order.push_back(name);
        // Folder entries have no data to read. The loop header still moves on to the next entry.
        if (name.back() == '/') continue;
        ASSERT_TRUE(zip.openCurrentFile()) << name;
        // Zero marks the end of the entry and a negative value an error. The loop ends on zero
        // alone, so the assertion inside is what stops it on an error.
        for (int n; (n = zip.readCurrentFile(buffer, sizeof buffer)) != 0;) {
            ASSERT_GT(n, 0) << name;
            if (name == "big.bin") {
                bigChunks.push_back(n);
                big.insert(big.end(), buffer, buffer + n);
            }
        }
        zip.closeCurrentFile();
    }
    // Stored order, unlike the sorted order of listFiles().
    EXPECT_EQ(order, (Names{"big.bin", "a.txt", "docs/", "docs/readme.txt", "docs/img/", "docs/img/pic.png",
                            "implicit/only/file.txt"}));
    // 8192 + 8192 + 3616 = 20000: each read fills the buffer until the last one takes the rest.
    EXPECT_EQ(bigChunks, (std::vector<int>{8192, 8192, 3616}));
    EXPECT_EQ(big, bigPattern());
    // Walking past the last entry leaves no current one, so the name is empty and both opening and
    // advancing fail.
    EXPECT_EQ(zip.getCurrentFileName(), "");
    EXPECT_FALSE(zip.openCurrentFile());
    EXPECT_FALSE(zip.goToNextFile());
}

TEST_F(ZipFileTest, NamesLongerThanTheLimitAreRefused) {
    ZipFile zip("media/longname.zip");
    ASSERT_TRUE(zip.goToFirstFile());
    EXPECT_EQ(zip.getCurrentFileName(), "short.txt");
    ASSERT_TRUE(zip.goToNextFile());
    // Starts after the cursor has moved, so the log line must come from asking for the name.
    // Moving onto such an entry succeeds; its name comes back empty.
    LogCapture capture;
    EXPECT_EQ(zip.getCurrentFileName(), "");
    EXPECT_TRUE(capture.contains("longer than 512"));
}

TEST_F(ZipFileTest, TruncatedOrForeignArchivesFailCleanly) {
    Data whole = sampleBytes();
    ASSERT_FALSE(whole.isNull());
    struct Case {
        const char* name;
        // Number of bytes kept from the front. A zip is located through the record at its end, so
        // losing just the last byte already has to make opening fail.
        size_t keep;
    } cases[] = {{"empty", 0}, {"first bytes", 10}, {"half", whole.getSize() / 2}, {"all but one", whole.getSize() - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data cut(whole.getBytes(), c.keep);
        std::string path = writablePath() + "cut.zip";
        ASSERT_TRUE(FileUtils::getInstance()->writeDataToFile(cut, path));
        // Declared before both archives are opened, so it catches what they log while failing.
        LogCapture capture;
        ZipFile onDisk(path);
        EXPECT_FALSE(onDisk.isOpen());
        ZipFile inMemory;
        EXPECT_FALSE(inMemory.openFromData(cut));
        EXPECT_TRUE(capture.contains("ZipFile"));
        // An archive that failed to open must still accept every one of these calls and answer
        // with the empty, false or -1 result.
        for (ZipFile* zip : {&onDisk, &inMemory}) {
            EXPECT_TRUE(zip->listFiles().empty());
            EXPECT_TRUE(zip->listFiles("docs/").empty());
            EXPECT_FALSE(zip->fileExists("a.txt"));
            EXPECT_EQ(zip->getFileSize("a.txt"), -1);
            EXPECT_TRUE(zip->getFileData("a.txt").isNull());
            EXPECT_EQ(zip->getEntryCount(), 0);
            EXPECT_FALSE(zip->goToFirstFile());
            EXPECT_FALSE(zip->openCurrentFile());
            uint8_t b[4];
            EXPECT_EQ(zip->readCurrentFile(b, sizeof b), -1);
        }
    }
    ZipFile missing("media/none.zip");
    EXPECT_FALSE(missing.isOpen());
    ZipFile text;
    // Begins with the signature of a local file header, which alone must not pass for an archive.
    EXPECT_FALSE(text.openFromData(Data::fromString("PK\x03\x04 but nothing else")));
}

TEST_F(ZipFileTest, ACorruptEntryFailsWhileTheOthersStillRead) {
    Data bytes = sampleBytes();
    // Local header of big.bin: the compressed data follows its 30-byte header, name and extra field.
    std::vector<uint8_t>& raw = bytes.bytes();
    const char header[] = "PK\x03\x04";
    // header + 4 leaves out the literal's terminating zero. The first match is the first stored
    // entry, and the name check below confirms that it is big.bin.
    auto at = std::search(raw.begin(), raw.end(), header, header + 4);
    ASSERT_NE(at, raw.end());
    size_t offset = static_cast<size_t>(at - raw.begin());
    // Two-byte little-endian lengths: the bytes 7 and 0 give 7, the length of "big.bin".
    size_t nameLength = raw[offset + 26] | (raw[offset + 27] << 8);
    size_t extraLength = raw[offset + 28] | (raw[offset + 29] << 8);
    ASSERT_EQ(std::string(raw.begin() + static_cast<long>(offset) + 30, raw.begin() + static_cast<long>(offset + 30 + nameLength)),
              "big.bin");
    size_t data = offset + 30 + nameLength + extraLength;
    // XOR with a nonzero value changes each of the 40 bytes. The damage starts 20 bytes into the
    // compressed data, so headers and directory stay intact and the archive still opens.
    for (size_t i = 0; i < 40; ++i) raw[data + 20 + i] ^= 0xA5;

    ZipFile zip;
    ASSERT_TRUE(zip.openFromData(bytes));
    LogCapture capture;
    EXPECT_TRUE(zip.getFileData("big.bin").isNull());
    EXPECT_TRUE(capture.contains("corrupt"));
    EXPECT_EQ(zip.getFileData("a.txt").toString(), "alpha\n");

    ASSERT_TRUE(zip.goToFirstFile());
    ASSERT_EQ(zip.getCurrentFileName(), "big.bin");
    ASSERT_TRUE(zip.openCurrentFile());
    uint8_t buffer[ZipFile::kReadChunkSize];
    int n = 0;
    // Stops at the first result that is not positive. Three reads would cover the whole entry, so
    // the limit of ten only guards against a read that never ends.
    for (int i = 0; i < 10 && (n = zip.readCurrentFile(buffer, sizeof buffer)) > 0; ++i) {}
    EXPECT_EQ(n, -1);
}

}  // namespace
}  // namespace engine
