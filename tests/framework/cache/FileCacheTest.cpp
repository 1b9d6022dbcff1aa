/*
 * Writes real files into cache folders, calls checkQuota and looks at what is left on disk. The
 * files come from writeCacheFile, whose strictly rising status-change times give the cache one
 * clear order of age. File sizes are large round amounts, so the small size of folder entries
 * cannot decide a case by accident.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "framework/cache/FileCache.h"
#include "tests/framework/cache/CacheTestSupport.h"

namespace kavren::test {
namespace {

using FileCacheTest = CacheTest;

constexpr size_t kUnit = 64 * 1024;  // far above the size of the folder entries
constexpr size_t kMiB = 1024 * 1024;

TEST_F(FileCacheTest, InstancesAndNamesLiveUnderTheWritablePath) {
    EXPECT_EQ(FileCache::getImages()->getName(), "imgCache");
    EXPECT_EQ(FileCache::getImages()->getQuota(), 20971520);
    EXPECT_EQ(FileCache::getLevels()->getName(), "lvCache");
    EXPECT_EQ(FileCache::getLevels()->getQuota(), 2097152);
    EXPECT_EQ(FileCache::getImages(), FileCache::getImages());

    FileCache cache("mine", 100);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(writablePath() + "mine"));
    EXPECT_EQ(cache.getFullName("a"), writablePath() + "mine/a");
    EXPECT_FALSE(cache.isExists("a"));
    writeCacheFile(cache, "a", 3);
    EXPECT_TRUE(cache.isExists("a"));
    FileCache again("mine", 100);  // an existing folder is fine
    EXPECT_TRUE(again.isExists("a"));
}

// The two lists run in parallel: entry i describes file "f" plus i, and a lower index means an
// older file. Quota and sizes are both counted in kUnit.
struct QuotaCase {
    const char* name;
    long quotaUnits;
    std::vector<size_t> unitsOldestFirst;
    std::vector<bool> kept;
};
void PrintTo(const QuotaCase& c, std::ostream* os) { *os << c.name; }

class CheckQuotaTest : public CacheTest, public ::testing::WithParamInterface<QuotaCase> {};

TEST_P(CheckQuotaTest, DeletesOldestFirstUntilWithinQuota) {
    const QuotaCase& c = GetParam();
    FileCache cache("quota", c.quotaUnits * static_cast<long>(kUnit));
    std::vector<std::string> paths;
    for (size_t i = 0; i < c.unitsOldestFirst.size(); ++i)
        paths.push_back(writeCacheFile(cache, "f" + std::to_string(i), c.unitsOldestFirst[i] * kUnit));
    cache.checkQuota();
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(engine::FileUtils::getInstance()->isFileExist(paths[i]), c.kept[i]) << "file " << i;
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(cache.getFullName("")));
}

// ByTimeNotSize holds 1 + 2 + 4 + 6 = 13 units. Dropping the first two leaves exactly 10, and the
// third is still expected to go, so reaching the quota is not enough. OldestIsLargest drops only
// the 6 and stops at 7. The last two cases keep the newest file although it alone exceeds the
// quota.
INSTANTIATE_TEST_SUITE_P(Cases, CheckQuotaTest,
                         ::testing::Values(QuotaCase{"UnderQuota", 10, {3, 3, 3}, {true, true, true}},
                                           QuotaCase{"OldestIsLargest", 10, {6, 1, 2, 4}, {false, true, true, true}},
                                           QuotaCase{"ByTimeNotSize", 10, {1, 2, 4, 6}, {false, false, false, true}},
                                           QuotaCase{"LoneFileOverQuotaStays", 2, {5}, {true}},
                                           QuotaCase{"NewestStaysWhenAllOver", 2, {3, 4}, {false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCacheTest, ImageCacheAt21MiBKeepsTheNewestFiles) {
    FileCache& cache = *FileCache::getImages();
    // writeCacheFile opens its file with an ofstream, which creates no folders, so the folder has
    // to exist before the first write.
    engine::FileUtils::getInstance()->createDirectory(cache.getFullName(""));
    std::string oldest = writeCacheFile(cache, "a", 5 * kMiB);
    std::string second = writeCacheFile(cache, "b", 5 * kMiB);
    std::string third = writeCacheFile(cache, "c", 5 * kMiB);
    std::string newest = writeCacheFile(cache, "d", 6 * kMiB);
    // 5 + 5 + 5 + 6 = 21 MiB against a quota of 20; dropping the oldest leaves 16, so deletion
    // stops after one file.
    cache.checkQuota();
    auto* files = engine::FileUtils::getInstance();
    EXPECT_FALSE(files->isFileExist(oldest));
    EXPECT_TRUE(files->isFileExist(second));
    EXPECT_TRUE(files->isFileExist(third));
    EXPECT_TRUE(files->isFileExist(newest));
}

TEST_F(FileCacheTest, UnreadableEntriesCountAsEmptyAndStay) {
    FileCache cache("broken", 2 * static_cast<long>(kUnit));
    std::string link = cache.getFullName("dangling");
    ASSERT_EQ(::symlink((writablePath() + "nowhere").c_str(), link.c_str()), 0);
    std::string old = writeCacheFile(cache, "old", 2 * kUnit);
    std::string fresh = writeCacheFile(cache, "fresh", 1 * kUnit);
    cache.checkQuota();
    struct stat status {};
    // lstat looks at the link itself. A plain stat would follow it to the absent target and fail
    // even though the link is still there.
    EXPECT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(old));
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(fresh));
}

}  // namespace
}  // namespace kavren::test
