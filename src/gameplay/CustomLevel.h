#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/LevelLayout.h"
#include "platform/core/Handle.h"
#include "platform/resources/Asset.h"
#include "platform/scene/GameObject.h"

namespace platform {
class AssetLoadContext;
}

namespace sr {

// The design asset of one level: the template of the store (floor, walls,
// shelves with their goods, the base, energy pickups, the player start) that
// is instantiated when the level loads.
//
// Asset file (type name "CustomLevel", in resources/Levels/; ground points
// are [x, z], sizes [along x, along z]):
//   { "$type": "CustomLevel",
//     "floor": [30, 40],
//     "walls": [ { "position": [0, 5], "size": [10, 1] } ],
//     "shelves": [ { "position": [-6, 8], "size": [8, 1], "type": "ShelfItemPack",
//                    "count": 8, "spacing": 1.0, "side": "front" } ],
//     "base": { "position": [0, -15], "size": [8, 6] },
//     "energyPickups": [ [10, 0] ],
//     "playerStart": [0, -10] }
// Every problem is reported once with the file and the field. A missing base
// or player start leaves the level without a template (`usable` false), so
// the level list leaves it out; a shelf with an unknown kind of goods stands
// empty; a bad wall or pickup is left out; a bad floor is 30 x 30.
//
// Every number must be finite and within the limits below, which are about
// ten times what the largest store holds (a floor of 55 x 88, 32 shelves of
// up to 26 goods, 656 goods, 4 walls, 12 pickups); the warning names the
// limit. What passes them is refused as a bad entry of its kind is: a shelf
// with too many goods stands empty, entries past a list's limit are left
// out, a base or player start outside them leaves the level unplayable.
class CustomLevel : public platform::Asset {
public:
    // Largest floor side, size along either axis, and distance of any point from the centre.
    static constexpr double MaxExtent = 1000.0;
    // Longest list of shelves, walls (besides the boundary) and energy pickups.
    static constexpr std::size_t MaxShelves = 320;
    static constexpr std::size_t MaxWalls = 100;
    static constexpr std::size_t MaxEnergyPickups = 120;
    // Most goods on one shelf, and in the whole store.
    static constexpr int MaxShelfGoods = 260;
    static constexpr int MaxGoods = 6600;

    // The resources folder that holds the authored levels, in play order by file name.
    static constexpr std::string_view ResourcesFolder = "Levels";

    // The store's template, once built (see Template); a test may set its own.
    platform::Handle<platform::GameObject> levelTemplate;
    // The store as described, for whoever needs its plan (the autoplayer).
    LevelLayout layout;
    // Whether the description had what a level cannot do without.
    bool usable = false;

    CustomLevel() = default;
    ~CustomLevel() override;

    // The template of a usable store, built on the first call: loading the
    // level list reads every store's plan, yet a run builds only the stores
    // it plays. Null for a level that cannot be played.
    const platform::GameObject* Template() const;

    // Fills `level` from an asset file's object; the template waits for Template().
    static void Load(CustomLevel& level, const nlohmann::json& object, platform::AssetLoadContext& context);

private:
    // The name the template is built under (the file's name without its suffixes).
    std::string templateName_;

    static const bool registered;
};

}  // namespace sr
