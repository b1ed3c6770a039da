#pragma once

#include <memory>
#include <string>

#include "platform/resources/Asset.h"

namespace platform {

struct WavFile;

// A sound as the designers place it: a design asset (type name "AudioClip")
// naming the sound file under the resources root (a 16-bit PCM WAV file, see
// WavFile). Nothing is decoded on load; the file is read the first time the
// clip is played by a back end or its length is asked for.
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

    // The decoded sound of `file`; null when the clip has no file, or the
    // file cannot be read or is not a WAV file we play (one warning naming
    // the file and why, once per file). Decoded at the first call after
    // `file` changes, then kept with the clip. Main thread.
    const WavFile* samples() const;
    // Seconds of sound at the file's own rate; 0 when samples() is null.
    float length() const;

private:
    mutable std::string decodedFile_;
    mutable std::shared_ptr<const WavFile> decoded_;
    mutable bool decodeTried_ = false;
};

}  // namespace platform
