#include "foundation/events/Subscriptions.h"

namespace sr {

void Subscriptions::Clear() {
    // A callback added twice is disconnected whole by its first entry; the
    // second finds nothing left.
    for (const Entry& entry : entries_) entry.disconnect(entry.target);
    entries_.clear();
}

}  // namespace sr
