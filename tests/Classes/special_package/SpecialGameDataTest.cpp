// The state of one special play: finds against the package's clue total, hearts that stop at
// zero, and a retry that starts the same play over.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/SpecialGameData.h"
#include "tests/Classes/special_package/SpecialFixture.h"

namespace special_test {
namespace {

class SpecialGameDataTest : public SpecialTest {};

TEST_F(SpecialGameDataTest, FindsCountAgainstTheLoadedPackagesClues) {
    // The package is already in the download folder, so loadData below needs no server.
    auto puzzle = cachedPuzzle(host::SpecialPackageSpec{});
    auto data = engine::adoptRef(new SpecialGameData(puzzle.get(), SpecialGameData::kFromPopup));
    EXPECT_EQ(data->getTotalCount(), 0) << "no package yet";
    // With no package the total is 0, and none found of none counts as done. isDone therefore
    // means something only once the package is loaded.
    EXPECT_TRUE(data->isDone());
    int result = -1;
    puzzle->loadData([&](PuzzleLoadResult r) { result = r; });
    waitIdle();
    ASSERT_EQ(result, 0);
    // The play was made before the load and still sees the package, so it looks it up through its
    // puzzle.
    EXPECT_EQ(data->getPuzzleData(), puzzle->package);
    EXPECT_EQ(data->getTotalCount(), 3);
    EXPECT_FALSE(data->isDone());
    // The finds come out of order on purpose: the positions must be kept in the order found, not
    // sorted.
    data->onFound(2);
    data->onFound(0);
    EXPECT_FALSE(data->isDone());
    data->onFound(1);
    EXPECT_TRUE(data->isDone());
    EXPECT_EQ(data->getFoundPositions(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(data->getFoundCount(), 3);
    EXPECT_EQ(data->getSource(), SpecialGameData::kFromPopup);
    puzzle->unloadData();
}

TEST_F(SpecialGameDataTest, HeartsStopAtZeroAndARetryStartsOverKeepingPuzzleAndSource) {
    auto puzzle = puzzleFor("https://cdn.example/s.zip", "x");
    auto data = engine::adoptRef(new SpecialGameData(puzzle.get(), SpecialGameData::kFromList));
    EXPECT_EQ(data->getHearts(), 5);
    // Seven wrong clicks on five hearts: the last two change nothing, so hearts end at 0 and
    // hearts used at 5, not 7.
    for (int i = 0; i < 7; ++i) data->onWrongClick();
    EXPECT_EQ(data->getHearts(), 0);
    EXPECT_EQ(data->getHeartsUsed(), 5);
    data->onFound(1);
    data->onHintUsed();
    data->addDuration(12.5f);
    EXPECT_FALSE(data->isRestarted());
    // The second round retries a play that is already fresh, so only the retry count moves, from 1
    // to 2.
    for (int retry = 1; retry <= 2; ++retry) {
        data->retry();
        EXPECT_EQ(data->getRetryCount(), retry);
        EXPECT_TRUE(data->isRestarted());
        EXPECT_EQ(data->getHearts(), 5);
        EXPECT_EQ(data->getHeartsUsed(), 0);
        EXPECT_EQ(data->getHintsUsed(), 0);
        EXPECT_EQ(data->getFoundCount(), 0);
        EXPECT_TRUE(data->getFoundPositions().empty());
        EXPECT_EQ(data->getDuration(), 0);
    }
    EXPECT_EQ(data->getPuzzle(), puzzle.get());
    EXPECT_EQ(data->getSource(), SpecialGameData::kFromList);
    // Taken while the play still holds its puzzle. Clearing `data` drops the last reference to the
    // play, whose end must give back exactly one.
    const unsigned held = puzzle->getReferenceCount();
    data = nullptr;
    EXPECT_EQ(puzzle->getReferenceCount(), held - 1) << "the play held its puzzle";
}

}  // namespace
}  // namespace special_test
