#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// Whether the game vibrates. Set by the settings toggle.
// Kept in GameSettings::Default().
class VibrationsSettingSavable : public SingleValueSavable<bool> {
public:
    VibrationsSettingSavable() { internalValue = DefaultValue(); }

    std::string_view ClassName() const override { return "VibrationsSettingSavable"; }

protected:
    bool DefaultValue() const override { return true; }
};

}  // namespace sr
