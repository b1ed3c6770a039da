/*
 * Reads how a collectible is worn from its JSON template entry. Each field is looked up on its
 * own, so an absent one leaves the Wearable's present value alone, as do an unknown anchor name
 * and a scale that is not above 0. Whatever the entry holds, the holder ends up with a mesh
 * renderer.
 */
#include "meta/collection/Wearable.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/resources/AssetLoadContext.h"
#include "platform/scene/GameObject.h"

namespace sr {

// The match is exact, case included: "Cart" gives WornOn::Cart, while "cart" gives nullopt and
// leaves the choice to the caller.
std::optional<WornOn> ParseWornOn(std::string_view name) {
    if (name == "Character") return WornOn::Character;
    if (name == "Cart") return WornOn::Cart;
    return std::nullopt;
}

void Wearable::Configure(Wearable& wearable, platform::GameObject& holder, const nlohmann::json& entry,
                         platform::AssetLoadContext& context, std::string_view at) {
    const std::string prefix(at);
    if (const nlohmann::json* field = platform::AssetLoadContext::Member(entry, "wornOn")) {
        const std::string name = context.Value(*field, prefix + ".wornOn", std::string());
        if (const auto parsed = ParseWornOn(name)) {
            wearable.wornOn = *parsed;
        } else if (field->is_string()) {
            // Only a string gets this warning; for a value of another type, wornOn keeps its
            // earlier value without it.
            context.Warn(prefix + ".wornOn", "unknown anchor \"" + name + "\"; Character is used");
        }
    }
    if (const nlohmann::json* field = platform::AssetLoadContext::Member(entry, "offset")) {
        wearable.offset = context.Value(*field, prefix + ".offset", glm::vec3(0.0f));
    }
    if (const nlohmann::json* field = platform::AssetLoadContext::Member(entry, "previewScale")) {
        const float scale = context.Value(*field, prefix + ".previewScale", 1.0f);
        // A scale of 0 or -2 is not stored, so previewScale stays at its default of 1 on a fresh
        // Wearable.
        if (scale > 0.0f) {
            wearable.previewScale = scale;
        } else {
            context.Warn(prefix + ".previewScale", "must be above 0; 1 is used");
        }
    }
    // The window draws a renderer's object by its name from the look table;
    // the cube is only what shows when the table has no look for it.
    if (holder.GetComponent<platform::MeshRenderer>() == nullptr) holder.AddComponent<platform::MeshRenderer>();
}

}  // namespace sr
