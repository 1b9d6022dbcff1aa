#pragma once
// The fixture of the suites that run the real game-host binary on a built-in script: the host in
// the writable folder with its data in "data", the files it wrote, the printed line of one step.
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
    // The printed line of the step that starts with `start`, "" when none.
    static std::string stepLine(const std::string& output, const std::string& start) {
        const auto at = output.find(start);
        if (at == std::string::npos) return "";
        return output.substr(at, output.find('\n', at) - at);
    }
};

}  // namespace engine::test
