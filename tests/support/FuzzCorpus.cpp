/*
 * Feeds each seed file to the fuzz entry function and compares the result with the verdict in the
 * file's name.
 */
#include "tests/support/FuzzCorpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::test {

void expectCorpusSeedsAsNamed(const std::string& corpus, const FuzzEntry& entry) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(GAME_SOURCE_DIR) / "fuzz" / "corpus" / corpus;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int accepted = 0, rejected = 0;
    for (const auto& file : fs::directory_iterator(folder)) {
        std::string name = file.path().filename().string();
        std::ifstream in(file.path(), std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bool ok = name.rfind("ok-", 0) == 0;
        ASSERT_TRUE(ok || name.rfind("bad-", 0) == 0) << "seed names start with ok- or bad-: " << name;
        EXPECT_EQ(entry(bytes.data(), bytes.size()), ok) << name;
        (ok ? accepted : rejected)++;
    }
    // A corpus needs at least one seed of each kind, or an entry that always gives the same answer
    // could pass.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(rejected, 0);
}

}  // namespace engine::test
