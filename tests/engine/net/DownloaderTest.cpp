/*
 * Downloads files from a local HTTP server into a folder of their own and checks both the
 * callbacks and what is left on disk. The fixture's callbacks copy each result into a vector,
 * which the tests inspect after waitIdle(). Gates hold back the server's reply, so a test can look
 * at a transfer halfway or destroy the downloader before the answer arrives. A body is collected
 * under a temporary name, and the target name appears only on success.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/net/Downloader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"

namespace engine::test {
namespace {

using network::Downloader;
using network::DownloadTask;

// Arguments of one onTaskError call. The task is held by value because the callback receives it by
// reference.
struct Failure {
    DownloadTask task;
    int errorCode = 0;
    int errorCodeInternal = 0;
    std::string errorStr;
};

// Binary mode keeps the bytes untranslated. A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error code overload a missing folder gives an empty set instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class DownloaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        // A separate subfolder, so filesIn() sees nothing but what the downloader left there.
        folder = writablePath() + "packages/";
        std::filesystem::create_directories(folder);
        downloader = std::make_unique<Downloader>();
        downloader->onFileTaskSuccess = [this](const DownloadTask& task) { successes.push_back(task); };
        downloader->onTaskError = [this](const DownloadTask& task, int code, int internal, const std::string& text) {
            failures.push_back({task, code, internal, text});
        };
    }

    void TearDown() override {
        // The limit is static and would carry over into later tests. -1 is also what the failure
        // cases without a storage limit pass.
        Downloader::setFreeSpaceLimit(-1);
        EngineTest::TearDown();
    }

    LocalServer server;
    std::string folder;
    std::unique_ptr<Downloader> downloader;
    std::vector<DownloadTask> successes;
    std::vector<Failure> failures;
};

TEST_F(DownloaderTest, WritesTheFileOnlyWhenTheWholeBodyArrived) {
    const size_t size = 300000;
    Reply reply = Reply::file(size);
    reply.pauseGate = server.makeGate();
    // The server sends 150000 of the 300000 bytes, then waits for the gate.
    reply.pauseAfter = size / 2;
    server.route("GET", "/files/level.zip", reply);
    const std::string target = folder + "level.zip";
    const std::string temporary = target + Downloader::kTemporarySuffix;

    auto task = downloader->createDownloadFileTask(server.url("/files/level.zip"), target, "level-1");
    EXPECT_EQ(task->requestURL, server.url("/files/level.zip"));
    EXPECT_EQ(task->storagePath, target);
    EXPECT_EQ(task->identifier, "level-1");

    // Half the body is on its way; wait (in real time, no game time) until some of it is on disk.
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(temporary); }));
    // At this point the partial body exists under the temporary name alone.
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(successes.empty());

    reply.pauseGate->open();
    waitIdle();
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(successes[0].requestURL, task->requestURL);
    EXPECT_EQ(successes[0].storagePath, target);
    EXPECT_EQ(successes[0].identifier, "level-1");
    EXPECT_EQ(readFile(target), Reply::fileBytes(size));
    // The exact set also proves that the temporary file is gone.
    EXPECT_EQ(filesIn(folder), std::set<std::string>{"level.zip"});
}

TEST_F(DownloaderTest, ReportsOnALaterTick) {
    server.route("GET", "/small", Reply::file(10));
    // Both start at 0, so an answerFrame of 0 after the first tick means that no answer has come
    // yet.
    uint64_t sentFrame = 0;
    uint64_t answerFrame = 0;
    downloader->onFileTaskSuccess = [&](const DownloadTask&) { answerFrame = director()->getFrameCount(); };
    director()->runOnMainThread([&] {
        downloader->createDownloadFileTask(server.url("/small"), folder + "small.bin");
        sentFrame = director()->getFrameCount();
    });
    tick(0);
    EXPECT_EQ(answerFrame, 0u);
    waitIdle();
    EXPECT_GT(answerFrame, sentFrame);
    EXPECT_EQ(readFile(folder + "small.bin"), Reply::fileBytes(10));
}

enum class Source { Server, RefusedPort };

// One way to fail and the codes it must report. The reply is ignored for RefusedPort. The meaning
// of errorCodeInternal depends on errorCode: a curl code for network errors, the HTTP status for
// status errors, and the downloader's own constant when storage is full.
struct FailureCase {
    const char* name;
    Source source;
    Reply reply;
    int64_t freeSpace;
    int errorCode;
    int errorCodeInternal;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class DownloadFailureTest : public DownloaderTest, public ::testing::WithParamInterface<FailureCase> {};

Reply cutReply() {
    Reply reply = Reply::file(200000);
    // The connection ends after 50000 of the 200000 bytes, which curl reports as a partial file.
    reply.cutAfter = 50000;
    return reply;
}

TEST_P(DownloadFailureTest, ReportsTheErrorAndLeavesNoFile) {
    const FailureCase& c = GetParam();
    // Declared at test scope so that it lives until the download has failed, not just while the
    // URL is built.
    RefusedPort refused;
    std::string url;
    if (c.source == Source::RefusedPort) {
        ASSERT_TRUE(refused.init());
        url = refused.baseUrl() + "/files/level.zip";
    } else {
        server.route("GET", "/files/level.zip", c.reply);
        url = server.url("/files/level.zip");
    }
    // Set before the task is created, so the limit is in place when the download starts.
    Downloader::setFreeSpaceLimit(c.freeSpace);

    downloader->createDownloadFileTask(url, folder + "level.zip", "");
    waitIdle();

    EXPECT_TRUE(successes.empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].task.requestURL, url);
    EXPECT_EQ(failures[0].errorCode, c.errorCode);
    EXPECT_EQ(failures[0].errorCodeInternal, c.errorCodeInternal);
    EXPECT_NE(failures[0].errorStr, "");
    // Neither the target nor a temporary file may remain, even after the cut connection delivered
    // part of the body.
    EXPECT_EQ(filesIn(folder), std::set<std::string>{});
}

// A 404 or 500 is a failure here although the server answered. StorageFull sets a 200000-byte body
// against a limit of 1000.
const FailureCase kFailureCases[] = {
    {"CutConnection", Source::Server, cutReply(), -1, DownloadTask::kErrorNetwork, CURLE_PARTIAL_FILE},
    {"NotFound", Source::Server, Reply::text("missing", 404), -1, DownloadTask::kErrorHttpStatus, 404},
    {"ServerError", Source::Server, Reply::text("oops", 500), -1, DownloadTask::kErrorHttpStatus, 500},
    {"StorageFull", Source::Server, Reply::file(200000), 1000, DownloadTask::kErrorStorageFull,
     DownloadTask::kInternalStorageFull},
    {"RefusedConnection", Source::RefusedPort, Reply{}, -1, DownloadTask::kErrorNetwork, CURLE_COULDNT_CONNECT},
};
// Test names may contain only letters, digits and underscores, so the case names have no spaces.
INSTANTIATE_TEST_SUITE_P(Failures, DownloadFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloaderTest, ResultsReachNoOneOnceTheDownloaderIsGone) {
    auto gate = server.makeGate();
    // The handler keeps its own copy of the gate, since it runs later, when the server receives
    // the request.
    server.route("GET", "/late", [gate](const SeenRequest&) {
        gate->wait();
        return Reply::file(100);
    });
    downloader->createDownloadFileTask(server.url("/late"), folder + "late.bin");
    // Destroyed while the reply is still held back, so the body arrives with no downloader left.
    // The callbacks would write into the fixture's vectors, which still exist and must stay empty.
    downloader.reset();
    gate->open();
    waitIdle();
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace engine::test
