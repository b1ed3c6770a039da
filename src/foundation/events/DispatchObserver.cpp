/*
 * Holds a single observer pointer, null at first; setting another replaces it.
 */
#include "foundation/events/DispatchObserver.h"

namespace sr {
namespace {
DispatchObserver g_observer = nullptr;
}

void SetDispatchObserver(DispatchObserver observer) { g_observer = observer; }
DispatchObserver GetDispatchObserver() { return g_observer; }

}  // namespace sr
