#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// Whether music plays. Set by the settings toggle.
// Kept in GameSettings::Default().
class MusicSettingSavable : public SingleValueSavable<bool> {
public:
    MusicSettingSavable() { internalValue = DefaultValue(); }

    std::string_view ClassName() const override { return "MusicSettingSavable"; }

protected:
    bool DefaultValue() const override { return true; }
};

}  // namespace sr
