// Compiled, never linked, by the Layers.* tests: as a foundation file it must
// not find the game layer's header, as a game file it must.
#include "gameplay/Cart.h"
