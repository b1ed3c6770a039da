#pragma once

namespace sr {

// The click sound and haptic every interface control plays.
class ButtonFeedback {
public:
    ButtonFeedback() = delete;

    // Plays the UiButtonClicked feedback at pitch 1 through the scene's
    // feedback manager; nothing when the scene has none. Main thread.
    static void PlayClick();
};

}  // namespace sr
