#pragma once

#include <string>
#include <string_view>

#include "foundation/persistence/DictionarySavable.h"

namespace sr {

// The unlocked collectibles: identifier -> true. Kept in GameState::Default().
class CollectionSavable : public DictionarySavable<std::string, bool> {
public:
    std::string_view ClassName() const override { return "CollectionSavable"; }

    // Whether `uniqueId` is a key of the map; the stored bool is not looked at.
    bool IsUnlocked(const std::string& uniqueId) const { return dictionary.Contains(uniqueId); }

    // Adds (uniqueId, true) when the identifier is not a key yet, raising
    // SavableChanged; does nothing otherwise.
    void Unlock(const std::string& uniqueId) {
        if (!dictionary.Contains(uniqueId)) Add(uniqueId, true);
    }
};

}  // namespace sr
