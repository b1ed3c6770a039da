/*
 * Runs an Xvfb server as a child process for as long as the object lives. Start finds the program
 * on PATH, forks, and lets the child report its display number through a pipe, which the parent
 * reads until a newline, end of file or the deadline. The process id is kept even when Start fails
 * after the fork, so the destructor still ends the child.
 */
#include "desktop/XvfbProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace desktoptest {

XvfbProcess::~XvfbProcess() {
    // The check matters because pid_ is -1 before Start and after a failed fork, and kill with -1
    // signals every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waiting reaps the child, so no zombie stays behind.
        waitpid(pid_, &status, 0);
    }
}

std::string XvfbProcess::Find() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / "Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

bool XvfbProcess::Start(int width, int height, double seconds) {
    const std::string program = Find();
    if (program.empty()) {
        error_ = "Xvfb is not installed";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "no pipe for Xvfb's display number";
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // With the parent's copy of the write end closed, a child that dies gives end of file, and the
    // loop below stops at once instead of waiting out the deadline.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        error_ = "Xvfb cannot be started";
        return false;
    }
    // Xvfb writes the display number and a newline once it accepts clients.
    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fds[0], POLLIN, 0};
        // Waits at most 100 ms at a time, so the deadline is checked again even when nothing
        // arrives.
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        const ssize_t got = read(fds[0], &c, 1);
        if (got <= 0) break;
        if (c == '\n') break;
        number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
        error_ = "Xvfb reported no display within the time allowed";
        return false;
    }
    display_ = ":" + number;
    return true;
}

}  // namespace desktoptest
