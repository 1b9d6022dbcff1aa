/*
 * Checks how FileUtils resolves, reads, lists and writes files across the asset roots and the
 * writable folder. Names beginning with assets/ are looked up through layered roots, while
 * relative names can also reach the writable folder. Tests either use the fixture's own data or
 * build two small roots with useOwnRoots, which puts real files on disk before switching the roots
 * over. Writes go to a temporary that is then renamed, and the onBeforeRename hook lets a test
 * look at or stop that moment. The FileUtils instance is shared, so hooks and settings changed by
 * a test are put back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Goes around FileUtils, so the prepared files do not depend on the code under test. The parent
// folders come first because ofstream does not create them.
void writeReal(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Keeps just the nine permission bits, as in 0600; a path that cannot be examined gives 0, which
// matches none of the expected modes.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// The mode an ordinary new file gets. umask can be read only by setting it, so it is set to 0 and
// put back at once. With a mask of 022 the result is 0666 & ~022 = 0644.
mode_t sharedMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class FileUtilsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        files = FileUtils::getInstance();
    }
    void TearDown() override {
        // The hooks set by tests capture locals by reference, and the instance outlives the test,
        // so a hook left here would refer to dead variables.
        files->onBeforeRename = nullptr;
        EngineTest::TearDown();
    }
    // Two asset roots of our own, the later lying over the earlier.
    void useOwnRoots() {
        // The closing slash is needed: file names are appended to these roots by plain
        // concatenation.
        lower = writablePath() + "lower/";
        upper = writablePath() + "upper/";
        writeReal(lower + "img/shared.txt", "lower");
        writeReal(lower + "img/only_lower.txt", "L");
        writeReal(upper + "img/shared.txt", "upper!");
        writeReal(upper + "img/only_upper.txt", "U");
        writeReal(upper + "prefixed/img/shared.txt", "prefixed");
        fs::create_directories(upper + "img/deeper");
        files->setAssetRoots({lower, upper});
    }

    // Borrowed from getInstance in SetUp; the fixture does not delete it.
    FileUtils* files = nullptr;
    // Stay empty until useOwnRoots fills them.
    std::string lower, upper;
};

TEST_F(FileUtilsTest, TestDataLiesOverResourcesInTheFixture) {
    EXPECT_EQ(files->fullPathForFilename("platform/hello.txt"), "assets/platform/hello.txt");
    EXPECT_EQ(files->getStringFromFile("assets/platform/hello.txt"), "hello from the test assets\n");
    // The assets/ name is virtual; toRealPath gives the place on disk, here in the test data
    // folder.
    EXPECT_EQ(files->toRealPath("assets/platform/hello.txt"), test::testDataDir() + "/platform/hello.txt");
    EXPECT_TRUE(files->isDirectoryExist("assets/platform/folder"));
}

TEST_F(FileUtilsTest, LaterRootWinsForEveryOperation) {
    useOwnRoots();
    EXPECT_EQ(files->getStringFromFile("assets/img/shared.txt"), "upper!");
    EXPECT_EQ(files->getStringFromFile("img/shared.txt"), "upper!");
    // The texts differ in length, upper! with 6 bytes and lower with 5, so the size also tells
    // which root answered.
    EXPECT_EQ(files->getFileSize("assets/img/shared.txt"), 6);
    EXPECT_EQ(files->toRealPath("assets/img/shared.txt"), upper + "img/shared.txt");
    // A name only the lower root has still resolves.
    EXPECT_EQ(files->getStringFromFile("assets/img/only_lower.txt"), "L");
    EXPECT_EQ(files->toRealPath("assets/img/only_lower.txt"), lower + "img/only_lower.txt");
    EXPECT_TRUE(files->isFileExist("assets/img/only_lower.txt"));
    EXPECT_FALSE(files->isFileExist("assets/img"));
    EXPECT_TRUE(files->isDirectoryExist("assets/img"));
}

TEST_F(FileUtilsTest, FullPathForFilename) {
    useOwnRoots();
    writeReal(writablePath() + "saved/state.json", "{}");
    files->setSearchPaths({"prefixed/"});
    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {"img/shared.txt", "assets/prefixed/img/shared.txt"},  // a search path comes first
        {"img/only_upper.txt", "assets/img/only_upper.txt"},   // then the plain name
        {"img/only_lower.txt", "assets/img/only_lower.txt"},
        {"saved/state.json", writablePath() + "saved/state.json"},
        {"/etc/hostname", "/etc/hostname"},
        {"assets/img/x.png", "assets/img/x.png"},
        {"no/such/file.png", "no/such/file.png"},
        {"", ""},
    };
    // Absolute names and names already under assets/ come back unchanged, even where no such file
    // exists, as with assets/img/x.png. A relative name found nowhere is returned as it was given.
    for (const auto& c : cases) EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;
    // Reading by a plain name takes the same route, so the search path beats the upper! text in
    // the upper root.
    EXPECT_EQ(files->getStringFromFile("img/shared.txt"), "prefixed");
}

TEST_F(FileUtilsTest, ListFilesMergesRootsWithDotEntriesAndFolderSlashes) {
    useOwnRoots();
    std::vector<std::string> expected = {
        "assets/img/./",         "assets/img/../",         "assets/img/deeper/",
        "assets/img/only_lower.txt", "assets/img/only_upper.txt", "assets/img/shared.txt",
    };
    // shared.txt is in both roots but appears once, and the merged entries come in sorted order.
    // The next line shows that a closing slash on the folder changes nothing.
    EXPECT_EQ(files->listFiles("assets/img"), expected);
    EXPECT_EQ(files->listFiles("assets/img/"), expected);
    EXPECT_TRUE(files->listFiles("assets/none").empty());
}

TEST_F(FileUtilsTest, ListFilesOfTheWritableFolder) {
    writeReal(writablePath() + "box/a.bin", "a");
    fs::create_directories(writablePath() + "box/inner");
    std::string box = writablePath() + "box/";
    std::vector<std::string> expected = {box + "./", box + "../", box + "a.bin", box + "inner/"};
    EXPECT_EQ(files->listFiles(writablePath() + "box"), expected);
    EXPECT_EQ(files->listFiles("box"), expected);  // relative names reach the writable folder
    EXPECT_TRUE(files->listFiles(writablePath() + "missing").empty());
}

TEST_F(FileUtilsTest, MissingFilesReadAsEmpty) {
    // The last path is an existing folder, which counts as no file in all four calls.
    for (const std::string path : {"assets/nope.txt", "nope.txt", "/no/such/dir/f", "", "assets/platform"}) {
        EXPECT_TRUE(files->getDataFromFile(path).isNull()) << path;
        EXPECT_EQ(files->getStringFromFile(path), "") << path;
        EXPECT_EQ(files->getFileSize(path), -1) << path;
        EXPECT_FALSE(files->isFileExist(path)) << path;
    }
}

// A missing file read shows its popup unless the app turned them off; an existence check or a
// file that is there shows none.
TEST_F(FileUtilsTest, AMissingFileReadShowsAPopupUntilTheyAreTurnedOff) {
    // The popup is on by default, and the rest of the test relies on it.
    ASSERT_TRUE(files->isPopupNotify());
    writeReal(writablePath() + "there.txt", "here");
    EXPECT_EQ(files->getLastMissingFilePopup(), "");
    EXPECT_FALSE(files->isFileExist("gone.txt"));
    EXPECT_EQ(files->getStringFromFile("there.txt"), "here");
    EXPECT_EQ(files->getLastMissingFilePopup(), "");
    files->getStringFromFile("assets/nope.txt");
    EXPECT_EQ(files->getLastMissingFilePopup(), "assets/nope.txt");
    EXPECT_EQ(files->getStringFromFile("there.txt"), "here");
    // A successful read does not clear the name, so it stays that of the last miss shown.
    EXPECT_EQ(files->getLastMissingFilePopup(), "assets/nope.txt");

    files->setPopupNotify(false);
    EXPECT_FALSE(files->isPopupNotify());
    EXPECT_TRUE(files->getDataFromFile("other.bin").isNull());
    // With popups off a miss leaves the old name in place; other.bin is not recorded.
    EXPECT_EQ(files->getLastMissingFilePopup(), "assets/nope.txt");
    // The setting lives on the shared instance, so it is turned back on for whatever runs next.
    files->setPopupNotify(true);
}

TEST_F(FileUtilsTest, WritesReplaceWholeAndNeverReachAssets) {
    std::string target = writablePath() + "state.txt";
    ASSERT_TRUE(files->writeStringToFile("first", target));
    // Writes over an existing file. The folder then lists ./, ../ and state.txt, the three entries
    // counted below; a leftover temporary would be a fourth.
    ASSERT_TRUE(files->writeDataToFile(Data::fromString("second"), target));
    EXPECT_EQ(files->getStringFromFile(target), "second");
    // No temporary stays behind after a finished write.
    EXPECT_EQ(files->listFiles(writablePath()).size(), 3u);

    EXPECT_FALSE(files->writeStringToFile("x", "assets/platform/hello.txt"));
    EXPECT_EQ(files->getStringFromFile("assets/platform/hello.txt"), "hello from the test assets\n");
    // A write does not create missing folders; createDirectory has to come first.
    EXPECT_FALSE(files->writeStringToFile("x", writablePath() + "no/such/folder/f.txt"));
    EXPECT_FALSE(files->createDirectory("assets/new"));
    EXPECT_FALSE(files->removeFile("assets/platform/hello.txt"));
}

TEST_F(FileUtilsTest, WriteStoppedBeforeItsRenameLeavesTheOldFileWhole) {
    std::string target = writablePath() + "save.json";
    ASSERT_TRUE(files->writeStringToFile("{\"old\":true}", target));
    std::string leftTemp;
    // Runs when the temporary holds the new text but the target is still untouched. Returning
    // false ends the write there, much as a crash would.
    files->onBeforeRename = [&](const std::string& temp, const std::string& to) {
        EXPECT_EQ(to, target);
        leftTemp = temp;
        return false;
    };
    EXPECT_FALSE(files->writeStringToFile("{\"new\":", target));
    EXPECT_EQ(files->getStringFromFile(target), "{\"old\":true}");
    // The half-done write is a separate file in the same folder.
    ASSERT_FALSE(leftTemp.empty());
    EXPECT_EQ(fs::path(leftTemp).parent_path(), fs::path(target).parent_path());
    // The stopped write leaves its temporary behind, holding the text that never reached the
    // target.
    EXPECT_EQ(files->getStringFromFile(leftTemp), "{\"new\":");

    files->onBeforeRename = nullptr;
    ASSERT_TRUE(files->writeStringToFile("{\"new\":1}", target));
    EXPECT_EQ(files->getStringFromFile(target), "{\"new\":1}");
}

TEST_F(FileUtilsTest, AnOwnerOnlyWriteIsPrivateFromItsTemporaryOn) {
    const std::string target = writablePath() + "secret.bin";
    // Starts from an existing file with the ordinary mode, so the private write has to replace
    // that mode and not merely create a new file.
    ASSERT_TRUE(files->writeStringToFile("shared", target));
    ASSERT_EQ(modeOf(target), sharedMode());
    mode_t tempMode = 0;
    // Reads the mode before the rename. Checking the target alone would miss a temporary that
    // others could read for a moment.
    files->onBeforeRename = [&](const std::string& temp, const std::string&) {
        tempMode = modeOf(temp);
        return true;
    };
    ASSERT_TRUE(files->writeDataToFile(Data::fromString("token"), target, FileUtils::Access::OwnerOnly));
    EXPECT_EQ(tempMode, 0600u);
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(files->getStringFromFile(target), "token");

    // The mode belongs to each write, not to the file.
    ASSERT_TRUE(files->writeStringToFile("open", target));
    // The hook is still set, so tempMode was taken afresh during this write and is not the 0600
    // from before.
    EXPECT_EQ(tempMode, sharedMode());
    EXPECT_EQ(modeOf(target), sharedMode());
}

TEST_F(FileUtilsTest, FolderOperations) {
    // Creates all three missing levels in one call.
    ASSERT_TRUE(files->createDirectory(writablePath() + "a/b/c"));
    EXPECT_TRUE(files->isDirectoryExist("a/b/c"));
    ASSERT_TRUE(files->writeStringToFile("x", "a/b/c/f.txt"));
    EXPECT_EQ(files->getStringFromFile(writablePath() + "a/b/c/f.txt"), "x");
    // This overload takes the folder and two names inside it; the one used below takes two whole
    // paths.
    EXPECT_TRUE(files->renameFile(writablePath() + "a/b/c", "f.txt", "g.txt"));
    EXPECT_FALSE(files->isFileExist(writablePath() + "a/b/c/f.txt"));
    EXPECT_EQ(files->getFileSize(writablePath() + "a/b/c/g.txt"), 1);
    EXPECT_FALSE(files->renameFile(writablePath() + "missing", writablePath() + "other"));
    EXPECT_TRUE(files->removeFile(writablePath() + "a/b/c/g.txt"));
    // The file is already gone, and removing a missing file reports false.
    EXPECT_FALSE(files->removeFile(writablePath() + "a/b/c/g.txt"));
    // The folder still holds b/c, so the removal has to work through nested folders.
    EXPECT_TRUE(files->removeDirectory(writablePath() + "a"));
    EXPECT_FALSE(files->isDirectoryExist(writablePath() + "a"));
}

TEST_F(FileUtilsTest, FileExtension) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"a/b.PNG", ".png"}, {"dir/photo", ""},           {"x.tar.GZ", ".gz"},
        {".hidden", ".hidden"}, {"my.dir/photo", ".dir/photo"}, {"", ""},
        {"name.", "."},
    };
    // The extension runs from the last dot of the whole string to its end, in lower case. Folders
    // are not split off first, so my.dir/photo gives .dir/photo, while x.tar.GZ gives .gz.
    for (const auto& c : cases) EXPECT_EQ(files->getFileExtension(c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace engine
