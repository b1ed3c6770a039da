/*
 * Stores a label's font size; zero, negative and NaN values leave the old size in place.
 */
#include "platform/ui/Text.h"

#include <cassert>
#include <string>

#include "platform/log/Log.h"

namespace platform {

void Text::SetFontSize(float size) {
    assert(size > 0.0f && "a font size must be positive");
    // The negated test also catches NaN.
    if (!(size > 0.0f)) {
        Log::Warning("[Text] Font size " + std::to_string(size) + " refused on '" + std::string(GetName()) + "'");
        return;
    }
    fontSize_ = size;
}

}  // namespace platform
