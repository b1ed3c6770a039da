#pragma once

namespace platform {

// What the game tells the engine about running the application: the frame
// rate it asks for and that it wants to end. The frame loop of the window
// back end reads both; headless runs only trace the frame-rate request.
// Main thread only.
class Application {
public:
    // The platform's own frame rate (the value before anything is asked for).
    static constexpr int DefaultFrameRate = -1;

    // The frame rate last asked for; DefaultFrameRate when nothing was.
    static int targetFrameRate();
    // Asks for `fps` frames per second (DefaultFrameRate or any value <= 0:
    // the platform's own rate). Every call is announced as the platform call
    // "TargetFrameRate" {"fps"}, a repeated value too, as the game made it.
    static void SetTargetFrameRate(int fps);

    // Asks the application to end after the current frame. The request stays
    // until Reset; the back end's loop ends when it sees it.
    static void Quit();
    // Whether Quit was called.
    static bool quitRequested();

    // Back to the start-up values (tests, a new run in the same process).
    static void Reset();
};

}  // namespace platform
