#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

// What a run of the built game printed (standard output and error together)
// and how it ended.
struct GameOutcome {
    int code = -1;
    std::string out;
};

// Runs `command` (a shell line) with its standard error joined to its
// output and waits for it.
inline GameOutcome RunCommand(const std::string& command) {
    GameOutcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, n);
    const int status = pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Runs the built game with `args` (a shell-quoted line) and waits for it.
inline GameOutcome RunGame(const std::string& args) { return RunCommand(std::string(STORERUN_BINARY) + " " + args); }

}  // namespace testsupport
