#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// Whether sound effects and ambient sound play. Set by the settings toggle.
// Kept in GameSettings::Default().
class AudioSettingSavable : public SingleValueSavable<bool> {
public:
    AudioSettingSavable() { internalValue = DefaultValue(); }

    std::string_view ClassName() const override { return "AudioSettingSavable"; }

protected:
    bool DefaultValue() const override { return true; }
};

}  // namespace sr
