/*
 * Stacks nested contexts through previous_, and redirects the handles tracked by one.
 */
#include "platform/core/CloneContext.h"

namespace platform {

CloneContext* CloneContext::current_ = nullptr;

CloneContext::CloneContext() : previous_(current_) { current_ = this; }

CloneContext::~CloneContext() { current_ = previous_; }

void CloneContext::Remap() {
    for (ObjectRef* ref : tracked_) {
        auto found = map_.find(Key(*ref));
        // Handles to targets without a copy keep their value.
        if (found != map_.end()) *ref = found->second;
    }
    tracked_.clear();
}

}  // namespace platform
