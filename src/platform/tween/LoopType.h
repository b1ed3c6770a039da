#pragma once

#include <cstdint>

namespace platform {

// What a tween does at the end of each loop but the last.
enum class LoopType : std::uint8_t {
    // Jump back to the start values and play again.
    Restart,
    // Play backwards to the start values, then forwards again, alternately.
    Yoyo,
    // Play again from where the loop ended: each loop adds the tween's
    // change once more (a move of +2 moves +4 after two loops).
    Incremental,
};

}  // namespace platform
