#include "platform/audio/AudioClip.h"

#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"
#include "platform/resources/AssetLoadContext.h"
#include "platform/resources/AssetTypes.h"
#include "platform/resources/Resources.h"

namespace platform {

// The destructor is the type's one out-of-line member, so this file (and the
// registration below) is linked into every program that uses the type.
AudioClip::~AudioClip() = default;

const WavFile* AudioClip::samples() const {
    if (decodeTried_ && decodedFile_ == file) return decoded_.get();
    decodeTried_ = true;
    decodedFile_ = file;
    decoded_.reset();
    if (file.empty()) return nullptr;
    std::string why;
    if (std::optional<WavFile> wav = WavFile::Read(Resources::Root() / file, &why)) {
        decoded_ = std::make_shared<const WavFile>(std::move(*wav));
    } else {
        Log::Warning("[AudioClip] " + file + ": " + why);
    }
    return decoded_.get();
}

float AudioClip::length() const {
    const WavFile* wav = samples();
    return wav != nullptr ? wav->length() : 0.0f;
}

namespace {
[[maybe_unused]] const bool registeredAudioClip = AssetTypes::Register<AudioClip>(
    "AudioClip", [](AudioClip& clip, const nlohmann::json& object, AssetLoadContext& context) {
        clip.file = context.Field(object, "file", clip.file);
    });
}  // namespace

}  // namespace platform
