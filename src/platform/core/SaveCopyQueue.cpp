/*
 * Tracks a count of running copies and a single waiting flag, so several requests made meanwhile
 * collapse into one later copy.
 */
#include "platform/core/SaveCopyQueue.h"

namespace platform {

void SaveCopyQueue::StartReading() { reading_ = true; }

bool SaveCopyQueue::ReadingFinished() {
    reading_ = false;
    if (!waiting_) return false;
    waiting_ = false;
    ++running_;
    return true;
}

bool SaveCopyQueue::Ask(bool urgent) {
    if (reading_ || (running_ > 0 && !urgent)) {
        waiting_ = true;
        return false;
    }
    waiting_ = false;
    ++running_;
    return true;
}

bool SaveCopyQueue::CopyFinished() {
    if (running_ > 0) --running_;
    // With an ordinary and an urgent copy running, the waiting one starts only after both finish.
    if (!waiting_ || running_ > 0) return false;
    waiting_ = false;
    ++running_;
    return true;
}

}  // namespace platform
