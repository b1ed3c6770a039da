#pragma once

#include <string>

#include "platform/resources/Asset.h"

namespace platform {

// A sound as the designers place it: a design asset (type name "AudioClip")
// naming the sound file under the resources root. Nothing is decoded here;
// the audio back end loads the file the first time it plays the clip.
// Asset file:
//   { "$type": "AudioClip", "file": "Sounds/pop.wav" }
// The clip is known by its asset name (traces, logs).
class AudioClip final : public Asset {
public:
    // The sound file's path under the resources root, '/'-separated; empty:
    // a clip without sound (plays nothing audible, still traced).
    std::string file;

    AudioClip() = default;
    ~AudioClip() override;
};

}  // namespace platform
