#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/keys/SecureAssetString.h"

namespace sr {

// A platform-independent key with a production and a development value.
// The game runs with the development value; the production value is kept
// for the release tooling and never read here. In an asset file:
// { "prodKey": <SecureAssetString>, "developKey": <SecureAssetString> }.
class UniversalKeyWithEnviro {
public:
    SecureAssetString prodKey;
    SecureAssetString developKey;

    // developKey's plain text. Any time.
    std::string Key() const { return developKey.GetValue(); }

    nlohmann::ordered_json ToJson() const;
    // As UniversalKey::Read.
    static UniversalKeyWithEnviro Read(const nlohmann::json& object, std::string_view field, std::string_view path,
                                       platform::AssetLoadContext& context);
};

}  // namespace sr
