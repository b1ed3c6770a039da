/*
 * Creates the progress set on first call; later calls share it.
 */
#include "foundation/persistence/GameState.h"

#include <string>

namespace sr {

SavableSet& GameState::Default() {
    static SavableSet set{std::string(Key)};
    return set;
}

}  // namespace sr
