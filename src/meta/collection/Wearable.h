#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Component.h"

namespace platform {
class AssetLoadContext;
class GameObject;
}  // namespace platform

namespace sr {

// Where a collectible is worn: on the character's body or on the cart it pushes.
enum class WornOn { Character, Cart };

std::optional<WornOn> ParseWornOn(std::string_view name);

// The part of a collectible's template that says how it is worn: on which
// anchor (the character or the cart) and at which local position there. The
// template's look is centred on its own origin, so a preview shows it
// centred too. Asset fields of a template entry: "wornOn" ("Character" or
// "Cart", default Character), "offset" ([x, y, z], default 0) and
// "previewScale" (above 0, default 1).
class Wearable final : public platform::Cloneable<Wearable> {
public:
    WornOn wornOn = WornOn::Character;
    // The local position on the anchor.
    glm::vec3 offset{0.0f};
    // How much larger a preview picture shows it than it is worn, so that a
    // bowtie and a cart's paint both fill their picture alike.
    float previewScale = 1.0f;

    // Reads the fields above from a collection's template entry, and gives
    // the template a mesh renderer so its copies are drawn by name. `at`
    // names the entry in warnings.
    static void Configure(Wearable& wearable, platform::GameObject& holder, const nlohmann::json& entry,
                          platform::AssetLoadContext& context, std::string_view at);
};

}  // namespace sr
