#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/keys/SecureAssetString.h"

namespace sr {

// A key that differs between the two phone platforms (an ad-unit
// identifier, an analytics key). Off the phones there is no such service,
// so every other platform reads it as empty, which callers take for "not
// configured". In an asset file:
// { "androidKey": <SecureAssetString>, "iOSKey": <SecureAssetString> }.
class MobileKeyPair {
public:
    SecureAssetString androidKey;
    SecureAssetString iOSKey;

    // androidKey's text on Android, iOSKey's on iOS, "" anywhere else (the
    // platform is Device::Info().platform). Any time on the main thread.
    std::string Key() const;

    nlohmann::ordered_json ToJson() const;
    // As UniversalKey::Read.
    static MobileKeyPair Read(const nlohmann::json& object, std::string_view field, std::string_view path,
                              platform::AssetLoadContext& context);
};

}  // namespace sr
