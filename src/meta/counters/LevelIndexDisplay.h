#pragma once

#include <string_view>

#include "meta/counters/LevelNumberLabel.h"
#include "platform/ui/Text.h"

namespace sr {

// The level number on an interface text label (see LevelNumberLabel).
class LevelIndexDisplay final : public LevelNumberLabel<LevelIndexDisplay, platform::Text> {
public:
    static constexpr std::string_view ClassName = "LevelIndexDisplay";
};

}  // namespace sr
