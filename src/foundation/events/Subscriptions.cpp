#include "foundation/events/Subscriptions.h"

namespace sr {

void Subscriptions::Clear() {
    // A callback added twice is disconnected whole by its first entry; the
    // second finds nothing left.
    for (const Entry& entry : entries_) entry.disconnect(entry.target);
    entries_.clear();
    if (!owner_.Empty()) {
        platform::DestroyHooks::Remove(owner_, this);
        owner_ = {};
    }
}

void Subscriptions::LinkTo(platform::ObjectRef owner) {
    if (!owner_.Empty() || owner.Empty()) return;
    owner_ = owner;
    platform::DestroyHooks::Add(owner, this, &ClearAfterDestroy);
}

}  // namespace sr
