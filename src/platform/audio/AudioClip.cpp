#include "platform/audio/AudioClip.h"

#include "platform/resources/AssetLoadContext.h"
#include "platform/resources/AssetTypes.h"

namespace platform {

// The destructor is the type's one out-of-line member, so this file (and the
// registration below) is linked into every program that uses the type.
AudioClip::~AudioClip() = default;

namespace {
[[maybe_unused]] const bool registered = AssetTypes::Register<AudioClip>(
    "AudioClip", [](AudioClip& clip, const nlohmann::json& object, AssetLoadContext& context) {
        clip.file = context.Field(object, "file", clip.file);
    });
}  // namespace

}  // namespace platform
