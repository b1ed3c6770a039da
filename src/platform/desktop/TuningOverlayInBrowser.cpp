// The tuning overlay in the browser build: Dear ImGui is a desktop tool here
// and is not linked, so the live tuning panel is never drawn over the page
// and every event stays the game's. The desktop's is TuningOverlay.cpp.

#include "platform/desktop/TuningOverlay.h"

namespace platform::desktop {

TuningOverlay::~TuningOverlay() { Shutdown(); }

void TuningOverlay::Attach(SDL_Window* window, bool es) {
    window_ = window;
    es_ = es;
}

bool TuningOverlay::Start() { return false; }

void TuningOverlay::Shutdown() {}

bool TuningOverlay::Handle(const SDL_Event&) { return false; }

void TuningOverlay::Draw() {}

}  // namespace platform::desktop
