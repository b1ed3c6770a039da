#pragma once

#include <string_view>

namespace sr {

// Base of everything a savable set holds: a typed persistent value.
class Savable {
public:
    virtual ~Savable() = default;

    // The concrete class's name, as written in the stored type marker.
    virtual std::string_view ClassName() const = 0;

protected:
    Savable() = default;
};

}  // namespace sr
