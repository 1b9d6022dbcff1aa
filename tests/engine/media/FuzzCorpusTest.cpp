// Every seed of the fuzz corpora goes through the same entry function the fuzzer runs; a seed
// named "ok-..." must be accepted and one named "bad-..." rejected, and none may crash.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/FuzzEntries.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace engine {
namespace {

struct Target {
    const char* name;
    bool (*entry)(const uint8_t*, size_t);
};
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

class FuzzCorpusTest : public test::EngineTest, public ::testing::WithParamInterface<Target> {};

TEST_P(FuzzCorpusTest, SeedsAreAcceptedOrRejectedAsNamed) {
    test::expectCorpusSeedsAsNamed(GetParam().name, GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest,
                         ::testing::Values(Target{"sax_parser", fuzz::fuzzSaxParser},
                                           Target{"plist_reader", fuzz::fuzzPlistReader},
                                           Target{"zip_reader", fuzz::fuzzZipReader},
                                           Target{"image_decoder", fuzz::fuzzImageDecoder}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
