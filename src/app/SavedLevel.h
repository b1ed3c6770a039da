#pragma once

namespace sr::app {

// The zero-based index of the level to play next, as saved.
int SavedLevelIndex();

}  // namespace sr::app
