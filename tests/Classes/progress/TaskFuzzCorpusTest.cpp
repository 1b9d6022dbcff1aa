// Every seed of the "tasks.dat" fuzz corpus goes through the entry its fuzzer runs: "ok-..."
// decoded, read within bounds and round-tripped, "bad-..." rejected, none crashing.
#include <gtest/gtest.h>

#include "fuzz/TaskFuzzEntries.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FuzzCorpus.h"

namespace {

class TaskFuzzCorpusTest : public engine::test::EngineTest {};

TEST_F(TaskFuzzCorpusTest, SeedsAreReadAndRoundTrippedOrRejectedAsNamed) {
    engine::test::expectCorpusSeedsAsNamed("tasks_file", tasks_fuzz::fuzzTasksFile);
}

}  // namespace
