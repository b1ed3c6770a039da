/*
 * Reads the saved level index from LevelIndexSavable in the default GameState.
 */
#include "app/SavedLevel.h"

#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"

namespace sr::app {

int SavedLevelIndex() { return GameState::Default().Get<LevelIndexSavable>().Value(); }

}  // namespace sr::app
