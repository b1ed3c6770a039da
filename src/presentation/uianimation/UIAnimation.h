#pragma once

#include "platform/scene/Component.h"

namespace sr {

// Base of the small interface animations (spin, wobble, groups of them,
// flying icons). They share one protocol: whoever holds a UIAnimation calls
// Play() or Stop() and need not know the kind. On its first frame an
// animation plays when autoPlay is set and stops otherwise.
//
// Not used on its own: derive from it and override Play / Stop, calling the
// base where the kind keeps isPlaying.
class UIAnimation : public platform::Component {
public:
    // Editor: play from the first frame.
    bool autoPlay = false;
    // Whether the animation runs; the spin and the wobble move only while it is set.
    bool isPlaying = false;

    // First frame: Play() when autoPlay, else Stop().
    void Start() override;

    // Starts the animation. The base sets isPlaying. Any time on the main thread.
    virtual void Play();
    // Stops the animation. The base clears isPlaying. Any time on the main thread.
    virtual void Stop();

protected:
    UIAnimation() = default;
    // A copy starts stopped, whatever the original was doing.
    UIAnimation(const UIAnimation& other) : platform::Component(other), autoPlay(other.autoPlay) {}
};

}  // namespace sr
