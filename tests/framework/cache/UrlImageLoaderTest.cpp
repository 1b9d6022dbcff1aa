/*
 * Follows a request through UrlImageLoader: a built-in or cached copy is answered inside loadUrl,
 * a URL already being fetched gains one more listener, and other http and https URLs start a
 * download into FileCache::getImages(). An answer is a success flag with a path, and the path is
 * empty on failure. The loader is one shared instance, so the test that changes its settings puts
 * them back at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/cache/UrlImageLoader.h"
#include "tests/framework/cache/CacheTestSupport.h"

namespace kavren::test {
namespace {

using UrlImageLoaderTest = CacheTest;
using Answer = std::pair<bool, std::string>;

// Records every answer, in order, with the id of who asked.
struct Answers {
    std::vector<std::pair<int, Answer>> seen;
    // The callback keeps a pointer to this object, so an Answers must outlive its requests. The
    // tests call waitIdle before theirs goes out of scope.
    UrlImageLoader::Callback recorder(int id) {
        return [this, id](bool ok, const std::string& path) { seen.push_back({id, {ok, path}}); };
    }
};

UrlImageLoader* loader() { return UrlImageLoader::getInstance(); }

TEST_F(UrlImageLoaderTest, CacheFileNameIsLowerCaseHexMd5OfTheUrl) {
    // The name depends on the text alone and is 32 hex digits without slash or extension, so a URL
    // of any length or spelling gives a usable file name.
    EXPECT_EQ(UrlImageLoader::cacheFileName("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
}

TEST_F(UrlImageLoaderTest, RequestsForOneUrlShareOneDownloadAndAnswerInOrder) {
    std::string body = pngBytes(4, 4);
    server.route("GET", "/a.png", imageReply(body));
    std::string url = server.url("/a.png");
    Answers answers;
    // No frame runs between these calls, so the first one starts the task and the other two find
    // it running and join it.
    for (int id = 0; id < 3; ++id) loader()->loadUrl(url, answers.recorder(id));
    EXPECT_TRUE(answers.seen.empty());
    ASSERT_EQ(loader()->getRunningTasks().size(), 1u);
    waitIdle();

    std::string expectedPath = FileCache::getImages()->getFullName(UrlImageLoader::cacheFileName(url));
    ASSERT_EQ(answers.seen.size(), 3u);
    for (int id = 0; id < 3; ++id) EXPECT_EQ(answers.seen[id], (std::pair<int, Answer>{id, {true, expectedPath}}));
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(readFile(expectedPath), body);
    EXPECT_TRUE(loader()->getRunningTasks().empty());

    // Now cached: answered inside loadUrl, with no request.
    Answers again;
    loader()->loadUrl(url, again.recorder(7));
    ASSERT_EQ(again.seen.size(), 1u);
    EXPECT_EQ(again.seen[0].second, (Answer{true, expectedPath}));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(UrlImageLoaderTest, FailureTellsEveryoneCachesNothingAndRetriesNextTime) {
    server.route("GET", "/gone.png", engine::test::Reply::text("no", 404));
    std::string url = server.url("/gone.png");
    Answers answers;
    loader()->loadUrl(url, answers.recorder(0));
    loader()->loadUrl(url, answers.recorder(1));
    waitIdle();
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[0], (std::pair<int, Answer>{0, {false, ""}}));
    EXPECT_EQ(answers.seen[1], (std::pair<int, Answer>{1, {false, ""}}));
    EXPECT_FALSE(FileCache::getImages()->isExists(UrlImageLoader::cacheFileName(url)));
    EXPECT_TRUE(loader()->getRunningTasks().empty());

    // The failed task is gone and left no file, so this call goes to the server again. Two
    // requests in all: one shared by ids 0 and 1, one for id 2.
    loader()->loadUrl(url, answers.recorder(2));
    waitIdle();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(answers.seen.size(), 3u);
}

TEST_F(UrlImageLoaderTest, AskingAgainFromAFailureAnswerStartsAFreshDownload) {
    server.route("GET", "/gone.png", engine::test::Reply::text("no", 404));
    std::string url = server.url("/gone.png");
    int answersSeen = 0;
    loader()->loadUrl(url, [&](bool, const std::string&) {
        ++answersSeen;
        // Runs while the failure is being reported. The finished task must already be off the
        // running list here, or this request would join it and its answer would never come.
        loader()->loadUrl(url, [&](bool, const std::string&) { ++answersSeen; });
    });
    waitIdle();
    EXPECT_EQ(answersSeen, 2);
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(UrlImageLoaderTest, OnlyHttpAndHttpsAreDownloaded) {
    std::string secret = writablePath() + "secret.png";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(pngBytes(2, 2), secret));
    const char* refused[] = {"", "file://", "ftp://127.0.0.1/x.png", "HTTP://127.0.0.1/x.png", "httpx://a/b",
                             "/etc/hostname", "icon.png"};
    for (std::string url : refused) {
        // Completes the entry with the path of a picture that does exist, so the refusal comes
        // from the scheme and not from an absent file. The loop variable is a copy for this
        // reason.
        if (url == "file://") url += secret;
        Answers answers;
        loader()->loadUrl(url, answers.recorder(0));
        ASSERT_EQ(answers.seen.size(), 1u) << url;
        EXPECT_EQ(answers.seen[0].second, (Answer{false, ""})) << url;
        EXPECT_TRUE(loader()->getRunningTasks().empty()) << url;
        EXPECT_FALSE(FileCache::getImages()->isExists(UrlImageLoader::cacheFileName(url))) << url;
    }
}

TEST_F(UrlImageLoaderTest, BuiltinCopiesAnswerFirst) {
    auto* files = engine::FileUtils::getInstance();
    std::string dir = writablePath() + "builtin/";
    ASSERT_TRUE(files->createDirectory(dir + "thumb"));
    ASSERT_TRUE(files->writeStringToFile("x", dir + "thumb/a.png"));
    loader()->setBuiltinCache("https://cdn.example/", dir);

    struct Case {
        const char* url;
        std::string expected;
    };
    const Case cases[] = {
        {"https://cdn.example/thumb/a.png", dir + "thumb/a.png"},
        {"https://cdn.example/thumb/missing.png", ""},
        {"https://other.example/thumb/a.png", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(loader()->getBuiltinFile(c.url), c.expected) << c.url;

    // The callback goes before the folder mapping: the file in dir still exists, yet the path from
    // the callback is the one returned.
    loader()->setBuiltinCacheCallback([&](const std::string& url) {
        return url == "https://cdn.example/thumb/a.png" ? std::string("assets/ic_close_white.png") : std::string();
    });
    EXPECT_EQ(loader()->getBuiltinFile("https://cdn.example/thumb/a.png"), "assets/ic_close_white.png");
    EXPECT_EQ(loader()->getBuiltinFile("https://other.example/x.png"), "");

    Answers answers;
    loader()->loadUrl("https://cdn.example/thumb/a.png", answers.recorder(0));
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].second, (Answer{true, "assets/ic_close_white.png"}));
    EXPECT_TRUE(loader()->getRunningTasks().empty());
    // The loader outlives this test, so the callback and the mapping are removed before they can
    // answer requests of a later one.
    loader()->setBuiltinCacheCallback(nullptr);
    loader()->setBuiltinCache("", "");
}

TEST_F(UrlImageLoaderTest, QuotaIsCheckedAfterADownload) {
    FileCache& cache = *FileCache::getImages();
    ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(cache.getFullName("")));
    std::string oldest = writeCacheFile(cache, "old", 10 * 1024 * 1024);
    // Together the two files take 20 MiB less 64 KiB, just under the quota of 20 MiB. The gap
    // leaves room for the folder's own size.
    std::string newer = writeCacheFile(cache, "newer", 10 * 1024 * 1024 - 64 * 1024);
    cache.checkQuota();
    ASSERT_TRUE(cache.isExists("old"));  // still within the quota

    // 256 KiB more brings the total to 20 MiB + 192 KiB. Dropping the oldest file is enough to get
    // back under the quota, so the other two stay.
    server.route("GET", "/big.png", engine::test::Reply::file(256 * 1024));
    std::string url = server.url("/big.png");
    Answers answers;
    loader()->loadUrl(url, answers.recorder(0));
    waitIdle();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_TRUE(answers.seen[0].second.first);
    EXPECT_FALSE(cache.isExists("old"));
    EXPECT_TRUE(cache.isExists("newer"));
    EXPECT_TRUE(cache.isExists(UrlImageLoader::cacheFileName(url)));
}

}  // namespace
}  // namespace kavren::test
