#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sr {

// The six kinds of goods; each name is also the pool tag of its pack template.
enum class PickupType : std::int32_t {
    SmallShelfItemPack = 0,
    ShelfItemPack = 1,
    FoodPack = 2,
    ClothPack = 3,
    Neckless = 4,
    Ring = 5,
};

// The member name, as used in traces, analytics values and pool tags.
constexpr std::string_view ToString(PickupType value) {
    switch (value) {
        case PickupType::SmallShelfItemPack: return "SmallShelfItemPack";
        case PickupType::ShelfItemPack: return "ShelfItemPack";
        case PickupType::FoodPack: return "FoodPack";
        case PickupType::ClothPack: return "ClothPack";
        case PickupType::Neckless: return "Neckless";
        case PickupType::Ring: return "Ring";
    }
    return "";
}

// The member of that name; nothing when none matches exactly.
constexpr std::optional<PickupType> ParsePickupType(std::string_view text) {
    if (text == "SmallShelfItemPack") return PickupType::SmallShelfItemPack;
    if (text == "ShelfItemPack") return PickupType::ShelfItemPack;
    if (text == "FoodPack") return PickupType::FoodPack;
    if (text == "ClothPack") return PickupType::ClothPack;
    if (text == "Neckless") return PickupType::Neckless;
    if (text == "Ring") return PickupType::Ring;
    return std::nullopt;
}

inline constexpr int PickupTypeCount = 6;

}  // namespace sr
