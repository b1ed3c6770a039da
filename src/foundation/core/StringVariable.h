#pragma once

#include <string>

#include "foundation/core/DesignVariable.h"
#include "platform/core/Handle.h"

namespace sr {

// A design asset holding one string (type name "StringVariable" in asset files).
class StringVariable final : public DesignVariable<std::string> {
public:
    StringVariable() = default;
    ~StringVariable() override;

    // The text `variable` holds, or "" when it is not set.
    static std::string ValueOr(const platform::Handle<StringVariable>& variable) {
        const StringVariable* set = variable.Get();
        return set != nullptr ? set->Value : std::string();
    }
};

}  // namespace sr
