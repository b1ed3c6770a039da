/*
 * Chooses between the two development keys by platform and converts all four keys to and from
 * JSON. Reading and writing cover the production keys too, so they survive a round trip although
 * Key() does not use them.
 */
#include "services/keys/MobileKeyPairWithEnviro.h"

#include "platform/core/Device.h"
#include "services/keys/KeyJson.h"

namespace sr {

std::string MobileKeyPairWithEnviro::Key() const {
    switch (platform::Device::Info().platform) {
        case platform::RuntimePlatform::Android: return AndroidKey();
        case platform::RuntimePlatform::IPhone: return IOSKey();
        case platform::RuntimePlatform::Desktop: return {};
    }
    // A platform value outside the cases also gives the empty text.
    return {};
}

nlohmann::ordered_json MobileKeyPairWithEnviro::ToJson() const {
    return {{"prodAndroidKey", prodAndroidKey.ToJson()},
            {"prodIOSKey", prodIOSKey.ToJson()},
            {"devAndroidKey", devAndroidKey.ToJson()},
            {"devIOSKey", devIOSKey.ToJson()}};
}

MobileKeyPairWithEnviro MobileKeyPairWithEnviro::Read(const nlohmann::json& object, std::string_view field,
                                                      std::string_view path, platform::AssetLoadContext& context) {
    MobileKeyPairWithEnviro read;
    const nlohmann::json* member = KeyJson::Group(object, field, path, context);
    if (member == nullptr) return read;
    // Uses one name for both the lookup and the warning path, so the two cannot drift apart. It
    // dereferences `member`, so it must stay below the null check.
    const auto part = [&](std::string_view name) {
        return SecureAssetString::Read(*member, name, KeyJson::Path(path, name), context);
    };
    read.prodAndroidKey = part("prodAndroidKey");
    read.prodIOSKey = part("prodIOSKey");
    read.devAndroidKey = part("devAndroidKey");
    read.devIOSKey = part("devIOSKey");
    return read;
}

}  // namespace sr
