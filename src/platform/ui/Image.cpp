/*
 * Keeps an image's fill amount finite.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

// std::clamp would let NaN through; infinities of either sign also become 0.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

}  // namespace platform
