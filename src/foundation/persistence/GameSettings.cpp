/*
 * Creates the settings set on first call; later calls share it.
 */
#include "foundation/persistence/GameSettings.h"

#include <string>

namespace sr {

SavableSet& GameSettings::Default() {
    static SavableSet set{std::string(Key)};
    return set;
}

}  // namespace sr
