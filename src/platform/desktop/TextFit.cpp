/*
 * Shrinks a label's size step by step until its measured extent fits the room or a floor is
 * reached.
 */
#include "platform/desktop/TextFit.h"

#include <algorithm>

namespace platform::desktop {

int FittedTextSize(int size, int wrapWidth, float roomHeight, const std::function<glm::ivec2(int)>& measure) {
    const auto overflows = [wrapWidth, roomHeight](glm::ivec2 taken) {
        return static_cast<float>(taken.y) > roomHeight + 1.0f || (wrapWidth > 0 && taken.x > wrapWidth + 1);
    };
    const int smallest = std::max(2, size * 6 / 10);
    // For size 20 the floor is 12: an overflowing text is measured at 20, 18, 16 and 14, then 12
    // is returned unmeasured.
    int fitted = size;
    while (fitted > smallest && overflows(measure(fitted))) fitted = std::max(smallest, fitted * 9 / 10);
    return fitted;
}

}  // namespace platform::desktop
