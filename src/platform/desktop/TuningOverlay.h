#pragma once

union SDL_Event;
struct SDL_Window;

namespace platform::desktop {

// Draws the live tuning panel (platform::LiveTuningPanel) over the frame
// with Dear ImGui, while the game shows it. ImGui is started the first time
// a panel is shown and stopped with the window, so a game that never shows
// one never starts it. F2 opens and closes a shown panel; closed, only a
// small button is drawn (a click opens it). Main thread, with the window's
// GL context current.
class TuningOverlay {
public:
    TuningOverlay() = default;
    TuningOverlay(const TuningOverlay&) = delete;
    TuningOverlay& operator=(const TuningOverlay&) = delete;
    ~TuningOverlay();

    void Attach(SDL_Window* window, bool es);
    // Stops ImGui (before the GL context goes).
    void Shutdown();

    // Whether the event was the overlay's (the game should not see it).
    bool Handle(const SDL_Event& event);
    // Draws the panel into the bound (default) framebuffer, when shown.
    void Draw();

    bool started() const { return started_; }
    // Frames in which the overlay drew something.
    int framesDrawn() const { return framesDrawn_; }

private:
    bool Start();

    SDL_Window* window_ = nullptr;
    bool es_ = false;
    bool started_ = false;
    bool failed_ = false;
    int framesDrawn_ = 0;
};

}  // namespace platform::desktop
