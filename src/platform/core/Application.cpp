#include "platform/core/Application.h"

#include "platform/core/PlatformCalls.h"

namespace platform {
namespace {
struct State {
    int targetFrameRate = Application::DefaultFrameRate;
    bool quitRequested = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

int Application::targetFrameRate() { return state().targetFrameRate; }

void Application::SetTargetFrameRate(int fps) {
    AnnouncePlatformCall("TargetFrameRate", {{"fps", fps}});
    // Every non-positive request means the same thing; keep one spelling of
    // it so the loop has a single case to test.
    state().targetFrameRate = fps > 0 ? fps : DefaultFrameRate;
}

void Application::Quit() { state().quitRequested = true; }

bool Application::quitRequested() { return state().quitRequested; }

void Application::Reset() { state() = State{}; }

}  // namespace platform
