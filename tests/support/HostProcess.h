#pragma once
// Running the real game-host binary (or a script of scripts/) as a person would from a shell:
// in a chosen folder, with its standard output and error together, and its exit code.
#include <string>

namespace engine::test {

struct ProcessRun {
    int exitCode = -1;   // -1 when the process did not exit normally
    std::string output;  // standard output and error, interleaved as written
};

// Runs `command` (shell text) in `folder`; the output is kept in `folder`/process.log.
ProcessRun runInFolder(const std::string& folder, const std::string& command);

// `text` quoted for the shell.
std::string shellQuote(const std::string& text);

// The lines of `text` that start with `prefix`.
int countLinesStartingWith(const std::string& text, const std::string& prefix);

// A script run's printed line of the step that starts with `start` ("[3] press btn_home"), "" when
// none; and the indented notes printed under it, up to the next step's line.
std::string stepLine(const std::string& output, const std::string& start);
std::string stepNotes(const std::string& output, const std::string& start);

}  // namespace engine::test
