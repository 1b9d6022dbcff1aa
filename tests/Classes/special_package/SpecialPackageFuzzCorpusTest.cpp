// Every seed of the special package fuzz corpora goes through the entry function its fuzzer runs:
// "ok-..." accepted, "bad-..." rejected, none crashing.
#include <gtest/gtest.h>

#include "fuzz/SpecialPackageFuzzEntries.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace special_test {
namespace {

class SpecialPackageFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(SpecialPackageFuzzCorpusTest, SeedsAreAcceptedOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("special_data", special_package_fuzz::fuzzSpecialData);
    engine::test::expectCorpusSeedsAsNamed("special_sheet", special_package_fuzz::fuzzSpecialSheet);
}

}  // namespace
}  // namespace special_test
