// Every seed of the special store's fuzz corpora goes through the entry its fuzzer runs:
// "ok-..." read, merged or stored within the rules and round-tripped, "bad-..." rejected.
#include <gtest/gtest.h>

#include "fuzz/SpecialFuzzEntries.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace {

class SpecialFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(SpecialFuzzCorpusTest, CatalogueSeedsAreMergedOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("special_catalogs", special_fuzz::fuzzSpecialCatalogs);
}

TEST_F(SpecialFuzzCorpusTest, PageSeedsAreStoredOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("special_pages", special_fuzz::fuzzSpecialPages);
}

}  // namespace
