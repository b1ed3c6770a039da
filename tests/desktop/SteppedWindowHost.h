#pragma once

#include <functional>

#include "app/FrameHost.h"
#include "platform/desktop/DesktopWindow.h"

namespace desktoptest {

// The runner's frame host over a window, with `afterFrame` called after every
// picture. Every frame is a sixtieth of a second of the game, however long a
// loaded machine's software renderer takes to draw it, so the autoplayer and
// a script's waits play as they do headless.
class SteppedWindowHost final : public sr::app::FrameHost {
public:
    explicit SteppedWindowHost(platform::desktop::DesktopWindow& window) : window_(window) {}
    std::function<void()> afterFrame;

    bool Start() override {
        window_.ApplyScreen();
        return window_.isOpen();
    }
    double BeginFrame() override {
        window_.BeginFrame();
        return 1.0 / 60.0;
    }
    void EndFrame() override {
        window_.EndFrame();
        if (afterFrame) afterFrame();
    }
    bool CloseRequested() const override { return window_.closeRequested(); }
    void Stop() override {}

private:
    platform::desktop::DesktopWindow& window_;
};

}  // namespace desktoptest
