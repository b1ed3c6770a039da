#pragma once

#include <functional>

#include <glm/vec2.hpp>

namespace platform::desktop {

// The size an interface label is drawn at: its own, unless the text set at
// that size (wrapped at `wrapWidth` pixels, 0: no wrapping) is taller than
// `roomHeight` or wider than the wrap, in which case it steps down by a
// tenth at a time to 60 % of its size at the least. `measure(size)` gives the
// pixels the text takes at a size.
int FittedTextSize(int size, int wrapWidth, float roomHeight, const std::function<glm::ivec2(int)>& measure);

}  // namespace platform::desktop
