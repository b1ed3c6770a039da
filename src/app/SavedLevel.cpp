#include "app/SavedLevel.h"

namespace sr::app {

int SavedLevelIndex() {
    // The saved progress joins with the savable sets; until then every run starts at the first level.
    return 0;
}

}  // namespace sr::app
