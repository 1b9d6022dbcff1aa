#pragma once
// Fixture of the file cache and URL image tests: a running scene, a local server that serves
// PNG pictures of chosen sizes, and files in a cache folder whose status-change times are
// strictly ordered by the order they were written.
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/media/ImageEncoder.h"
#include "engine/platform/FileUtils.h"
#include "framework/cache/FileCache.h"
#include "framework/cache/UrlImageLoader.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LocalServer.h"

namespace kavren::test {

inline std::string pngBytes(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0x80);
    engine::Data data = engine::encodePng(rgba.data(), width, height);
    return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

inline engine::test::Reply imageReply(std::string body, int status = 200) {
    engine::test::Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "image/png";
    return reply;
}

inline int64_t changeTimeNs(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0;
    return static_cast<int64_t>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
}

inline std::string readFile(const std::string& path) {
    return engine::FileUtils::getInstance()->getStringFromFile(path);
}

class CacheTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.start());
        runScene();
    }

    void TearDown() override {
        waitIdle();
        EngineTest::TearDown();
    }

    // `path` answers with a PNG of the given size; returns its URL.
    std::string serveImage(const std::string& path, int width, int height) {
        server.route("GET", path, imageReply(pngBytes(width, height)));
        return server.url(path);
    }

    // A file of `size` bytes in `cache`, changed later than every file written before it and
    // than the folder itself (the clock's grain is coarse, so it is nudged until it is).
    std::string writeCacheFile(FileCache& cache, const std::string& name, size_t size) {
        std::string path = cache.getFullName(name);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << std::string(size, 'x');
        }
        int64_t floor = std::max(_lastChangeNs, changeTimeNs(cache.getFullName("")));
        while (changeTimeNs(path) <= floor) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ::chmod(path.c_str(), 0644);  // touches the status-change time only
        }
        _lastChangeNs = changeTimeNs(path);
        return path;
    }

    engine::test::LocalServer server;

private:
    int64_t _lastChangeNs = 0;
};

}  // namespace kavren::test
