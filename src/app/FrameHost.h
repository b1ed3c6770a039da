#pragma once

namespace sr::app {

// What a window gives the runner's frame loop: the real length of each frame,
// the player's input and the picture. Headless runs have none and advance a
// simulated clock instead. Main thread only; one host per run.
class FrameHost {
public:
    virtual ~FrameHost() = default;

    // After the runner configured the platform and before scene 0 loads: the
    // host puts its screen size and safe area into Device and installs its
    // services. Returns false when it cannot run (the run then stops).
    virtual bool Start() = 0;
    // Before each frame: handles the window's events (queues input, sends
    // focus and pause notifications) and returns the real seconds since the
    // previous frame.
    virtual double BeginFrame() = 0;
    // After each frame: draws the scene and the interface and shows them.
    virtual void EndFrame() = 0;
    // Whether the person closed the window; the run then ends as after `quit`.
    virtual bool CloseRequested() const = 0;
    // After the scene is torn down and the store closed: releases the window.
    virtual void Stop() = 0;
};

}  // namespace sr::app
