#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/TuningOverlay.h"
#include "platform/desktop/LookTable.h"
#include "platform/desktop/TextCache.h"
#include "platform/time/RealClock.h"

struct SDL_Window;
union SDL_Event;

namespace platform::desktop {

class ControllerHaptics;
class GlRenderBackend;
class SystemUrlOpener;

// The game's desktop window (SDL2 + OpenGL 3.3 core): it turns the mouse,
// touches, the keyboard and the window's own events into the engine's input
// and application notifications, keeps Device's screen size at the window's
// drawable size, and draws the current scene after every frame.
//
// Order within one frame, as the runner drives it:
//   BeginFrame (events -> Input queues, focus/pause notifications, resize)
//   -> Engine::Frame -> EndFrame (draw, present, frame pacing).
// Main thread only; one window per process.
class DesktopWindow {
public:
    struct Settings {
        // The window's size in screen units (a portrait phone by default).
        glm::ivec2 size{540, 960};
        // The safe area in drawable pixels (x, y, w, h, origin bottom-left); the
        // whole drawable when not given. It only follows a resize when not given.
        std::optional<glm::vec4> safeArea;
        // Design data folder (looks, fonts, the shaders in Shaders/).
        std::filesystem::path resources;
        std::string title = "Store Run";
        // An OpenGL ES 3.0 context and GLSL ES shaders, as a phone has (a
        // desktop check that the shaders stay within ES).
        bool es = false;
        // Samples a pixel of the world for smooth edges; 1 or less draws
        // without multisampling.
        int samples = 4;
        // Whether EndFrame waits out the rest of the frame itself; off where
        // the caller's loop is paced already (a browser's animation frames,
        // which a wait would only block).
        bool paceFrames = true;
    };

    // Frame figures for the reports; valid after EndFrame.
    struct Figures {
        double startToFirstFrameMs = 0.0;  // from Open to the first buffer swap
        std::uint64_t frames = 0;
        GlRenderer::FrameFigures last;
        int mostDrawCalls = 0;
        double drawCallSum = 0.0;
        // Wall milliseconds summed over the frames: from BeginFrame's end to
        // EndFrame (the engine's frame), drawing the scene, and the buffer swap
        // (where a software GL does most of its work).
        double gameMs = 0.0;
        double drawMs = 0.0;
        double swapMs = 0.0;
    };

    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The per-user folder saves live in: SDL_GetPrefPath("StoreRun", "StoreRun").
    // Empty when SDL cannot say. Any time.
    static std::filesystem::path PrefPath();
    // Whether a display can be reached at all (SDL video initializes); any time.
    static bool DisplayAvailable();

    // Opens the window and its GL context and installs the controller
    // haptics; writes the screen size and safe area into Device. False, with
    // the reason in lastError(), when there is no display or no GL 3.3, or a
    // shader file is missing, unreadable or does not build (the file is named).
    bool Open(const Settings& settings);
    // Writes the drawable size and the safe area into Device again (after
    // someone else configured the device). Only while open.
    void ApplyScreen();
    // Replaces the safe area (drawable pixels, origin bottom-left; none: the
    // whole drawable) and writes it into Device, for a safe area that moves
    // with the screen (a browser's insets after a rotation). Only while open.
    void SetSafeArea(std::optional<glm::vec4> safeArea);
    // Closes the window and releases SDL; safe to call twice.
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    const std::string& lastError() const { return error_; }

    // Handles every pending event and returns the real seconds since the previous frame.
    double BeginFrame();
    // Draws the current scene (when one is loaded), shows it and paces the
    // frame rate to Application::targetFrameRate.
    void EndFrame();
    bool closeRequested() const { return closeRequested_; }

    // Keeps a copy of every picture before it is shown, so ReadPixels has
    // one (a shown buffer cannot be read back reliably). Costs a read-back a frame.
    void SetKeepPictures(bool keep) { keepPictures_ = keep; }
    // The last picture kept, as RGBA rows, top row first; false when none was kept.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const;
    // Writes the last drawn picture as a PNG file.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    // --- a person at the window, for tests and tools: the events are queued
    // in SDL as the mouse and keyboard would, and handled by the next BeginFrame ---
    // The left button goes down or up at `point` (window units, top-left origin).
    void PushButton(glm::ivec2 point, bool down);
    // The mouse moves to `point` (window units).
    void PushMotion(glm::ivec2 point);
    // A key goes down or up: "W", "A", "S", "D", "Up", "Down", "Left", "Right", "Escape", "C", "T".
    void PushKey(std::string_view key, bool down);
    // The window manager's word: "FocusLost", "FocusGained", "Minimized" or "Restored".
    void PushWindowEvent(std::string_view what);

    glm::ivec2 drawableSize() const { return drawable_; }
    const Figures& figures() const { return figures_; }
    // The renderer (off-screen targets made and alive, for checks); valid while open.
    const GlRenderer& renderer() const { return renderer_; }
    GlRenderer& renderer() { return renderer_; }
    // The live tuning panel's overlay (Dear ImGui).
    const TuningOverlay& tuningOverlay() const { return tuning_; }

private:
    void Handle(const SDL_Event& event);
    void UpdateDrawable();
    void QueuePointerChange(glm::vec2 position, bool held);
    void FeedPointer();
    void FeedKeyboardStick();
    glm::vec2 ToScreen(int x, int y) const;
    static void FlushStore(bool checkpoint);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Settings settings_;
    std::string error_;
    bool closeRequested_ = false;
    bool minimized_ = false;
    glm::ivec2 drawable_{0};
    glm::ivec2 windowSize_{0};
    RealClock clock_;
    std::chrono::steady_clock::time_point opened_;
    std::chrono::steady_clock::time_point frameStart_;
    std::chrono::steady_clock::time_point eventsDone_;
    double seconds_ = 0.0;
    LookTable looks_;
    TextCache texts_;
    GlRenderer renderer_;
    TuningOverlay tuning_;
    bool rendererReady_ = false;
    std::shared_ptr<ControllerHaptics> haptics_;
    std::shared_ptr<SystemUrlOpener> urls_;
    std::shared_ptr<GlRenderBackend> offscreen_;
    Figures figures_;

    struct PointerChange {
        glm::vec2 position;
        bool held;
    };
    std::deque<PointerChange> pointerChanges_;
    bool pointerHeld_ = false;
    glm::vec2 stickFromKeys_{0.0f};
    // Steering keys held: right, left, up, down.
    bool steer_[4] = {false, false, false, false};
    bool keepPictures_ = false;
    std::vector<std::uint8_t> picture_;
    glm::ivec2 pictureSize_{0};
};

}  // namespace platform::desktop
