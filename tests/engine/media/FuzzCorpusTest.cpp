// Every seed of the fuzz corpora goes through the same entry function the fuzzer runs; a seed
// named "ok-..." must be accepted and one named "bad-..." rejected, and none may crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzEntries.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

struct Target {
    const char* name;
    bool (*entry)(const uint8_t*, size_t);
};
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

class FuzzCorpusTest : public test::EngineTest, public ::testing::WithParamInterface<Target> {};

TEST_P(FuzzCorpusTest, SeedsAreAcceptedOrRejectedAsNamed) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(GAME_SOURCE_DIR) / "fuzz" / "corpus" / GetParam().name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int accepted = 0, rejected = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bool ok = name.rfind("ok-", 0) == 0;
        ASSERT_TRUE(ok || name.rfind("bad-", 0) == 0) << "seed names start with ok- or bad-: " << name;
        EXPECT_EQ(GetParam().entry(bytes.data(), bytes.size()), ok) << name;
        (ok ? accepted : rejected)++;
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(rejected, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest,
                         ::testing::Values(Target{"sax_parser", fuzz::fuzzSaxParser},
                                           Target{"plist_reader", fuzz::fuzzPlistReader},
                                           Target{"zip_reader", fuzz::fuzzZipReader},
                                           Target{"image_decoder", fuzz::fuzzImageDecoder}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
