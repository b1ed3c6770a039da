#pragma once

namespace sr {

class AbstractEvent;

// Called at the start of every dispatch, before any listener, with the record
// being dispatched. The runner's trace installs one; there is at most one.
using DispatchObserver = void (*)(const AbstractEvent& record);

void SetDispatchObserver(DispatchObserver observer);
DispatchObserver GetDispatchObserver();

}  // namespace sr
