#pragma once
// The fixture of the suites that run the real game-host binary on a built-in script: the host in
// the writable folder with its data in "data" and the files it wrote (stepLine and stepNotes of
// tests/support/HostProcess.h read its steps).
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/EngineTest.h"
#include "tests/support/HostProcess.h"

namespace engine::test {

class HostRunTest : public EngineTest {
protected:
    ProcessRun runHost(const std::string& arguments) {
        return runInFolder(writablePath(), shellQuote(GAME_HOST_BINARY) + " --data " +
                                                shellQuote(writablePath() + "data") + " " + arguments);
    }
    std::string fileText(const std::string& name) const {
        std::stringstream text;
        text << std::ifstream(writablePath() + name).rdbuf();
        return text.str();
    }
};

}  // namespace engine::test
