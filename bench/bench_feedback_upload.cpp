// The feedback form's main-thread work per attached picture, for a 1 MB and an 8 MB file side by
// side: the pre-upload request (the file read whole and its MD5) and, when the file service lacks
// the picture, the multipart body of the upload (the file read again and copied into the body),
// as NetworkUtils::UPLOAD builds it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "framework/feedback/FeedbackDialog.h"
#include "framework/net/NetworkUtils.h"

namespace {

// A picture file of `megabytes` MB in a folder of its own, made once per size.
const std::string& pictureFile(int megabytes) {
    static std::string paths[9];
    std::string& path = paths[megabytes];
    if (path.empty()) {
        const auto folder = std::filesystem::temp_directory_path() / "bench_feedback_upload";
        std::filesystem::create_directories(folder);
        engine::FileUtils::getInstance()->setWritablePath(folder.string() + "/");
        std::string bytes(static_cast<size_t>(megabytes) << 20, '\0');
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
        const std::string name = "picture_" + std::to_string(megabytes) + "mb.png";
        engine::FileUtils::getInstance()->writeStringToFile(bytes, name);
        path = folder.string() + "/" + name;
    }
    return path;
}

void BM_PreUploadRequest(benchmark::State& state) {
    const std::string& path = pictureFile(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(kavren::FeedbackDialog::preUploadRequest(path, "token"));
    state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
}
BENCHMARK(BM_PreUploadRequest)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_UploadBody(benchmark::State& state) {
    const std::string& path = pictureFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(path);
        std::string body, boundary;
        kavren::NetworkUtils::buildMultipartBody(
            "picture.png", "file", std::string_view(reinterpret_cast<const char*>(data.getBytes()), data.getSize()),
            {{"access", "2"}, {"token", "token"}}, body, boundary);
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
}
BENCHMARK(BM_UploadBody)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
