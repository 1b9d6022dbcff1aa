/*
 * Builds shell command lines, runs them with their output sent to a log file, and picks lines out
 * of the text read back.
 */
#include "tests/support/HostProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::test {

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
    // quote added and the string reopened: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

ProcessRun runInFolder(const std::string& folder, const std::string& command) {
    std::string log = folder + "/process.log";
    // The log is opened after the cd, so `folder` has to be an absolute path.
    std::string line = "cd " + shellQuote(folder) + " && ( " + command + " ) > " + shellQuote(log) + " 2>&1";
    int status = std::system(line.c_str());
    ProcessRun run;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    run.output = text.str();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int countLinesStartingWith(const std::string& text, const std::string& prefix) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) ++count;
    return count;
}

std::string stepLine(const std::string& output, const std::string& start) {
    const auto at = output.find(start);
    if (at == std::string::npos) return "";
    // On a last line without a newline the count becomes huge, and substr stops at the end of the
    // text.
    return output.substr(at, output.find('\n', at) - at);
}

std::string stepNotes(const std::string& output, const std::string& start) {
    auto at = output.find(start);
    if (at == std::string::npos) return "";
    at = output.find('\n', at);
    if (at == std::string::npos) return "";
    // The search begins at the newline that ends the step's own line, so a step directly followed
    // by another gives "". Otherwise the result starts with that newline.
    const auto end = output.find("\n[", at);
    return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace engine::test
