// Every seed of the A/B-testing and score-quantile fuzz corpora goes through the entry function
// the fuzzer runs: "ok-..." seeds are accepted, "bad-..." ones rejected, none breaks an invariant
// or leaks a counted object.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "fuzz/ServiceFuzzEntries.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace kavren {
namespace {

class ServiceFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(ServiceFuzzCorpusTest, ExperimentAnswerSeeds) {
    const long baseline = engine::Ref::liveObjects();
    engine::test::expectCorpusSeedsAsNamed("experiment_answer", fuzz::fuzzExperimentAnswer);
    EXPECT_EQ(engine::Ref::liveObjects(), baseline);
}

TEST_F(ServiceFuzzCorpusTest, QuantileAnswerSeeds) {
    engine::test::expectCorpusSeedsAsNamed("quantile_answer", fuzz::fuzzQuantileAnswer);
}

}  // namespace
}  // namespace kavren
