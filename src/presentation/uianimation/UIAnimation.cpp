/*
 * Start routes through the virtual Play and Stop, so a derived kind's overrides run.
 */
#include "presentation/uianimation/UIAnimation.h"

namespace sr {

void UIAnimation::Start() {
    if (autoPlay) {
        Play();
    } else {
        Stop();
    }
}

void UIAnimation::Play() { isPlaying = true; }

void UIAnimation::Stop() { isPlaying = false; }

}  // namespace sr
