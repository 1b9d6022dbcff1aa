// The game-level fixture: every test process starts with the game's links installed, as the app
// does at start. Linked whole into the suites above the engine.
#include <gtest/gtest.h>

#include "Classes/GameLinks.h"

namespace {

class GameLinksEnvironment : public ::testing::Environment {
public:
    void SetUp() override { installGameLinks(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GameLinksEnvironment);

}  // namespace
