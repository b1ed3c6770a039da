#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// Whether the developer tools show. Flipped by the developer-mode toggle.
// Kept in GameSettings::Default().
class DeveloperModeSavable : public SingleValueSavable<bool> {
public:
    std::string_view ClassName() const override { return "DeveloperModeSavable"; }
};

}  // namespace sr
