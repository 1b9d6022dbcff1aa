// Every seed of the challenge fuzz corpora goes through the entry its fuzzer runs: "ok-..." is
// taken as a map or object, "bad-..." not; none crashes or breaks a rule.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/ChallengeFuzzEntries.h"
#include "tests/support/ChallengeSetUp.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace {

struct Target {
    const char* name;
    bool (*entry)(const uint8_t*, size_t);
};
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

class ChallengeFuzzCorpusTest : public engine::test::EngineTest, public ::testing::WithParamInterface<Target> {
protected:
    void TearDown() override {
        challenge_test::resetChallenges();
        EngineTest::TearDown();
    }
};

TEST_P(ChallengeFuzzCorpusTest, SeedsAreTakenOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed(GetParam().name, GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Targets, ChallengeFuzzCorpusTest,
                         ::testing::Values(Target{"challenge_infos", challenge_fuzz::fuzzChallengeInfos},
                                           Target{"challenge_state", challenge_fuzz::fuzzChallengeState},
                                           Target{"challenge_content", challenge_fuzz::fuzzChallengeContent}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
