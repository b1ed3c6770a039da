#pragma once

#include <string>

#include "foundation/core/DesignVariable.h"

namespace sr {

// A design asset holding one string (type name "StringVariable" in asset files).
class StringVariable final : public DesignVariable<std::string> {
public:
    StringVariable() = default;
    ~StringVariable() override;
};

}  // namespace sr
