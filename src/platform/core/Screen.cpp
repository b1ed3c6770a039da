/*
 * Holds one process-wide sleep timeout, normalised on writing, so readers get a positive number,
 * NeverSleep or SystemSetting.
 */
#include "platform/core/Screen.h"

namespace platform {
namespace {
int& timeout() {
    static int value = Screen::SystemSetting;
    return value;
}
}  // namespace

int Screen::sleepTimeout() { return timeout(); }

void Screen::SetSleepTimeout(int seconds) {
    const bool known = seconds > 0 || seconds == NeverSleep || seconds == SystemSetting;
    timeout() = known ? seconds : SystemSetting;
}

void Screen::Reset() { timeout() = SystemSetting; }

}  // namespace platform
