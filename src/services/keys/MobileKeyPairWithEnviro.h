#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/keys/SecureAssetString.h"

namespace sr {

// A per-phone-platform key with production and development values. The
// game runs with the development pair; the production pair is kept for the
// release tooling and never read here. In an asset file: { "prodAndroidKey",
// "prodIOSKey", "devAndroidKey", "devIOSKey" }, each a SecureAssetString.
class MobileKeyPairWithEnviro {
public:
    SecureAssetString prodAndroidKey;
    SecureAssetString prodIOSKey;
    SecureAssetString devAndroidKey;
    SecureAssetString devIOSKey;

    // devIOSKey's and devAndroidKey's plain texts, whatever the platform.
    std::string IOSKey() const { return devIOSKey.GetValue(); }
    std::string AndroidKey() const { return devAndroidKey.GetValue(); }
    // AndroidKey() on Android, IOSKey() on iOS, "" anywhere else. Any time on the main thread.
    std::string Key() const;

    nlohmann::ordered_json ToJson() const;
    // As UniversalKey::Read.
    static MobileKeyPairWithEnviro Read(const nlohmann::json& object, std::string_view field, std::string_view path,
                                        platform::AssetLoadContext& context);
};

}  // namespace sr
