#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// Whether simulated ads replace the ad network. Set by the developer toggle.
// Kept in GameSettings::Default().
class FakeAdsSavable : public SingleValueSavable<bool> {
public:
    std::string_view ClassName() const override { return "FakeAdsSavable"; }
};

}  // namespace sr
