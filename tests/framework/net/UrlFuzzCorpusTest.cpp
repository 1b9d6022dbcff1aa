// Every seed of the url fuzz corpus goes through the entry function the fuzzer runs: a seed named
// "ok-..." must parse and one named "bad-..." must not, and none may trap, crash or hang.
#include <gtest/gtest.h>

#include "fuzz/UrlFuzzEntry.h"
#include "tests/support/FuzzCorpus.h"

namespace kavren {
namespace {

TEST(UrlFuzzCorpusTest, SeedsParseOrFailAsNamed) { engine::test::expectCorpusSeedsAsNamed("url", fuzz::fuzzUrl); }

}  // namespace
}  // namespace kavren
