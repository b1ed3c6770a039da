/*
 * Converts a production and development key pair to and from JSON; both values are kept, whichever
 * one Key() returns.
 */
#include "services/keys/UniversalKeyWithEnviro.h"

#include "services/keys/KeyJson.h"

namespace sr {

nlohmann::ordered_json UniversalKeyWithEnviro::ToJson() const {
    return {{"prodKey", prodKey.ToJson()}, {"developKey", developKey.ToJson()}};
}

UniversalKeyWithEnviro UniversalKeyWithEnviro::Read(const nlohmann::json& object, std::string_view field,
                                                    std::string_view path, platform::AssetLoadContext& context) {
    UniversalKeyWithEnviro read;
    const nlohmann::json* member = KeyJson::Group(object, field, path, context);
    // Missing or malformed groups leave both keys as the empty text.
    if (member == nullptr) return read;
    // Each value is checked by itself, so a malformed one warns under its own path and does not
    // affect the other.
    read.prodKey = SecureAssetString::Read(*member, "prodKey", KeyJson::Path(path, "prodKey"), context);
    read.developKey = SecureAssetString::Read(*member, "developKey", KeyJson::Path(path, "developKey"), context);
    return read;
}

}  // namespace sr
