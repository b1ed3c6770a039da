#pragma once

#include <sys/types.h>

#include <string>

namespace desktoptest {

// A private X server (Xvfb) for the window tests: started on a free display
// number, which it reports itself (-displayfd), and stopped with the object.
class XvfbProcess {
public:
    XvfbProcess() = default;
    ~XvfbProcess();
    XvfbProcess(const XvfbProcess&) = delete;
    XvfbProcess& operator=(const XvfbProcess&) = delete;

    // The Xvfb program on PATH; empty when it is not installed.
    static std::string Find();
    // Starts it with one 24-bit screen of `width` x `height`; false, with the
    // reason in error(), when it does not come up within `seconds`.
    bool Start(int width, int height, double seconds = 15.0);
    // ":N" once started.
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace desktoptest
