// Every seed of the zip_loader fuzz corpus goes through the entry function the fuzzer runs: a seed
// named "ok-..." must open and one named "bad-..." must not, and none may crash or leak a loader.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "fuzz/ZipLoaderFuzzEntry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace kavren {
namespace {

class ZipLoaderFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(ZipLoaderFuzzCorpusTest, SeedsOpenOrFailAsNamed) {
    const long baseline = engine::Ref::liveObjects();
    engine::test::expectCorpusSeedsAsNamed("zip_loader", fuzz::fuzzZipLoader);
    EXPECT_EQ(engine::Ref::liveObjects(), baseline);
}

}  // namespace
}  // namespace kavren
