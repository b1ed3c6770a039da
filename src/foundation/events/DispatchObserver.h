#pragma once

namespace sr {

class AbstractEvent;

// Called at the start of every dispatch, before any listener, with the record
// being dispatched. The runner's trace installs one; there is at most one.
using DispatchObserver = void (*)(const AbstractEvent& record);

inline DispatchObserver g_dispatchObserver = nullptr;

inline void SetDispatchObserver(DispatchObserver observer) { g_dispatchObserver = observer; }
inline DispatchObserver GetDispatchObserver() { return g_dispatchObserver; }

}  // namespace sr
