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

// Runs the built game with `args` (a shell-quoted line) and waits for it.
inline GameOutcome RunGame(const std::string& args) {
    const std::string command = std::string(STORERUN_BINARY) + " " + args + " 2>&1";
    GameOutcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, n);
    const int status = pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace testsupport
