#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/keys/SecureAssetString.h"

namespace sr {

// A key that is the same on every platform (an SDK key, a store
// identifier). In an asset file: { "key": <SecureAssetString object> }.
class UniversalKey {
public:
    SecureAssetString key;

    // key's plain text. Any time.
    std::string Key() const { return key.GetValue(); }

    nlohmann::ordered_json ToJson() const;
    // Reads object[field]; a missing member is the empty key, a malformed
    // one warns through `context` naming `path` and reads as empty.
    static UniversalKey Read(const nlohmann::json& object, std::string_view field, std::string_view path,
                             platform::AssetLoadContext& context);
};

}  // namespace sr
