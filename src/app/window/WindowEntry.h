#pragma once

// The seam between the executable and the window module: the game's own
// code is in the executable, the desktop window and the sound device's back
// ends (SDL2, OpenGL, OpenAL and what they pull in) in a module beside it
// that main() loads only when a window is wanted. A headless run so never
// maps or relocates the window's libraries, which were most of its start-up.

#include <chrono>
#include <vector>

#include "app/RunnerOptions.h"
#include "app/Script.h"

namespace sr::app {

// What the window's run needs from main().
struct WindowRunRequest {
    RunnerOptions options;
    std::vector<ScriptCommand> commands;
    // When main() began, for the start-up figure.
    std::chrono::steady_clock::time_point processStart;
};

// The module's entry point: runs the game in the window and returns the
// runner's exit code, or -1 when there is no display or no window could be
// opened (nothing has run then).
using RunWindowFunction = int (*)(const WindowRunRequest& request);

// The module's file name, looked for beside the executable, and its entry's symbol.
inline constexpr const char* WindowModuleFile = "libstorerun_window.so";
inline constexpr const char* RunWindowSymbol = "StorerunRunWindow";

}  // namespace sr::app
