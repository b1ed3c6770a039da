#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {
class AssetLoadContext;
}

namespace sr {

// What the key classes share when they read their part of the key asset.
class KeyJson {
public:
    KeyJson() = delete;

    // object[field] when it is a JSON object; null when it is missing
    // (silently: a field left unset) or of another kind (with one warning
    // naming `path`).
    static const nlohmann::json* Group(const nlohmann::json& object, std::string_view field, std::string_view path,
                                       platform::AssetLoadContext& context);
    // "<path>.<field>", the name of a nested field in warnings.
    static std::string Path(std::string_view path, std::string_view field);
};

}  // namespace sr
