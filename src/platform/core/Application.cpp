#include "platform/core/Application.h"

#include "platform/core/PlatformCalls.h"

namespace platform {
namespace {
struct ApplicationState {
    int targetFrameRate = Application::DefaultFrameRate;
    bool quitRequested = false;
};
ApplicationState& applicationState() {
    static ApplicationState s;
    return s;
}
}  // namespace

int Application::targetFrameRate() { return applicationState().targetFrameRate; }

void Application::SetTargetFrameRate(int fps) {
    AnnouncePlatformCall("TargetFrameRate", {{"fps", fps}});
    // Every non-positive request means the same thing; keep one spelling of
    // it so the loop has a single case to test.
    applicationState().targetFrameRate = fps > 0 ? fps : DefaultFrameRate;
}

void Application::Quit() { applicationState().quitRequested = true; }

bool Application::quitRequested() { return applicationState().quitRequested; }

void Application::Reset() { applicationState() = ApplicationState{}; }

}  // namespace platform
