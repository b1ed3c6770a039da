#pragma once

#include <string_view>

#include "foundation/persistence/SavableSet.h"

namespace sr {

// The holder of the savable set of the player's progress: level index, currency,
// upgrades, rewards and the collection.
class GameState {
public:
    GameState() = delete;

    // The preference key the set is stored under.
    static constexpr std::string_view Key = "DefaultGameState";

    // The set, created and loaded on first use and kept for the whole
    // process, across scene reloads. Sets write in the order they were
    // created.
    static SavableSet& Default();
};

}  // namespace sr
