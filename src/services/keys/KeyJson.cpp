/*
 * Finds nested objects in a key asset and builds the dotted names that appear in warnings about
 * them.
 */
#include "services/keys/KeyJson.h"

#include "platform/resources/AssetLoadContext.h"

namespace sr {

const nlohmann::json* KeyJson::Group(const nlohmann::json& object, std::string_view field, std::string_view path,
                                     platform::AssetLoadContext& context) {
    const nlohmann::json* member = platform::AssetLoadContext::Member(object, field);
    if (member == nullptr) return nullptr;
    // Callers treat this null like a missing member and leave their keys empty; the warning is the
    // difference.
    if (!member->is_object()) {
        context.Warn(path, std::string("expected an object, found ") + member->type_name());
        return nullptr;
    }
    return member;
}

std::string KeyJson::Path(std::string_view path, std::string_view field) {
    // "flurry" and "androidKey" give "flurry.androidKey".
    std::string joined(path);
    joined.append(".").append(field);
    return joined;
}

}  // namespace sr
