/*
 * Brings a stored int back into the range its subclass declares, warning when it has to change the
 * value.
 */
#include "foundation/persistence/BoundedIntSavable.h"

#include <string>

#include "platform/log/Log.h"

namespace sr {

int BoundedIntSavable::Admit(int stored) const {
    const int low = Min();
    const int high = Max();
    if (stored >= low && stored <= high) return stored;
    // Already known to be out of range, so one comparison picks the limit: with 0..100000000, -5
    // becomes 0.
    const int admitted = stored < low ? low : high;
    platform::Log::Warning("[Savable] " + std::string(ClassName()) + "'s stored Value " + std::to_string(stored) +
                           " is outside " + std::to_string(low) + ".." + std::to_string(high) + "; " +
                           std::to_string(admitted) + " is used");
    return admitted;
}

}  // namespace sr
