/*
 * Converts a single shared key to and from its JSON object.
 */
#include "services/keys/UniversalKey.h"

#include "services/keys/KeyJson.h"

namespace sr {

// The double braces build an object with one member.
nlohmann::ordered_json UniversalKey::ToJson() const { return {{"key", key.ToJson()}}; }

UniversalKey UniversalKey::Read(const nlohmann::json& object, std::string_view field, std::string_view path,
                                platform::AssetLoadContext& context) {
    UniversalKey read;
    const nlohmann::json* member = KeyJson::Group(object, field, path, context);
    // Here `read` still holds the empty text, the result for a missing or malformed group.
    if (member == nullptr) return read;
    read.key = SecureAssetString::Read(*member, "key", KeyJson::Path(path, "key"), context);
    return read;
}

}  // namespace sr
