/*
 * Passes sound requests to the one installed back end and announces audible plays to whoever
 * observes platform calls. The announcement comes first and does not depend on a back end, so
 * plays are traced even when none is installed.
 */
#include "platform/audio/AudioOutput.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/PlatformCalls.h"

namespace platform {
namespace {
std::shared_ptr<AudioBackend>& installedAudioOutput() {
    static std::shared_ptr<AudioBackend> backend;
    return backend;
}

// A float as its shortest exact decimal, so a pitch of 0.914f reads 0.914 in
// the trace and not 0.9139999747276306.
nlohmann::ordered_json Number(float value) {
    // JSON has no infinity or NaN, so these become null.
    if (!std::isfinite(value)) return nullptr;
    // std::to_chars writes no terminator but strtod needs one, hence the byte held back from the
    // range.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *written.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

void Announce(const AudioClip& clip, float pitch, float volume, std::string_view source) {
    // Spares building the JSON arguments when nobody observes.
    if (!IsPlatformCallObserved()) return;
    AnnouncePlatformCall("PlaySound", {{"clip", std::string(clip.GetName())},
                                       {"pitch", Number(pitch)},
                                       {"volume", Number(volume)},
                                       {"source", std::string(source)}});
}
}  // namespace

void AudioOutput::PlayOneShot(const AudioClip& clip, float pitch, float volume, std::string_view source) {
    Announce(clip, pitch, volume, source);
    // A copy keeps the back end alive if it is replaced during its own call.
    if (std::shared_ptr<AudioBackend> device = installedAudioOutput()) device->PlayOneShot(clip, pitch, volume, source);
}

void AudioOutput::PlayOneShotFrom(AudioSourceId owner, const AudioClip& clip, float pitch, float volume,
                                  std::string_view source, bool muted) {
    // A muted play is left out of the trace, yet still reaches the device below with its flag.
    if (!muted) Announce(clip, pitch, volume, source);
    if (std::shared_ptr<AudioBackend> device = installedAudioOutput()) {
        device->PlayOneShotFrom(owner, clip, pitch, volume, source, muted);
    }
}

// A null pointer uninstalls the back end.
void AudioOutput::SetBackend(std::shared_ptr<AudioBackend> backend) { installedAudioOutput() = std::move(backend); }

// The pointer is borrowed and does not keep the back end alive past a later SetBackend.
AudioBackend* AudioOutput::backend() { return installedAudioOutput().get(); }

void AudioOutput::SetPaused(bool paused) {
    // The paused state is not remembered here, so a back end installed later is not told of it.
    if (std::shared_ptr<AudioBackend> device = installedAudioOutput()) device->SetPaused(paused);
}

}  // namespace platform
