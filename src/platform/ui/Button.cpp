/*
 * Runs the click listeners for taps and code through one readiness check.
 */
#include "platform/ui/Button.h"

namespace platform {

bool Button::Press() {
    if (!IsReady()) return false;
    onClick_.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace platform
