/*
 * Picks the key text for the running phone platform and converts the pair to and from JSON,
 * leaving the scrambling to SecureAssetString.
 */
#include "services/keys/MobileKeyPair.h"

#include "platform/core/Device.h"
#include "services/keys/KeyJson.h"

namespace sr {

std::string MobileKeyPair::Key() const {
    switch (platform::Device::Info().platform) {
        case platform::RuntimePlatform::Android: return androidKey.GetValue();
        case platform::RuntimePlatform::IPhone: return iOSKey.GetValue();
        case platform::RuntimePlatform::Desktop: return {};
    }
    // Reached only if the platform holds a value outside the cases above; it reads as empty, like
    // the desktop.
    return {};
}

nlohmann::ordered_json MobileKeyPair::ToJson() const {
    return {{"androidKey", androidKey.ToJson()}, {"iOSKey", iOSKey.ToJson()}};
}

MobileKeyPair MobileKeyPair::Read(const nlohmann::json& object, std::string_view field, std::string_view path,
                                  platform::AssetLoadContext& context) {
    MobileKeyPair read;
    const nlohmann::json* member = KeyJson::Group(object, field, path, context);
    // Both keys are still the empty text here.
    if (member == nullptr) return read;
    // Each half is read separately, so one malformed half leaves the other usable.
    read.androidKey = SecureAssetString::Read(*member, "androidKey", KeyJson::Path(path, "androidKey"), context);
    read.iOSKey = SecureAssetString::Read(*member, "iOSKey", KeyJson::Path(path, "iOSKey"), context);
    return read;
}

}  // namespace sr
