#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace platform::desktop {

// The size an interface label is drawn at: its own, unless the text set at
// that size (wrapped at `wrapWidth` pixels, 0: no wrapping) is taller than
// `roomHeight` or wider than the wrap, in which case it steps down by a
// tenth at a time to 60 % of its size at the least. `measure(size)` gives the
// pixels (glm::ivec2) the text takes at a size; it is asked once a size, in
// falling order, and the size returned is the last one asked unless the
// smallest was reached without being asked.
template <typename Measure>
int FittedTextSize(int size, int wrapWidth, float roomHeight, Measure&& measure) {
    const auto overflows = [wrapWidth, roomHeight](glm::ivec2 taken) {
        return static_cast<float>(taken.y) > roomHeight + 1.0f || (wrapWidth > 0 && taken.x > wrapWidth + 1);
    };
    const int smallest = std::max(2, size * 6 / 10);
    int fitted = size;
    while (fitted > smallest && overflows(measure(fitted))) fitted = std::max(smallest, fitted * 9 / 10);
    return fitted;
}

}  // namespace platform::desktop
